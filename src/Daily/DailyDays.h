#pragma once
// The daily's days as the player sees them: today from the clock (a clock outside the days that
// have a puzzle shows the nearest one, and says so), the calendar of the last 30 days, each day's
// puzzle (a played day keeps the level it was won with) and the streak.

#include <optional>
#include <string>
#include <vector>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"

namespace Tolvar::Daily {

class DailyClock;

class DailyDays {
  public:
    static constexpr int CalendarDays = 30;

    struct Today {
        DailyDate date;
        bool outOfRange = false;  // the clock read a day without a puzzle; `date` is the nearest
    };
    static Today FromClock(const DailyClock& clock);
    // Shown while the clock is out of range.
    static std::string OutOfRangeMessage(const Today& today);

    // The calendar's days, oldest first, ending at `today`; none before the first daily.
    static std::vector<DailyDate> Calendar(DailyDate today);
    // The level of `date`: the one stored with its result when it was won, else the generator's.
    static DailyPuzzle::Day PuzzleOf(DailyDate date);
    // The level stored with `date`'s result; none when the day was not won.
    static std::optional<DailyPuzzle::Day> StoredPuzzleOf(DailyDate date);
    static int Streak(DailyDate today);
};

}  // namespace Tolvar::Daily
