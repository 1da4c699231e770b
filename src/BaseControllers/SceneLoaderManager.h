#pragma once
// Loads and unloads scenes by name for every screen. Its tasks run on its own object, which
// survives every load, so a screen can ask for its own replacement and a popup for its own
// unloading.

#include <functional>
#include <string>

#include "Engine/Component.h"
#include "Engine/Task.h"

namespace Tolvar::Controller {

class SceneLoaderManager : public Engine::Component {
  public:
    using Callback = std::function<void()>;

    static SceneLoaderManager* Instance();

    // "GamePlay" in place of every loaded scene: play the current level.
    void LoadGamePlayScene();
    // "Home" in place of every loaded scene.
    void BackToHomeScene();
    // "ComingSoonPopup" on top.
    void ShowComingSoonPopup();
    // `sceneName` on top, made active, then `callback`.
    void LoadSceneAndActive(const std::string& sceneName, Callback callback = nullptr);
    // Unloads `sceneName`, then `callback`; a scene that is not loaded is left alone and the
    // callback is not run.
    void UnloadScene(const std::string& sceneName, Callback callback = nullptr);

    // The task behind the loads; public so that the home screen can start it for its popups.
    Engine::Task LoadScene(std::string sceneName, bool isAdditive, bool activate,
                           Callback callback);
    Engine::Task UnloadSceneAsync(std::string sceneName, Callback callback);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Tolvar::Controller
