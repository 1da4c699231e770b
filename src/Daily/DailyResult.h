#pragma once
// What is stored of one day's daily puzzle once it is won: how it went, and the puzzle itself
// (its catalogue line and the generator version that made it), so that a replay plays the very
// level won even after the generator changed.

#include <string>

namespace Tolvar::Daily {

struct DailyResult {
    bool solved = false;
    int taps = 0;
    int seconds = 0;  // from the first tap to the win
    int stars = 0;    // 1 to 3 once solved
    // Won as the day's own puzzle (started on that UTC day): only such wins make a streak.
    bool onTheDay = false;
    int version = 0;   // the generator version of `line`
    int fewest = 0;    // the fewest taps of `line`, which its stars were measured against
    std::string line;  // the level, as a catalogue line
};

}  // namespace Tolvar::Daily
