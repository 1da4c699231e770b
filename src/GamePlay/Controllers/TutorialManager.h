#pragma once
// The seven tutorials of the game, one per level id of Const::TutorialLevels, and their entry
// point.

#include <string>
#include <vector>

#include "Engine/Math.h"
#include "GamePlay/Controllers/TutorialBase.h"

namespace Tolvar::Controller {

class TutorialManager : public TutorialBase {
  public:
    // Seconds between the start of the attempt and the first step.
    static constexpr float ShowDelay = 1.0f;

    // One row of the tutorial table: what a lesson shows and frees.
    struct Lesson {
        int levelId;
        int stepCounter;
        std::vector<std::string> texts;  // per step; the first level's third one closes it
        std::vector<Engine::Int2> cells;
        bool showBgOverlay;
        bool showHand;
        bool oneStepWithHighlightAllBlocks;
        bool isTutorialTeleport;
    };

    // The table, one row per level id of Const::TutorialLevels. The level checker reads it too:
    // a lesson changed here is checked on the catalogue's boards.
    static const std::vector<Lesson>& Lessons();
    // The row of `levelId`, or null for a level without a tutorial.
    static const Lesson* LessonOf(int levelId);

    // Fills the steps from the table row of `currentLevelId` and shows the tutorial 1 s later.
    void Show(int currentLevelId);
    // The texts of the tutorial of `levelId`, step by step (none for a level without one).
    static std::vector<std::string> TextsOf(int levelId);
    using TutorialBase::Show;
};

}  // namespace Tolvar::Controller
