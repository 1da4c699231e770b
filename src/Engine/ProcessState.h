#pragma once
// The one owner of the values that outlive an App: the named layers, the settings kept while no
// App runs, and whatever the program built on the engine keeps for the whole process (its data,
// settings, registered single instances). Each kind of value is a plain struct with the
// defaults it has at program start; Get<T>() makes it on first use and Reset() drops them all, so
// tests, tools and the harness start from a clean process in one call, and a new value cannot be
// forgotten by a hand-kept reset list.
//
// Not kept here, on purpose: the log sink and the asset roots (installed once by whoever runs the
// process), the scene builders (registrations, not state), event registries (kept until the program
// ends: enabled components hold their events and remove their own handlers), the shared
// random generator (seeded by whoever needs a reproducible run) and the engine's object serials
// and transform stamps (they only grow, so a handle from before a reset can never match a newer
// object).
//
// Everything runs on the main loop; a second thread would need its own guard here.

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class ProcessState {
  public:
    template <class T>
    static T& Get() {
        static const std::size_t id = NextId();
        std::vector<Slot>& slots = Slots();
        if (id >= slots.size()) slots.resize(id + 1);
        Slot& slot = slots[id];
        if (!slot.value) {
            slot.value = std::shared_ptr<void>(new T());
            slot.order = ++Made();
        }
        return *static_cast<T*>(slot.value.get());
    }

    // Every value back to its program-start default; the newest made goes first.
    static void Reset();

  private:
    struct Slot {
        std::shared_ptr<void> value;  // type-erased, deleted as the T it was made as
        std::size_t order = 0;
    };
    static std::size_t NextId();
    static std::vector<Slot>& Slots();
    static std::size_t& Made();
};

}  // namespace Engine
