/*
 * Opens under its scene name on start and closes from its button.
 */
#include "Popup/DemoAdsPopup.h"

#include "Data/SceneName.h"

namespace Tolvar::UI {

void DemoAdsPopup::Start() {
    OnOpen(Data::SceneName::DemoAds);
}

void DemoAdsPopup::OnButtonCloseClicked() {
    OnClose();
}

}  // namespace Tolvar::UI
