#pragma once
// A dialog made as a copy of a template inside the current screen. Its content sits in one panel
// whose scale is animated: growing in with a slight overshoot, shrinking away when closed.
// Closing destroys the copy.

#include <functional>

#include "Engine/Component.h"
#include "UI/IBackKeyHandler.h"

namespace Tolvar::UI {

class Popup : public Engine::Component, public IBackKeyHandler {
  public:
    // The panel holding the dialog's content; set by the prefab.
    Engine::GameObject* popupPanelGO = nullptr;

    virtual void OnOpen();
    virtual void OnOpenImmediately();
    virtual void OnClose(std::function<void()> callback);
    virtual void OnCloseImmediately();

    // A popup takes the back key from the screen beneath it; those with a close or cancel
    // action run it.
    int BackKeyLayer() const override { return PopupLayer; }
    void OnBackKey() override {}
};

}  // namespace Tolvar::UI
