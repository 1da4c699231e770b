#pragma once
// The in-game settings popup: sound, music and vibration switches. The countdown is paused while
// it is open.

#include "Popup/Popup.h"
#include "UI/UISettingsSlideItem.h"

namespace Tolvar::UI {

class SettingBoxPopup : public Popup {
  public:
    // Set by the prefab.
    UISettingsSlideItem* musicItem = nullptr;
    UISettingsSlideItem* soundItem = nullptr;
    UISettingsSlideItem* vibrateItem = nullptr;
    UISettingsSlideItem* colorSymbolsItem = nullptr;  // may be left out

    void OnOpen() override;
    void OnButtonCloseClicked();
    void OnButtonSoundClicked();
    void OnButtonMusicClicked();
    void OnButtonVibrateClicked();
    void OnButtonColorSymbolsClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }

    bool MusicEnabled() const { return musicEnabled; }
    bool SoundEnabled() const { return soundEnabled; }
    bool VibrateEnabled() const { return vibrateEnabled; }
    bool ColorSymbolsEnabled() const { return colorSymbolsEnabled; }

  private:
    bool musicEnabled = false;
    bool soundEnabled = false;
    bool vibrateEnabled = false;
    bool colorSymbolsEnabled = false;
    bool closed = false;
};

}  // namespace Tolvar::UI
