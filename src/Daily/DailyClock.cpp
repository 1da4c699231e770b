/*
 * Supplies the daily's time from a replaceable clock. Use keeps a bare pointer in process state,
 * and Active looks it up on each call, so a change takes effect at once; a null pointer means the
 * one static device clock.
 */
#include "Daily/DailyClock.h"

#include <chrono>

#include "Engine/ProcessState.h"

namespace Tolvar::Daily {

namespace {
// The device's clock; in the browser this is the page's Date.now().
class DeviceClock : public DailyClock {
  public:
    std::int64_t UtcSeconds() const override {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(since).count();
    }
};

struct Chosen {
    const DailyClock* clock = nullptr;
};
}  // namespace

const DailyClock& DailyClock::Active() {
    static const DeviceClock device;
    const DailyClock* chosen = Engine::ProcessState::Get<Chosen>().clock;
    return chosen != nullptr ? *chosen : device;
}

void DailyClock::Use(const DailyClock* clock) {
    Engine::ProcessState::Get<Chosen>().clock = clock;
}

}  // namespace Tolvar::Daily
