#pragma once
// One position of the live board between turns: the facing of every source and bounce block,
// which crystals are broken and which sources have gone. Taken as a press is accepted, it can be
// put back later: crystals stand again, sources come back and blocks turn back, then the beams
// are traced again (which is also what uses the gates and breaks any crystal the position's
// beams reach).

#include <vector>

#include "Data/DirectionType.h"

namespace Tolvar::Controller {
class BoardController;
class TargetController;
}  // namespace Tolvar::Controller

namespace Tolvar::Undo {

class BoardSnapshot {
  public:
    static BoardSnapshot Take(const Controller::BoardController& board);

    // Makes the board this position again. `target` gets back the crystals that stand again
    // (may be null when the board has no goal tracker).
    void PutBack(Controller::BoardController& board, Controller::TargetController* target) const;

    friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;

  private:
    std::vector<Data::DirectionType> sourceFacings;  // in the board's source order
    std::vector<bool> sourcesGone;
    std::vector<Data::DirectionType> bounceFacings;  // in the board's bounce-block order
    std::vector<bool> crystalsBroken;                // in placement order
};

}  // namespace Tolvar::Undo
