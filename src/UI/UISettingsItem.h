#pragma once
// A switch row of the drop-down settings panel: an overlay marks the off state.

#include "Engine/Component.h"

namespace Tolvar::UI {

class UISettingsItem : public Engine::Component {
  public:
    // Set by the prefab: shown while the switch is off.
    Engine::GameObject* disableObject = nullptr;

    void Refresh(bool enable);
};

}  // namespace Tolvar::UI
