#include "Popup/SettingBoxPopup.h"

#include "GamePlay/Controllers/TargetController.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::UI {

void SettingBoxPopup::OnOpen() {
    LoadSwitches();
    Popup::OnOpen();
    if (auto* target = Controller::TargetController::Instance()) target->OnPauseGame();
}

void SettingBoxPopup::OnButtonCloseClicked() {
    // The close button and the HUD's settings button can both ask in one frame; resuming twice
    // would run two countdowns at once.
    if (closed) return;
    closed = true;
    OnCloseImmediately();
    if (auto* hud = UIGamePlay::Instance()) hud->HideSettingsPopup();
    if (auto* target = Controller::TargetController::Instance()) target->OnResumeGame();
}

}  // namespace Tolvar::UI
