#pragma once
// A dialog that is a scene of its own, loaded on top of the current screen. Closing it unloads
// that scene through the scene loader, whose object outlives the popup's scene.

#include <functional>
#include <string>

#include "Engine/Camera.h"
#include "Engine/Component.h"
#include "UI/IBackKeyHandler.h"

namespace Tolvar::UI {

class ScenePopup : public Engine::Component, public IBackKeyHandler {
  public:
    // Set by the scene builder.
    Engine::Camera* mainCamera = nullptr;
    Engine::GameObject* popupPanelGO = nullptr;

    virtual void OnOpen(const std::string& sceneName);
    virtual void OnOpenImmediately(const std::string& sceneName);
    virtual void OnClose();
    virtual void OnClose(std::function<void()> callback);
    virtual void OnCloseImmediately();

    const std::string& CurrentSceneName() const { return currentSceneName; }

    // As for Popup: taken from the screen beneath; a close or cancel action runs.
    int BackKeyLayer() const override { return PopupLayer; }
    void OnBackKey() override {}

  protected:
    void Awake() override;

    std::string currentSceneName;
};

}  // namespace Tolvar::UI
