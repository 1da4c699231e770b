#pragma once
// Asks before the home screen deletes every stored value: progress, coins, tutorial flags and
// settings. Cancel keeps everything; only the confirmation starts the reset.

#include "Popup/Popup.h"

namespace Tolvar::UI {

class ClearDataPopup : public Popup {
  public:
    void OnButtonConfirmClicked();
    void OnButtonCancelClicked();

    // Back cancels: nothing is deleted.
    int BackKeyLayer() const override { return ConfirmLayer; }
    void OnBackKey() override { OnButtonCancelClicked(); }
};

}  // namespace Tolvar::UI
