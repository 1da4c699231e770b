/*
 * Works out which days the daily offers and what each one holds. FromClock yields a today inside
 * the valid range, from which Calendar and Streak count back; the puzzle of a day comes from its
 * stored win if there is one, so a won day is not generated again.
 */
#include "Daily/DailyDays.h"

#include <algorithm>
#include <cstdint>

#include "Daily/DailyClock.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyStreakStore.h"

namespace Tolvar::Daily {

namespace {
constexpr std::int64_t kDay = 86400;
}

DailyDays::Today DailyDays::FromClock(const DailyClock& clock) {
    // Bounded before it becomes a date: any reading past the range is the range's end.
    const std::int64_t first = DailyDate::First().DayNumber() * kDay;
    // The last second of the last day, so that whole day still counts as in range.
    const std::int64_t last = DailyDate::Last().DayNumber() * kDay + (kDay - 1);
    const std::int64_t seconds = clock.UtcSeconds();
    Today today;
    today.outOfRange = seconds < first || seconds > last;
    today.date = DailyDate::FromUnixSeconds(std::clamp(seconds, first, last));
    return today;
}

std::string DailyDays::OutOfRangeMessage(const Today& today) {
    if (!today.outOfRange) return {};
    return "The device's date has no daily puzzle; showing " + today.date.Text() + "'s";
}

std::vector<DailyDate> DailyDays::Calendar(DailyDate today) {
    // Early on the list is shorter than 30: on 2027-01-10 it runs from 1 to 10 January.
    const std::int64_t first =
        std::max(DailyDate::First().DayNumber(), today.DayNumber() - (CalendarDays - 1));
    std::vector<DailyDate> days;
    for (std::int64_t day = first; day <= today.DayNumber(); ++day) {
        days.push_back(DailyDate::FromDayNumber(day));
    }
    return days;
}

std::optional<DailyPuzzle::Day> DailyDays::StoredPuzzleOf(DailyDate date) {
    const DailyResultStore::Stored stored = DailyResultStore::Read(date.Text());
    if (!stored.result || !stored.result->solved) return std::nullopt;
    DailyPuzzle::Day day;
    day.date = date;
    day.line = stored.result->line;
    day.fewest = stored.result->fewest;
    day.version = stored.result->version;
    // Computed from the stored line, so the hash always matches the level returned.
    day.hash = DailyPuzzle::HashOf(day.line);
    return day;
}

DailyPuzzle::Day DailyDays::PuzzleOf(DailyDate date) {
    if (std::optional<DailyPuzzle::Day> stored = StoredPuzzleOf(date)) return *stored;
    return DailyPuzzle::ForDate(date);
}

int DailyDays::Streak(DailyDate today) {
    // The streak is counted in day numbers while results are kept under the date's text, so the
    // reader passed in converts between them.
    return DailyStreakStore::Streak(
        today.DayNumber(), DailyDate::First().DayNumber(), [](std::int64_t day) {
            return DailyResultStore::Read(DailyDate::FromDayNumber(day).Text()).result;
        });
}

}  // namespace Tolvar::Daily
