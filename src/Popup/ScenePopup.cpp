/*
 * Shows the panel of a popup that lives in its own scene, and closes it by unloading that scene.
 * Either open call stores the scene name, and each close hands that name to the scene loader. A
 * close therefore needs an open before it.
 */
#include "Popup/ScenePopup.h"

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/GameSettings.h"
#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

namespace {
void UnloadThroughLoader(const std::string& sceneName, std::function<void()> callback) {
    // Without a loader nothing is unloaded and the callback does not run.
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->UnloadScene(sceneName, std::move(callback));
    }
}
}  // namespace

void ScenePopup::Awake() {
    // Hidden until an open call turns it on, so the panel does not show before its entrance.
    if (popupPanelGO != nullptr) popupPanelGO->SetActive(false);
    // Frame the popup's scene like the screen beneath it.
    if (mainCamera != nullptr) {
        mainCamera->orthographicSize = Data::GameSettings::MainCameraOrthographicSize();
    }
}

void ScenePopup::OnOpen(const std::string& sceneName) {
    currentSceneName = sceneName;
    popupPanelGO->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    popupPanelGO->SetActive(true);
    Engine::Tweens::Scale(popupPanelGO->transform(), Engine::Vec3::One(), 0.5f)
        .SetEase(Engine::Ease::OutBack);
}

void ScenePopup::OnOpenImmediately(const std::string& sceneName) {
    currentSceneName = sceneName;
    // Sets no scale: the panel appears at the one it already has.
    popupPanelGO->SetActive(true);
}

void ScenePopup::OnClose() {
    // The completion carries its own copy of the name and does not reach back into the popup.
    Engine::Tweens::Scale(popupPanelGO->transform(), Engine::Vec3::Zero(), 0.3f)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([sceneName = currentSceneName] { UnloadThroughLoader(sceneName, nullptr); });
}

void ScenePopup::OnClose(std::function<void()> callback) {
    // A zero-length shrink: the panel vanishes at once, the scene goes frames later.
    Engine::Tweens::Scale(popupPanelGO->transform(), Engine::Vec3::Zero(), 0.0f)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([sceneName = currentSceneName, callback = std::move(callback)] {
            // Passed as a copy, since captures are const inside this lambda.
            UnloadThroughLoader(sceneName, callback);
        });
}

void ScenePopup::OnCloseImmediately() {
    UnloadThroughLoader(currentSceneName, nullptr);
}

}  // namespace Tolvar::UI
