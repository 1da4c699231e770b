#pragma once
// Shown when no level can be played: a press anywhere starts over at the first level.

#include "Popup/ScenePopup.h"

namespace Tolvar::UI {

class ComingSoonPopup : public ScenePopup {
  public:
    void OnScreenClicked();
    // The popup's one way out, as the press on it.
    void OnBackKey() override { OnScreenClicked(); }

  protected:
    void Start() override;
};

}  // namespace Tolvar::UI
