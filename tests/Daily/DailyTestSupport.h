#pragma once
// What the daily's tests share: a clock that reads what the test sets, and a won day's result.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// Days relative to "today" (0), solved on the day ('d'), solved later ('l') or not solved; the
// first daily is 20 days before today. Counted from the results and from the stored run alike.
struct StreakCase {
    const char* name;
    std::map<int, char> days;
    int streak;
};

inline std::vector<StreakCase> StreakCases() {
    return {
        {"NothingPlayed", {}, 0},
        {"TodayOnly", {{0, 'd'}}, 1},
        {"FiveEndingToday", {{0, 'd'}, {-1, 'd'}, {-2, 'd'}, {-3, 'd'}, {-4, 'd'}}, 5},
        {"TodayNotYetPlayed", {{-1, 'd'}, {-2, 'd'}, {-3, 'd'}}, 3},
        {"AGapEndsIt", {{0, 'd'}, {-1, 'd'}, {-3, 'd'}, {-4, 'd'}}, 2},
        {"AGapOfTwoDaysBeforeToday", {{-2, 'd'}, {-3, 'd'}}, 0},
        {"ALatePlayFillsNoGap", {{0, 'd'}, {-1, 'l'}, {-2, 'd'}}, 1},
        {"TodayPlayedLateIsStillToday", {{0, 'l'}, {-1, 'd'}}, 1},
        {"ARunOfLatePlaysIsNone", {{0, 'l'}, {-1, 'l'}, {-2, 'l'}}, 0},
        {"ALatePlayAfterTheRunKeepsIt", {{0, 'd'}, {-1, 'd'}, {-5, 'l'}}, 2},
        {"StopsAtTheFirstDaily", {{-18, 'd'}, {-19, 'd'}, {-20, 'd'}, {-21, 'd'}, {-22, 'd'}}, 0},
    };
}

}  // namespace Tolvar::Daily::Testing
