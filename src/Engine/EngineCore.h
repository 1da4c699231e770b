#pragma once
// Internal: the object model behind GameObject, Component, Scene and SceneManager (hook order,
// activation, deferred Awake while trees are built, destruction, scene loads) and the frame
// phases the App runs. Friend of those classes; not for game code.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

namespace Engine {

struct EngineState;

class EngineCore {
  public:
    static constexpr double FixedStep = 0.02;
    // More fixed steps than this in one frame are dropped, so a long frame cannot snowball.
    static constexpr int MaxFixedStepsPerFrame = 10;

    static EngineState* State() { return state_; }
    static void Install(EngineState* state) { state_ = state; }

    // Objects.
    static GameObject* NewObject(Scene& scene, std::string name, GameObject* parent);
    // Where a new object without a parent goes: the scene being built, else the active scene
    // (made on demand when there is none).
    static Scene* TargetScene();
    static void Attach(GameObject& object, std::unique_ptr<Component> component);
    static void SetActive(GameObject& object, bool active);
    static void SetEnabled(Component& component, bool enabled);
    static void SetParent(GameObject& object, GameObject* parent, bool worldPositionStays);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);
    static std::uint64_t Serial(const GameObject& object) { return object.serial_; }
    static std::uint64_t Serial(const Component& component) { return component.serial_; }
    // Awake has run and the component is not waiting for a build.
    static bool IsAwake(const Component& component) {
        return component.awoken_ && !component.deferred_;
    }

    // Trees being built (prefabs, scenes): Awake/OnEnable of what is added inside wait.
    static void BeginBuild(Scene* scene);
    static void EndBuild();

    // Frame phases.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Returns whether a scene was loaded, activated or unloaded.
    static bool ProcessSceneChanges();
    static void FreeDestroyed();
    static void NotifyQuit();
    // Destroys every object of every scene (hooks run) and frees the scenes.
    static void DestroyEverything();

    // Scenes.
    static std::map<std::string, SceneManager::Builder>& Builders();
    static std::vector<Scene*> LoadedScenes();
    static std::shared_ptr<AsyncOperation> RequestLoad(const std::string& name, LoadSceneMode mode,
                                                       bool allowActivation);
    static std::shared_ptr<AsyncOperation> RequestUnload(const std::string& name);
    static bool SetActiveScene(const std::string& name);
    static Scene* FindLoadedScene(const std::string& name);

    // Every awake component of the awake objects of the loaded scenes, in hierarchy order.
    static void CollectComponents(std::vector<Component*>& out);
    // Calls fn for every live object of the loaded scenes, in hierarchy order (parents first).
    static void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive);

  private:
    static void Wake(const std::vector<Ref<Component>>& components);
    static void WakeComponent(Component& component);
    // Objects, components or scenes changed in a way that may change what is listed for the
    // hooks or let a component start (EngineState::componentsListed, startsPending).
    static void StructureChanged();
    // Calls `each` for the components whose hooks run, in hierarchy order (listed again only
    // after a change).
    template <class Each>
    static void ForEachListed(const Each& each);
    // `seen`: the value of hierarchyChanges_ at which the owner was last known to be active in
    // the hierarchy (0: not known).
    static void WakeComponent(Component& component, std::uint64_t& seen);
    static bool StillActive(const GameObject& object, std::uint64_t& seen);
    static void Activate(GameObject& object);
    static void Deactivate(GameObject& object);
    template <class Fn>
    static void MarkSubtree(GameObject& object, const Fn& fn);
    static void CollectFrom(const GameObject& object, std::vector<Component*>& out);
    static void ListObjects(GameObject& object, std::vector<GameObject*>& out,
                            bool includeInactive);
    static void DetachFromParent(GameObject& object);
    static void MoveSubtree(GameObject& object, Scene& from, Scene& to);
    static void ActivateScene(EngineState& state, std::unique_ptr<Scene> scene, LoadSceneMode mode,
                              const std::shared_ptr<AsyncOperation>& op);
    static void UnloadScene(EngineState& state, Scene* scene);
    static bool IsCallable(const Component& component);
    static void Call(Component& component, void (Component::*hook)(), const char* name);

    static inline std::uint64_t nextSerial_ = 1;
    // Rises whenever an object's active flag, parent or life ends: anything that can change
    // whether an object is active in the hierarchy.
    static inline std::uint64_t hierarchyChanges_ = 1;
    // Shared stack of child lists being walked (see ChildSnapshot).
    static inline std::vector<GameObject*> childStack_;

    static inline EngineState* state_ = nullptr;
};

}  // namespace Engine
