/*
 * Turns a press on a switch row into a stored change and whatever sound or buzz goes with it. The
 * on/off flips negate the caller's copy while the store is changed separately, so that copy must
 * match the store beforehand.
 */
#include "UI/SettingsSwitch.h"

#include "BaseControllers/SoundController.h"
#include "Data/GameSettings.h"
#include "Engine/Haptics.h"

namespace Tolvar::UI {

bool SettingsSwitch::FlipSound(bool enabled) {
    enabled = !enabled;
    Data::GameSettings::ChangeSound();
    if (auto* sound = Controller::SoundController::Instance()) sound->TurnSound(enabled);
    return enabled;
}

bool SettingsSwitch::FlipMusic(bool enabled) {
    enabled = !enabled;
    Data::GameSettings::ChangeMusic();
    if (auto* sound = Controller::SoundController::Instance()) sound->TurnMusic(enabled);
    return enabled;
}

bool SettingsSwitch::FlipVibrate(bool enabled) {
    enabled = !enabled;
    Data::GameSettings::ChangeVibrate();
    if (enabled) Engine::Haptics::Vibrate(90);
    return enabled;
}

Data::GameSettings::ColorSymbolsMode SettingsSwitch::FlipColorSymbols() {
    Data::GameSettings::ChangeColorSymbols();
    // Read back rather than negated, since this setting has three values.
    return Data::GameSettings::ColorSymbols();
}

}  // namespace Tolvar::UI
