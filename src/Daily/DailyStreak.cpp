#include "Daily/DailyStreak.h"

namespace Tolvar::Daily {

int DailyStreak::Count(std::int64_t today, std::int64_t firstDay,
                       const std::function<std::optional<DailyResult>(std::int64_t)>& resultOf) {
    std::int64_t day = today;
    // Today still open does not break the streak that ended yesterday.
    if (day >= firstDay && !Counts(resultOf(day))) --day;
    int streak = 0;
    while (day >= firstDay && Counts(resultOf(day))) {
        ++streak;
        --day;
    }
    return streak;
}

}  // namespace Tolvar::Daily
