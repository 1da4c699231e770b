#pragma once
// Scenes by name: builders are registered once; loads complete on a later frame (at the end of
// the frame in which they were requested at the earliest), single (replacing every loaded scene
// except the kept one) or additive, optionally with activation held back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
  public:
    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  private:
    friend class EngineCore;
    bool done_ = false;
    float progress_ = 0;
    bool allowSceneActivation_ = true;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Loads a registered scene. A held load (allowActivation false) builds the scene but leaves
    // its objects asleep until SetAllowSceneActivation(true); it counts as done only after it
    // activated. Loading an unregistered name logs an error and returns an operation that never
    // completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single,
        bool allowActivation = true);
    // Unloads a loaded scene with every object created in it (on a later frame). Returns null
    // when no scene of that name is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static bool SetActiveScene(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static bool IsLoaded(const std::string& name);
    static std::vector<Scene*> LoadedScenes();
    // Moves a root object into the kept scene, which no load replaces.
    static void DontDestroyOnLoad(GameObject* object);
};

}  // namespace Engine
