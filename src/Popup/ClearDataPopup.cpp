/*
 * Both buttons close the popup, but only confirming first tells the home screen, if there is one.
 */
#include "Popup/ClearDataPopup.h"

#include "UI/UIHome.h"

namespace Tolvar::UI {

void ClearDataPopup::OnButtonConfirmClicked() {
    if (auto* home = UIHome::Instance()) home->OnClearDataConfirmed();
    OnCloseImmediately();
}

void ClearDataPopup::OnButtonCancelClicked() {
    OnClose(nullptr);
}

}  // namespace Tolvar::UI
