#pragma once
// The switch rows of a settings panel (sound, music, vibration, colour symbols) and the panel's
// copy of each switch: read from the settings when the panel opens, flipped by the row's button
// (stored, sounded or buzzed, by SettingsSwitch) and shown on the row. Both settings panels are
// built on it; `Item` is their row widget, which has Refresh(bool).

#include "Data/GameSettings.h"
#include "UI/MotionSwitch.h"
#include "UI/SettingsSwitch.h"

namespace Tolvar::UI {

template <class Item>
class SettingsRows {
  public:
    // Set by the prefab.
    Item* musicItem = nullptr;
    Item* soundItem = nullptr;
    Item* vibrateItem = nullptr;
    Item* colorSymbolsItem = nullptr;   // may be left out
    Item* reducedMotionItem = nullptr;  // may be left out

    void OnButtonSoundClicked() {
        soundEnabled = SettingsSwitch::FlipSound(soundEnabled);
        soundItem->Refresh(soundEnabled);
    }
    void OnButtonMusicClicked() {
        musicEnabled = SettingsSwitch::FlipMusic(musicEnabled);
        musicItem->Refresh(musicEnabled);
    }
    void OnButtonVibrateClicked() {
        vibrateEnabled = SettingsSwitch::FlipVibrate(vibrateEnabled);
        vibrateItem->Refresh(vibrateEnabled);
    }
    void OnButtonColorSymbolsClicked() {
        colorSymbolsEnabled = SettingsSwitch::FlipColorSymbols(colorSymbolsEnabled);
        if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbolsEnabled);
    }

    void OnButtonReducedMotionClicked() {
        const bool on = MotionSwitch::Flip();
        if (reducedMotionItem != nullptr) reducedMotionItem->Refresh(on);
    }

    bool MusicEnabled() const { return musicEnabled; }
    bool SoundEnabled() const { return soundEnabled; }
    bool VibrateEnabled() const { return vibrateEnabled; }
    bool ColorSymbolsEnabled() const { return colorSymbolsEnabled; }

  protected:
    // The switches as stored, shown on the rows.
    void LoadSwitches() {
        musicEnabled = Data::GameSettings::MusicEnabled();
        soundEnabled = Data::GameSettings::SoundEnabled();
        vibrateEnabled = Data::GameSettings::VibrateEnabled();
        musicItem->Refresh(musicEnabled);
        soundItem->Refresh(soundEnabled);
        vibrateItem->Refresh(vibrateEnabled);
        colorSymbolsEnabled = Data::GameSettings::ColorSymbolsEnabled();
        if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbolsEnabled);
        if (reducedMotionItem != nullptr) reducedMotionItem->Refresh(MotionSwitch::On());
    }

  private:
    bool musicEnabled = false;
    bool soundEnabled = false;
    bool vibrateEnabled = false;
    bool colorSymbolsEnabled = false;
};

}  // namespace Tolvar::UI
