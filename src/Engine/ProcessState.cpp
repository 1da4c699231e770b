#include "Engine/ProcessState.h"

#include <algorithm>

namespace Engine {

std::size_t ProcessState::NextId() {
    static std::size_t next = 0;
    return next++;
}

std::vector<ProcessState::Slot>& ProcessState::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::size_t& ProcessState::Made() {
    static std::size_t made = 0;
    return made;
}

void ProcessState::Reset() {
    // Taken out first: a destructor that reaches for process state finds a fresh value instead
    // of one half torn down.
    std::vector<Slot> old;
    old.swap(Slots());
    std::sort(old.begin(), old.end(),
              [](const Slot& a, const Slot& b) { return a.order > b.order; });
    for (Slot& slot : old) slot.value.reset();
    Made() = 0;
}

}  // namespace Engine
