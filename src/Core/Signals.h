#pragma once
// The registry of events: one object per event class, made the first time anyone asks for it
// and kept until the program ends, so a subscription survives every scene change.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "Core/ITolvEvent.h"

namespace Tolvar::Core {

class Signals {
  public:
    using Hub = std::unordered_map<std::type_index, std::unique_ptr<Controller::ITolvEvent>>;

    // The single event object of TTolvEvent; never null.
    template <class TTolvEvent>
    static TTolvEvent* Get() {
        static_assert(std::is_base_of_v<Controller::ITolvEvent, TTolvEvent>,
                      "Signals::Get takes an event class");
        static_assert(std::is_default_constructible_v<TTolvEvent>,
                      "an event needs a constructor without arguments");
        Hub& hub = EventHub();
        auto found = hub.find(std::type_index(typeid(TTolvEvent)));
        if (found == hub.end()) {
            found = hub.emplace(std::type_index(typeid(TTolvEvent)), std::make_unique<TTolvEvent>())
                        .first;
        }
        return static_cast<TTolvEvent*>(found->second.get());
    }

    static Hub& EventHub();
};

}  // namespace Tolvar::Core
