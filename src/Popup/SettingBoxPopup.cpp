#include "Popup/SettingBoxPopup.h"

#include "Data/GameSettings.h"
#include "GamePlay/Controllers/TargetController.h"
#include "UI/SettingsSwitch.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::UI {

void SettingBoxPopup::OnOpen() {
    musicEnabled = Data::GameSettings::MusicEnabled();
    soundEnabled = Data::GameSettings::SoundEnabled();
    vibrateEnabled = Data::GameSettings::VibrateEnabled();
    musicItem->Refresh(musicEnabled);
    soundItem->Refresh(soundEnabled);
    vibrateItem->Refresh(vibrateEnabled);
    colorSymbolsEnabled = Data::GameSettings::ColorSymbolsEnabled();
    if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbolsEnabled);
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

void SettingBoxPopup::OnButtonSoundClicked() {
    soundEnabled = SettingsSwitch::FlipSound(soundEnabled);
    soundItem->Refresh(soundEnabled);
}

void SettingBoxPopup::OnButtonMusicClicked() {
    musicEnabled = SettingsSwitch::FlipMusic(musicEnabled);
    musicItem->Refresh(musicEnabled);
}

void SettingBoxPopup::OnButtonVibrateClicked() {
    vibrateEnabled = SettingsSwitch::FlipVibrate(vibrateEnabled);
    vibrateItem->Refresh(vibrateEnabled);
}

void SettingBoxPopup::OnButtonColorSymbolsClicked() {
    colorSymbolsEnabled = SettingsSwitch::FlipColorSymbols(colorSymbolsEnabled);
    if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbolsEnabled);
}

}  // namespace Tolvar::UI
