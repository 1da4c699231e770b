#pragma once
// The registered single instance of a scene component class: the one pattern behind every
// static Instance() of the game. The handle is weak (it reads null once its component is
// destroyed) and lives in Engine::ProcessState, so the process-wide reset forgets it.
//
//   void BoardController::Awake() { SceneInstance<BoardController>::Claim(this); }
//   BoardController* BoardController::Instance() { return SceneInstance<BoardController>::Get(); }

#include "Engine/ProcessState.h"
#include "Engine/Ref.h"

namespace Tolvar::Core {

template <class T>
class SceneInstance {
  public:
    static T* Get() { return Handle().Get(); }

    // The first live component keeps the place: true when `component` holds it now.
    static bool Claim(T* component) {
        if (!Handle()) Handle() = component;
        return Handle().Get() == component;
    }
    // The newest component takes the place (a screen rebuilt replaces the old one).
    static void Take(T* component) { Handle() = component; }
    // Called as `component` goes: forgets it only if it holds the place.
    static void Release(const T* component) {
        if (Handle().Get() == component) Handle().Reset();
    }

  private:
    struct Slot {
        Engine::Ref<T> instance;
    };
    static Engine::Ref<T>& Handle() { return Engine::ProcessState::Get<Slot>().instance; }
};

}  // namespace Tolvar::Core
