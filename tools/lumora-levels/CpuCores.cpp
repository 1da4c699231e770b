/*
 * Counts the cores in the calling thread's affinity mask; if that cannot be read, uses the
 * hardware count, which may be 0 and is raised to 1.
 */
#include "CpuCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

unsigned CpuCores::Usable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned CpuCores::Bound(unsigned wanted) {
    const unsigned usable = Usable();
    return wanted == 0 ? usable : std::min(wanted, usable);
}
