#pragma once
// Asked when the back key is pressed on the home screen: staying is the big, easy choice;
// quitting ends the app the way closing its window does, with everything already stored.

#include "Popup/Popup.h"

namespace Tolvar::UI {

class QuitPopup : public Popup {
  public:
    void OnButtonQuitClicked();
    void OnButtonStayClicked();

    int BackKeyLayer() const override { return ConfirmLayer; }
    // Back again keeps the player in the game.
    void OnBackKey() override { OnButtonStayClicked(); }
};

}  // namespace Tolvar::UI
