#pragma once
// A free function subscribed to an event under a key of its subscriber's own, so a feature that
// installs its handlers again replaces them instead of adding copies, and removes them by key.

#include "Core/Handler.h"
#include "Core/Signals.h"

namespace Tolvar::Core {

class KeyedSubscription {
  public:
    template <class Event, class... Args>
    static void Add(const void* key, void (*handler)(Args...)) {
        auto* event = Signals::Get<Event>();
        const auto keyed = Handler<Args...>::Keyed(key, handler);
        event->RemoveListener(keyed);
        event->AddListener(keyed);
    }

    template <class Event, class... Args>
    static void Remove(const void* key, void (*)(Args...)) {
        Signals::Get<Event>()->RemoveListener(Handler<Args...>::Keyed(key, nullptr));
    }
};

}  // namespace Tolvar::Core
