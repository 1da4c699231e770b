/*
 * Gives callers static entry points to scenes by name and holds no state of its own: builders,
 * loads, unloads and the kept scene are handled by EngineCore, to which the calls are forwarded.
 * Loading and unloading are requests, followed through the AsyncOperation they return. The lookups
 * that read the engine state directly answer null when there is none.
 */
#include "Engine/SceneManager.h"

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"

namespace Engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    EngineCore::Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return EngineCore::Builders().count(name) != 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode,
                                                             bool allowActivation) {
    return EngineCore::RequestLoad(name, mode, allowActivation);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return EngineCore::RequestUnload(name);
}

bool SceneManager::SetActiveScene(const std::string& name) {
    return EngineCore::SetActiveScene(name);
}

Scene* SceneManager::GetActiveScene() {
    EngineState* s = EngineCore::State();
    return s != nullptr ? s->activeScene : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    if (Scene* loaded = EngineCore::FindLoadedScene(name)) return loaded;
    // Held scenes are searched after the loaded ones, so when a held load shares its name with a
    // loaded scene, the loaded one is returned.
    if (EngineState* s = EngineCore::State()) {
        for (auto& held : s->held) {
            if (held.scene->Name() == name) return held.scene.get();
        }
    }
    return nullptr;
}

bool SceneManager::IsLoaded(const std::string& name) {
    return EngineCore::FindLoadedScene(name) != nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return EngineCore::LoadedScenes();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    EngineCore::DontDestroyOnLoad(object);
}

}  // namespace Engine
