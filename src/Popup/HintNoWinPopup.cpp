/*
 * Both buttons share one flag that is never cleared here, so only the first press on either of
 * them acts.
 */
#include "Popup/HintNoWinPopup.h"

#include "GamePlay/Controllers/GamePlayController.h"

namespace Tolvar::UI {

void HintNoWinPopup::OnButtonReloadClicked() {
    if (buttonClicked) return;
    buttonClicked = true;
    if (auto* play = Controller::GamePlayController::Instance()) play->ReloadCurrentLevel(true);
}

void HintNoWinPopup::OnButtonCloseClicked() {
    if (buttonClicked) return;
    buttonClicked = true;
    OnCloseImmediately();
}

}  // namespace Tolvar::UI
