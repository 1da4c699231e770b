#pragma once
// The seven tutorials of the game, one per level id of Const::TutorialLevels, and their entry
// point.

#include <string>
#include <vector>

#include "GamePlay/Controllers/TutorialBase.h"

namespace Tolvar::Controller {

class TutorialManager : public TutorialBase {
  public:
    // Seconds between the start of the attempt and the first step.
    static constexpr float ShowDelay = 1.0f;

    // Fills the steps from the table row of `currentLevelId` and shows the tutorial 1 s later.
    void Show(int currentLevelId);
    // The texts of the tutorial of `levelId`, step by step (none for a level without one).
    static std::vector<std::string> TextsOf(int levelId);
    using TutorialBase::Show;
};

}  // namespace Tolvar::Controller
