#pragma once
// The streak: how many consecutive UTC days up to today were solved on the day, counting from
// yesterday while today is not solved yet. A past day played later does not count.

#include <cstdint>
#include <functional>
#include <optional>

#include "Daily/DailyResult.h"

namespace Tolvar::Daily {

class DailyStreak {
  public:
    // `resultOf(dayNumber)` is the stored result of that day, none when not played. Days before
    // `firstDay` (the first daily) are never asked for.
    static int Count(std::int64_t today, std::int64_t firstDay,
                     const std::function<std::optional<DailyResult>(std::int64_t)>& resultOf);
    static bool Counts(const std::optional<DailyResult>& result) {
        return result && result->solved && result->onTheDay;
    }
};

}  // namespace Tolvar::Daily
