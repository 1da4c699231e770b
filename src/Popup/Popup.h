#pragma once
// A dialog made as a copy of a template inside the current screen. Its content sits in one panel
// whose scale is animated: growing in with a slight overshoot, shrinking away when closed.
// Closing destroys the copy.

#include <functional>

#include "Engine/Component.h"

namespace Tolvar::UI {

class Popup : public Engine::Component {
  public:
    // The panel holding the dialog's content; set by the prefab.
    Engine::GameObject* popupPanelGO = nullptr;

    virtual void OnOpen();
    virtual void OnOpenImmediately();
    virtual void OnClose(std::function<void()> callback);
    virtual void OnCloseImmediately();
};

}  // namespace Tolvar::UI
