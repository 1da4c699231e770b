#pragma once
// Said by a hint when the board can no longer be won: the level starts again from the reload
// button, or the player closes it and goes on. The countdown is not paused by it.

#include "Popup/Popup.h"

namespace Tolvar::UI {

class HintNoWinPopup : public Popup {
  public:
    static constexpr const char* Message = "No way to win from here: try again";

    void OnButtonReloadClicked();
    void OnButtonCloseClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }

  private:
    bool buttonClicked = false;
};

}  // namespace Tolvar::UI
