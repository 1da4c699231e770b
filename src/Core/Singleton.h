#pragma once
// Base of scene components of which the program needs exactly one: reachable through
// Instance(), made on demand when no loaded scene holds one, and kept across scene changes.
// A second component of the same class removes itself in its creation step. The registration
// lives in Engine::ProcessState, so the process-wide reset forgets it and the shut-down mark.
//
// The find-or-create is guarded by a lock of its own (recursive: creating the component runs its
// creation step, which registers it through the same lock), so a lookup from another thread can
// never make a second instance.
//
//   class SoundController : public Tolvar::Core::Singleton<SoundController> {
//     protected:
//       void Awake() override { Singleton::Awake(); ... }
//   };

#include <mutex>
#include <string>
#include <typeinfo>

#include "Core/SceneInstance.h"
#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/ProcessState.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Core {

// The class name as written in C++ ("Tolvar::Controller::SoundController").
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public Engine::Component {
  public:
    static T* Instance() {
        if (State().shuttingDown) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(lookupLock);
        if (!Registered()) {
            if (T* found = Engine::FindObjectOfType<T>()) Register(found);
        }
        if (!Registered()) {
            Engine::GameObject* object =
                Engine::CreateGameObject(SingletonTypeName(typeid(T)) + "(Singleton)");
            T* created = object->AddComponent<T>();
            // The component's creation step may already have registered it (it finds itself).
            if (!Registered()) Register(created);
            Engine::SceneManager::DontDestroyOnLoad(object);
        }
        return Registered();
    }

    static bool IsShuttingDown() { return State().shuttingDown; }

  protected:
    Singleton() = default;

    // Derived classes with a creation step of their own call this first.
    void Awake() override {
        std::lock_guard<std::recursive_mutex> guard(lookupLock);
        if (!Registered()) {
            T* found = Engine::FindObjectOfType<T>();
            Register(found != nullptr ? found : static_cast<T*>(this));
            Engine::SceneManager::DontDestroyOnLoad(&gameObject());
        } else if (Registered() != this) {
            // A rival: only the component goes, its object stays. The registered component
            // itself (looked up before its creation step ran) is not a rival.
            Engine::Destroy(this);
        }
    }

  private:
    // Only the registered component shuts the lookup down; a rival that removes itself in its
    // creation step leaves Instance() working.
    void OnApplicationQuit() override {
        if (State().registered == this) State().shuttingDown = true;
    }
    void OnDestroy() override {
        // The weak handle reads null once its component is destroyed, hence the raw mark.
        if (State().registered == this) State().shuttingDown = true;
    }

    struct Lifetime {
        bool shuttingDown = false;
        const Singleton* registered = nullptr;  // compared only, never followed
    };
    static Lifetime& State() { return Engine::ProcessState::Get<Lifetime>(); }
    static T* Registered() { return SceneInstance<T>::Get(); }
    // Not process state to reset: a lock holds nothing once released.
    static inline std::recursive_mutex lookupLock;
    static void Register(T* component) {
        SceneInstance<T>::Take(component);
        State().registered = component;
    }
};

}  // namespace Tolvar::Core
