/*
 * Supplies the step machinery of TutorialBase with its lessons from one fixed table. Show finds
 * the row of a level, copies it into the inherited fields and schedules the base class's Show,
 * which reads those fields once the delay is over. The lookup functions are static, so the table
 * can be read without a tutorial object.
 */
#include "GamePlay/Controllers/TutorialManager.h"

#include <string>
#include <vector>

#include "Utils/TaskUtil.h"

namespace Tolvar::Controller {

const std::vector<TutorialManager::Lesson>& TutorialManager::Lessons() {
    // Built on the first call and kept until the program ends, so pointers from LessonOf stay
    // valid. Rows are filled by position, so the four flags must keep the order of Lesson's
    // fields. The first row has two steps but three texts, the last shown after both blocks were
    // pressed; the teleport row lists no cells because its gates come from the board.
    static const std::vector<Lesson> lessons{
        {0,
         2,
         {"Tap to rotate", "Tap to rotate", "Clear all crystals to complete the level"},
         {{4, 2}, {2, 2}},
         false,
         true,
         false,
         false},
        {1, 1, {}, {{2, 2}}, false, true, false, false},
        {2,
         1,
         {"Lasers can only destroy crystals of the same color"},
         {{2, 2}},
         false,
         true,
         false,
         false},
        {5, 1, {"Lasers can exit in two directions"}, {{2, 1}, {2, 4}}, true, false, true, false},
        {10, 1, {"The Block will stop laser's path"}, {{2, 1}, {2, 4}}, true, false, true, false},
        {16,
         1,
         {"The Teleport Gates work in pairs, lasers entering one will exit its twin"},
         {},
         true,
         false,
         true,
         true},
        {21,
         1,
         {"The Color Filters only allow matching-colored lasers to pass"},
         {{3, 1}, {3, 4}},
         true,
         false,
         true,
         false},
    };
    return lessons;
}

const TutorialManager::Lesson* TutorialManager::LessonOf(int levelId) {
    for (const Lesson& lesson : Lessons()) {
        if (lesson.levelId == levelId) return &lesson;
    }
    return nullptr;
}

std::vector<std::string> TutorialManager::TextsOf(int levelId) {
    const Lesson* lesson = LessonOf(levelId);
    // Returns a copy, so callers cannot change the table.
    return lesson != nullptr ? lesson->texts : std::vector<std::string>{};
}

void TutorialManager::Show(int currentLevelId) {
    isTutorialTeleport = false;
    if (const Lesson* lesson = LessonOf(currentLevelId)) {
        stepCounter = lesson->stepCounter;
        listTextTutorial = lesson->texts;
        listBoardCoords = lesson->cells;
        showBgOverlay = lesson->showBgOverlay;
        showHand = lesson->showHand;
        oneStepWithHighlightAllBlocks = lesson->oneStepWithHighlightAllBlocks;
        isTutorialTeleport = lesson->isTutorialTeleport;
    }
    // The fields above must be filled first, since the delayed call reads them.
    Base::TaskUtil::Schedule(
        *this, [this] { TutorialBase::Show(); }, ShowDelay);
}

}  // namespace Tolvar::Controller
