#pragma once
// Shown when no level can be played: a press anywhere starts over at the first level.

#include "Popup/ScenePopup.h"

namespace Tolvar::UI {

class ComingSoonPopup : public ScenePopup {
  public:
    void OnScreenClicked();

  protected:
    void Start() override;
};

}  // namespace Tolvar::UI
