/*
 * Creates objects, alone or as trees made by a prefab's builder, and passes destruction on to
 * EngineCore. Instantiate and Prewarm both run the builder inside a BuildScope; Prewarm then hands
 * the inactive tree to the App and destroys it.
 */
#include "Engine/Prefab.h"

#include "Engine/App.h"
#include "Engine/EngineCore.h"
#include "Engine/Log.h"

namespace Engine {

namespace {

// Awake/OnEnable of everything the builder adds wait until the whole tree is finished, so the
// builder can fill fields first.
struct BuildScope {
    BuildScope() { EngineCore::BeginBuild(nullptr); }
    // Ending the build in the destructor closes it even when the builder throws.
    ~BuildScope() { EngineCore::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

GameObject* Build(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate: prefab '" + prefab.name + "' has no builder");
        return nullptr;
    }
    BuildScope scope;
    return prefab.build(parent);
}

}  // namespace

GameObject* CreateGameObject(std::string name, GameObject* parent) {
    // A parent's scene takes precedence, so a child lands in the same scene as its parent.
    Scene* scene = parent != nullptr ? parent->GetScene() : EngineCore::TargetScene();
    if (scene == nullptr) {
        Log::Error("CreateGameObject('" + name + "'): no App is running");
        return nullptr;
    }
    return EngineCore::NewObject(*scene, std::move(name), parent);
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return Build(prefab, parent);
}

void Prewarm(const Prefab& prefab, GameObject* parent,
             const std::function<void(GameObject&)>& prepare) {
    App* app = App::Current();
    if (app == nullptr || app->Renderer() == nullptr || !prefab) return;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        root = prefab.build(parent);
        // Inactive before the build ends: nothing of it wakes.
        if (root != nullptr) root->SetActive(false);
    }
    if (root == nullptr) return;
    // Runs after the build has ended, on a tree that is already inactive, and before the App sees
    // it, so its changes are part of what is prewarmed.
    if (prepare) prepare(*root);
    app->Prewarm(*root);
    EngineCore::Destroy(root);
}

void Destroy(GameObject* object) {
    EngineCore::Destroy(object);
}

void Destroy(Component* component) {
    EngineCore::Destroy(component);
}

}  // namespace Engine
