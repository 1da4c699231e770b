#pragma once
// Where the daily reads the time: seconds since 1970-01-01 00:00 UTC. The device's clock in play;
// tests and tools set a clock of their own. What it reads is outside input (a device may be set
// to any year), so whoever turns it into a day clamps it to the days that have a puzzle.

#include <cstdint>

namespace Tolvar::Daily {

class DailyClock {
  public:
    virtual ~DailyClock() = default;
    virtual std::int64_t UtcSeconds() const = 0;

    // The clock in use: the one set by Use, else the device's.
    static const DailyClock& Active();
    // `clock` (not owned; it must outlive its use) from now on; null goes back to the device's.
    static void Use(const DailyClock* clock);
};

}  // namespace Tolvar::Daily
