/*
 * Keeps a process-wide record of the daily in play and turns it into a result. Choose and Clear
 * set the day and go through Restart, so no count carries over from the previous puzzle; moves and
 * hints then add up until Won reads them without changing them.
 */
#include "Daily/DailyAttempt.h"

#include <algorithm>
#include <cmath>

#include "Engine/ProcessState.h"
#include "Stars/StarRule.h"

namespace Tolvar::Daily {

DailyAttempt& DailyAttempt::Current() {
    return Engine::ProcessState::Get<DailyAttempt>();
}

void DailyAttempt::Choose(const DailyPuzzle::Day& chosen, bool isToday) {
    day = chosen;
    onTheDay = isToday;
    Restart();
}

void DailyAttempt::Clear() {
    day.reset();
    onTheDay = false;
    Restart();
}

void DailyAttempt::Restart() {
    taps = 0;
    usedHint = false;
    firstMoveAt.reset();
}

void DailyAttempt::CountMove(double gameTime) {
    if (!firstMoveAt) firstMoveAt = gameTime;
    ++taps;
}

DailyResult DailyAttempt::Won(double gameTime, bool usedRevive) const {
    DailyResult result;
    result.solved = true;
    result.taps = taps;
    const double played = firstMoveAt ? gameTime - *firstMoveAt : 0.0;
    // A win with no counted move takes 0 seconds, 12.5 s played rounds to 13, and a negative span
    // is held at 0.
    result.seconds = static_cast<int>(std::lround(std::max(0.0, played)));
    Stars::StarRule::Win win;
    win.taps = taps;
    if (day && day->fewest > 0) win.fewestTaps = day->fewest;
    win.usedHint = usedHint;
    win.usedRevive = usedRevive;
    result.stars = Stars::StarRule::StarsFor(win);
    result.onTheDay = onTheDay;
    if (day) {
        result.version = day->version;
        result.fewest = day->fewest;
        result.line = day->line;
    }
    return result;
}

}  // namespace Tolvar::Daily
