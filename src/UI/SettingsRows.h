#pragma once
// The switch rows of a settings panel (sound, music, vibration, colour symbols) and the panel's
// copy of each switch: read from the settings when the panel opens, flipped by the row's button
// (stored, sounded or buzzed, by SettingsSwitch) and shown on the row. Both settings panels are
// built on it; `Item` is their row widget, which has Refresh(bool). After the game's own rows
// come those that features list (SettingsRowList), in both panels alike.

#include <cstddef>
#include <vector>

#include "Data/GameSettings.h"
#include "Engine/GameObject.h"
#include "UI/SettingsRowList.h"
#include "UI/SettingsSwitch.h"

namespace Tolvar::UI {

template <class Item>
class SettingsRows {
  public:
    // Set by the prefab.
    Item* musicItem = nullptr;
    Item* soundItem = nullptr;
    Item* vibrateItem = nullptr;
    Item* colorSymbolsItem = nullptr;  // may be left out
    // Shown on the colour-symbol row while the switch is automatic (shown as on otherwise).
    Engine::GameObject* colorSymbolsAutoBadge = nullptr;
    // The listed rows as the panel was built, with their widgets.
    std::vector<SettingsRowList::Row> listedRows;
    std::vector<Item*> listedItems;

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
        colorSymbols = SettingsSwitch::FlipColorSymbols();
        ShowColorSymbols();
    }

    void OnButtonListedClicked(std::size_t index) {
        if (index >= listedRows.size() || index >= listedItems.size()) return;
        const SettingsRowList::Row& row = listedRows[index];
        if (row.flip) row.flip();
        listedItems[index]->Refresh(row.isOn && row.isOn());
    }

    bool MusicEnabled() const { return musicEnabled; }
    bool SoundEnabled() const { return soundEnabled; }
    bool VibrateEnabled() const { return vibrateEnabled; }
    // Whether the row shows the symbols as on (on, or automatic).
    bool ColorSymbolsEnabled() const { return colorSymbols != Mode::Off; }
    Data::GameSettings::ColorSymbolsMode ColorSymbols() const { return colorSymbols; }

  protected:
    // The switches as stored, shown on the rows.
    void LoadSwitches() {
        musicEnabled = Data::GameSettings::MusicEnabled();
        soundEnabled = Data::GameSettings::SoundEnabled();
        vibrateEnabled = Data::GameSettings::VibrateEnabled();
        musicItem->Refresh(musicEnabled);
        soundItem->Refresh(soundEnabled);
        vibrateItem->Refresh(vibrateEnabled);
        colorSymbols = Data::GameSettings::ColorSymbols();
        ShowColorSymbols();
        for (std::size_t i = 0; i < listedRows.size() && i < listedItems.size(); ++i)
            listedItems[i]->Refresh(listedRows[i].isOn && listedRows[i].isOn());
    }

  private:
    using Mode = Data::GameSettings::ColorSymbolsMode;
    void ShowColorSymbols() {
        if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbols != Mode::Off);
        if (colorSymbolsAutoBadge != nullptr)
            colorSymbolsAutoBadge->SetActive(colorSymbols == Mode::Auto);
    }

    bool musicEnabled = false;
    bool soundEnabled = false;
    bool vibrateEnabled = false;
    Mode colorSymbols = Mode::Auto;
};

}  // namespace Tolvar::UI
