/*
 * Turns each scene request into a task on this object, so the work goes on after the requesting
 * screen is gone. The public calls differ only in scene name, load mode and callback; they all end
 * in LoadScene or UnloadSceneAsync, which start the engine operation, wait for it and then report.
 * Awake must have claimed the shared slot and made the object persistent before a load that
 * replaces every scene.
 */
#include "BaseControllers/SceneLoaderManager.h"

#include <utility>

#include "Core/SceneInstance.h"
#include "Data/SceneName.h"
#include "Engine/Prefab.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Controller {

using Data::SceneName;

SceneLoaderManager* SceneLoaderManager::Instance() {
    return Core::SceneInstance<SceneLoaderManager>::Get();
}

void SceneLoaderManager::Awake() {
    // A second base scene would bring a second loader; the first keeps serving.
    if (!Core::SceneInstance<SceneLoaderManager>::Claim(this)) {
        Engine::Destroy(&gameObject());
        return;
    }
    // The whole hierarchy has to persist: if only this object were marked, a parent destroyed with
    // its scene would take it along.
    Engine::GameObject* root = &gameObject();
    while (root->Parent() != nullptr) root = root->Parent();
    Engine::SceneManager::DontDestroyOnLoad(root);
}

void SceneLoaderManager::OnDestroy() {
    Core::SceneInstance<SceneLoaderManager>::Release(this);
}

void SceneLoaderManager::LoadGamePlayScene() {
    Engine::StartTask(*this, LoadScene(std::string(SceneName::GamePlay), false, true, nullptr));
}

void SceneLoaderManager::BackToHomeScene() {
    Engine::StartTask(*this, LoadScene(std::string(SceneName::Home), false, true, nullptr));
}

void SceneLoaderManager::ShowComingSoonPopup() {
    Engine::StartTask(*this,
                      LoadScene(std::string(SceneName::ComingSoonPopup), true, true, nullptr));
}

void SceneLoaderManager::LoadSceneAndActive(const std::string& sceneName, Callback callback) {
    Engine::StartTask(*this, LoadScene(sceneName, true, true, std::move(callback)));
}

void SceneLoaderManager::UnloadScene(const std::string& sceneName, Callback callback) {
    Engine::StartTask(*this, UnloadSceneAsync(sceneName, std::move(callback)));
}

// The name and callback are taken by value because the task outlives the call that started it;
// references to the caller's arguments could dangle after the first wait.
Engine::Task SceneLoaderManager::LoadScene(std::string sceneName, bool isAdditive, bool activate,
                                           Callback callback) {
    auto operation = Engine::SceneManager::LoadSceneAsync(
        sceneName, isAdditive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single,
        activate);
    // The lambda holds its own copy of the operation. A null operation counts as finished, so the
    // activation and the callback below still run.
    auto loaded =
        Engine::Wait::Until([operation] { return operation == nullptr || operation->IsDone(); });
    co_await loaded;
    Engine::SceneManager::SetActiveScene(sceneName);
    if (callback) callback();
}

Engine::Task SceneLoaderManager::UnloadSceneAsync(std::string sceneName, Callback callback) {
    // Both early exits skip the callback, so a caller must not rely on it to learn that the scene
    // is gone.
    if (!Engine::SceneManager::IsLoaded(sceneName)) co_return;
    co_await Engine::Wait::NextFrame();
    auto operation = Engine::SceneManager::UnloadSceneAsync(sceneName);
    // Someone else unloaded it in the frame we waited: there is nothing left to report.
    if (operation == nullptr) co_return;
    auto unloaded = Engine::Wait::Until([operation] { return operation->IsDone(); });
    co_await unloaded;
    if (callback) callback();
}

}  // namespace Tolvar::Controller
