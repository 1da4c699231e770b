#pragma once
// The board being played, read into the rule model: every block as it stands (its facing, the
// crystals broken, the sources gone), so that a hint can search from the position the player
// sees.

#include <optional>

#include "Engine/Math.h"
#include "GamePlay/Rules/BeamModel.h"

namespace Tolvar::Controller {

class BoardController;

class BoardRuleState {
  public:
    // Nothing while the board still moves (building, turning, refreshing, breaking, shrinking)
    // or when what it shows is not a position of the rules: a hint waits for a settled board.
    static std::optional<BoardRuleState> Read(const BoardController& board);

    const BeamModel& Model() const { return model; }
    const BeamModel::State& State() const { return state; }

  private:
    BoardRuleState(BeamModel model, BeamModel::State state)
        : model(std::move(model)), state(state) {}

    BeamModel model;
    BeamModel::State state;
};

}  // namespace Tolvar::Controller
