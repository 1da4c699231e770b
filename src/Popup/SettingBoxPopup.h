#pragma once
// The in-game settings popup: the switch rows of SettingsRows (the game's own, then those
// features list). The countdown is paused while it is open.

#include "Popup/Popup.h"
#include "UI/SettingsRows.h"
#include "UI/UISettingsSlideItem.h"

namespace Tolvar::UI {

class SettingBoxPopup : public Popup, public SettingsRows<UISettingsSlideItem> {
  public:
    void OnOpen() override;
    void OnButtonCloseClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }

  private:
    bool closed = false;
};

}  // namespace Tolvar::UI
