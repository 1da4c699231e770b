#include "Popup/SettingBoxPopup.h"

#include "BaseControllers/SoundController.h"
#include "Data/GameSettings.h"
#include "Engine/Haptics.h"
#include "GamePlay/Controllers/TargetController.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::UI {

void SettingBoxPopup::OnOpen() {
    musicEnabled = Data::GameSettings::MusicEnabled();
    soundEnabled = Data::GameSettings::SoundEnabled();
    vibrateEnabled = Data::GameSettings::VibrateEnabled();
    musicItem->Refresh(musicEnabled);
    soundItem->Refresh(soundEnabled);
    vibrateItem->Refresh(vibrateEnabled);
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
    soundEnabled = !soundEnabled;
    Data::GameSettings::ChangeSound();
    soundItem->Refresh(soundEnabled);
    if (auto* sound = Controller::SoundController::Instance()) sound->TurnSound(soundEnabled);
}

void SettingBoxPopup::OnButtonMusicClicked() {
    musicEnabled = !musicEnabled;
    Data::GameSettings::ChangeMusic();
    musicItem->Refresh(musicEnabled);
    if (auto* sound = Controller::SoundController::Instance()) sound->TurnMusic(musicEnabled);
}

void SettingBoxPopup::OnButtonVibrateClicked() {
    vibrateEnabled = !vibrateEnabled;
    Data::GameSettings::ChangeVibrate();
    vibrateItem->Refresh(vibrateEnabled);
    if (vibrateEnabled) Engine::Haptics::Vibrate(90);
}

}  // namespace Tolvar::UI
