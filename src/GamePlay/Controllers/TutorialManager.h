#pragma once
// The seven tutorials of the game, one per level id of Const::TutorialLevels, and their entry
// point.

#include "GamePlay/Controllers/TutorialBase.h"

namespace Tolvar::Controller {

class TutorialManager : public TutorialBase {
  public:
    // Seconds between the start of the attempt and the first step.
    static constexpr float ShowDelay = 1.0f;

    // Fills the steps from the table row of `currentLevelId` and shows the tutorial 1 s later.
    void Show(int currentLevelId);
    using TutorialBase::Show;
};

}  // namespace Tolvar::Controller
