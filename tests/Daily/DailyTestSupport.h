#pragma once
// What the daily's tests share: a clock that reads what the test sets, and a won day's result.

#include <cstdint>
#include <string>

#include "Daily/DailyClock.h"
#include "Daily/DailyDate.h"
#include "Daily/DailyResult.h"

namespace Tolvar::Daily::Testing {

class SetClock : public DailyClock {
  public:
    SetClock() = default;
    explicit SetClock(std::int64_t at) : seconds(at) {}
    std::int64_t UtcSeconds() const override { return seconds; }
    std::int64_t seconds = 0;
};

// The UTC second `secondsIn` into `day` ("2027-01-03").
inline std::int64_t At(const std::string& day, std::int64_t secondsIn) {
    return DailyDate::FromText(day)->DayNumber() * 86400 + secondsIn;
}

// A win of a level of version 1.
inline DailyResult Won(int stars, int taps, int seconds, bool onTheDay, const std::string& line,
                       int fewest) {
    DailyResult result;
    result.solved = true;
    result.stars = stars;
    result.taps = taps;
    result.seconds = seconds;
    result.onTheDay = onTheDay;
    result.version = 1;
    result.fewest = fewest;
    result.line = line;
    return result;
}

}  // namespace Tolvar::Daily::Testing
