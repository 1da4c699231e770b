#pragma once
// Base of scene components of which the program needs exactly one: reachable through
// Instance(), made on demand when no loaded scene holds one, and kept across scene changes.
// A second component of the same class removes itself in its creation step.
//
//   class SoundController : public Tolvar::Core::Singleton<SoundController> {
//     protected:
//       void Awake() override { Singleton::Awake(); ... }
//   };

#include <mutex>
#include <string>
#include <typeinfo>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Core {

// The class name as written in C++ ("Tolvar::Controller::SoundController").
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public Engine::Component {
  public:
    static T* Instance() {
        if (shuttingDown) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(threadLock);
        if (!instance) {
            if (T* found = Engine::FindObjectOfType<T>()) Register(found);
        }
        if (!instance) {
            Engine::GameObject* object =
                Engine::CreateGameObject(SingletonTypeName(typeid(T)) + "(Singleton)");
            T* created = object->AddComponent<T>();
            // The component's creation step may already have registered it (it finds itself).
            if (!instance) Register(created);
            Engine::SceneManager::DontDestroyOnLoad(object);
        }
        return instance.Get();
    }

    static bool IsShuttingDown() { return shuttingDown; }

    // Forgets the registered component and the shut-down mark, so that a test can start a
    // new App with a fresh single instance.
    static void ResetForTests() {
        std::lock_guard<std::recursive_mutex> guard(threadLock);
        instance.Reset();
        registered = nullptr;
        shuttingDown = false;
    }

  protected:
    Singleton() = default;

    // Derived classes with a creation step of their own call this first.
    void Awake() override {
        std::lock_guard<std::recursive_mutex> guard(threadLock);
        if (!instance) {
            T* found = Engine::FindObjectOfType<T>();
            Register(found != nullptr ? found : static_cast<T*>(this));
            Engine::SceneManager::DontDestroyOnLoad(&gameObject());
        } else if (instance.Get() != this) {
            // A rival: only the component goes, its object stays. The registered component
            // itself (looked up before its creation step ran) is not a rival.
            Engine::Destroy(this);
        }
    }

  private:
    // Only the registered component shuts the lookup down; a rival that removes itself in its
    // creation step leaves Instance() working.
    void OnApplicationQuit() override {
        if (registered == this) shuttingDown = true;
    }
    void OnDestroy() override {
        // A Ref reads null once its component is destroyed, hence the raw registration.
        if (registered == this) shuttingDown = true;
    }

    static void Register(T* component) {
        instance = component;
        registered = component;
    }

    static inline bool shuttingDown = false;
    static inline std::recursive_mutex threadLock;
    static inline Engine::Ref<T> instance;
    static inline const Singleton* registered = nullptr;
};

}  // namespace Tolvar::Core
