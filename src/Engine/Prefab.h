#pragma once
// Templates and object lifetime. A Prefab is a named function that builds an object tree (what a
// game editor would hold); Instantiate runs it. Components added while a tree is being built get
// their Awake/OnEnable only when the whole tree is finished, so the builder can fill their fields
// first.

#include <functional>
#include <string>

#include "Engine/GameObject.h"

namespace Engine {

struct Prefab {
    std::string name;
    // Builds the tree as a child of `parent` (a root of the active scene when null) and returns
    // its root.
    std::function<GameObject*(GameObject* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// A new empty object under `parent`, or a root of the active scene.
GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
// Takes effect at the end of the frame, but the object (and its children and components)
// counts as gone at once: OnDisable/OnDestroy run, Refs read null, rays and presses pass it by.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Makes ready what `prefab` will draw when it is instantiated under `parent` (its pictures
// rasterised at the screen's scale, its texts rendered), so that its first frames cost no more
// than later ones: for templates a scene shows later (a popup), while the scene loads. The tree
// is built asleep (no hook of it runs) and destroyed again; without a renderer nothing is done.
// `prepare`, when given, first brings the asleep tree to the look it will show (a picture set
// only once it opens).
void Prewarm(const Prefab& prefab, GameObject* parent,
             const std::function<void(GameObject&)>& prepare = nullptr);

// The first active component of kind T in the loaded scenes, or nullptr.
template <class T>
T* FindObjectOfType();

}  // namespace Engine

#include "Engine/SceneManager.h"

namespace Engine {
template <class T>
T* FindObjectOfType() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
    }
    return nullptr;
}
}  // namespace Engine
