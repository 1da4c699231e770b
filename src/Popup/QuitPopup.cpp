/*
 * Turns the two buttons into quitting the app or closing this popup.
 */
#include "Popup/QuitPopup.h"

#include "Engine/App.h"

namespace Tolvar::UI {

void QuitPopup::OnButtonQuitClicked() {
    if (Engine::App* app = Engine::App::Current()) app->Quit();
}

void QuitPopup::OnButtonStayClicked() {
    OnClose(nullptr);
}

}  // namespace Tolvar::UI
