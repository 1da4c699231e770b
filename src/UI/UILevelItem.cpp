/*
 * Fills in an entry of the level list and turns a tap on it into starting its level. UpdateDisplay
 * stores the id and picks the look, and the lock flag set along the way gates both the tap and
 * OnLevelSelected. With a press animation the tap only starts that animation, and the selection
 * follows from its end; without one the selection runs inside the tap.
 */
#include "UI/UILevelItem.h"

#include <cstdio>
#include <string>

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/GameData.h"
#include "Engine/Transform.h"

namespace Tolvar::UI {

std::string UILevelItem::NumberText(int levelId) {
    char text[16];
    // Sixteen bytes hold the longest int with its sign and terminator.
    std::snprintf(text, sizeof text, "%02d", levelId + 1);
    return text;
}

void UILevelItem::UpdateDisplay(int id, LevelItemStatus levelStatus) {
    // Only the depth is reset; x and y stay where the entry was placed.
    Engine::Vec3 position = transform().LocalPosition();
    position.z = 0;
    transform().SetLocalPosition(position);
    levelId = id;
    if (textLevelNum != nullptr) textLevelNum->text = NumberText(levelId);
    RefreshDisplay(levelStatus);
}

void UILevelItem::RefreshDisplay(LevelItemStatus levelStatus) {
    // The flag follows every status, Skiped included, while the status field is stored only by the
    // cases that change the look.
    isLocked = levelStatus == LevelItemStatus::Locked;
    switch (levelStatus) {
        case LevelItemStatus::Locked:
            UpdateLockedStatus();
            break;
        case LevelItemStatus::InProcess:
            UpdateInProgressStatus();
            break;
        case LevelItemStatus::Done:
            UpdateDoneStatus();
            break;
        case LevelItemStatus::Skiped:
            return;  // keeps the look it has
    }
    status = levelStatus;
}

void UILevelItem::UpdateLockedStatus() {
    if (lockedGO != nullptr) lockedGO->SetActive(true);
    if (inProgressGO != nullptr) inProgressGO->SetActive(false);
    if (doneGO != nullptr) doneGO->SetActive(false);
    if (textLevelNum != nullptr) textLevelNum->gameObject().SetActive(false);
}

void UILevelItem::UpdateInProgressStatus() {
    if (lockedGO != nullptr) lockedGO->SetActive(false);
    if (inProgressGO != nullptr) inProgressGO->SetActive(true);
    if (doneGO != nullptr) doneGO->SetActive(false);
    if (textLevelNum != nullptr) {
        // The locked look switches the number's object off, so it has to be switched on again when
        // the entry is unlocked.
        textLevelNum->gameObject().SetActive(true);
        textLevelNum->color = numberColorInProgress;
    }
}

void UILevelItem::UpdateDoneStatus() {
    if (lockedGO != nullptr) lockedGO->SetActive(false);
    if (inProgressGO != nullptr) inProgressGO->SetActive(false);
    if (doneGO != nullptr) doneGO->SetActive(true);
    if (textLevelNum != nullptr) {
        textLevelNum->gameObject().SetActive(true);
        textLevelNum->color = numberColorDone;
    }
}

bool UILevelItem::OnPointerClick(const Engine::PointerEventData&) {
    // A locked entry takes the tap and does nothing with it: no sound, no bounce.
    if (isLocked) return true;
    if (pressAnimation != nullptr) {
        pressAnimation->OnClicked();  // its end runs OnLevelSelected
    } else {
        OnLevelSelected();
    }
    return true;
}

void UILevelItem::OnLevelSelected() {
    // Checked again because the call can come later than the tap, from the end of the animation,
    // or directly.
    if (isLocked) return;
    // The id reaches the game data before the gameplay scene is requested, and does so even when
    // there is no loader.
    Data::GameData::OnPlayASpecifiedLevel(levelId);
    if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
}

}  // namespace Tolvar::UI
