#include "GamePlay/Controllers/TutorialManager.h"

#include "Utils/TaskUtil.h"

namespace Tolvar::Controller {

void TutorialManager::Show(int currentLevelId) {
    isTutorialTeleport = false;
    switch (currentLevelId) {
        case 0:
            stepCounter = 2;
            listTextTutorial = {"Tap to rotate", "Tap to rotate",
                                "Clear all crystals to complete the level"};
            listBoardCoords = {{4, 2}, {2, 2}};
            showBgOverlay = false;
            showHand = true;
            oneStepWithHighlightAllBlocks = false;
            break;
        case 1:
            stepCounter = 1;
            listTextTutorial = {};
            listBoardCoords = {{2, 2}};
            showBgOverlay = false;
            showHand = true;
            oneStepWithHighlightAllBlocks = false;
            break;
        case 2:
            stepCounter = 1;
            listTextTutorial = {"Lasers can only destroy crystals of the same color"};
            listBoardCoords = {{2, 2}};
            showBgOverlay = false;
            showHand = true;
            oneStepWithHighlightAllBlocks = false;
            break;
        case 5:
            stepCounter = 1;
            listTextTutorial = {"Lasers can exit in two directions"};
            listBoardCoords = {{2, 1}, {2, 4}};
            showBgOverlay = true;
            showHand = false;
            oneStepWithHighlightAllBlocks = true;
            break;
        case 10:
            stepCounter = 1;
            listTextTutorial = {"The Block will stop laser's path"};
            listBoardCoords = {{2, 1}, {2, 4}};
            showBgOverlay = true;
            showHand = false;
            oneStepWithHighlightAllBlocks = true;
            break;
        case 16:
            stepCounter = 1;
            listTextTutorial = {
                "The Teleport Gates work in pairs, lasers entering one will exit its twin"};
            showBgOverlay = true;
            showHand = false;
            oneStepWithHighlightAllBlocks = true;
            isTutorialTeleport = true;
            break;
        case 21:
            stepCounter = 1;
            listTextTutorial = {"The Color Filters only allow matching-colored lasers to pass"};
            listBoardCoords = {{3, 1}, {3, 4}};
            showBgOverlay = true;
            showHand = false;
            oneStepWithHighlightAllBlocks = true;
            break;
        default:
            break;
    }
    Base::TaskUtil::Schedule(
        *this, [this] { TutorialBase::Show(); }, ShowDelay);
}

}  // namespace Tolvar::Controller
