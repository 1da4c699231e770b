#pragma once
// The demonstration screen of test builds, standing where an advertisement would: it shows a
// placeholder and closes with its button. The game itself shows no advertising.

#include "Popup/ScenePopup.h"

namespace Tolvar::UI {

class DemoAdsPopup : public ScenePopup {
  public:
    void OnButtonCloseClicked();
    void OnBackKey() override { OnButtonCloseClicked(); }

  protected:
    void Start() override;
};

}  // namespace Tolvar::UI
