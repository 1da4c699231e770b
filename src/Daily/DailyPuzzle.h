#pragma once
// The day's level, generated from the date alone. A seed made from the day number and the
// generator version feeds the game's own integer random generator; boards are drawn one after
// another from it until one falls inside the daily band (DailyBand). Nothing else goes in (no
// clock, no locale, no floating point, no library distribution), so a date gives the same level
// on every machine and in the browser. Any change to what a date gives needs a new
// GeneratorVersion and golden file (tests/Daily); a daily already played keeps its level through
// the line stored with its result. That includes the rule model's solver: how many positions it
// explores before a win (the search's budget) and which shortest win it returns (the measure's
// features) both decide which board is admitted, so the golden test also guards its order.

#include <cstdint>
#include <string>

#include "Daily/DailyDate.h"

namespace Tolvar::Daily {

class DailyPuzzle {
  public:
    static constexpr int GeneratorVersion = 1;

    struct Day {
        DailyDate date;
        // The level's catalogue line as in assets/lumora_levels.txt, with id 0 (so the line on
        // its own is a valid catalogue); empty when the version is not one this build knows
        // (see DailySearch::Result for the one other case).
        std::string line;
        int fewest = 0;  // the fewest taps of a win, as the solver proved it
        int version = 0;
        std::string hash;  // HashOf(line)
        int attempts = 0;  // boards drawn until one was admitted (for the benchmark and tests)
    };

    // The puzzle of `date`, clamped to DailyDate::First()..Last() first (Day::date is the day
    // actually used). All at once: DailySearch spreads the same search over frames.
    static Day ForDate(DailyDate date, int version = GeneratorVersion);
    static bool Knows(int version) { return version == 1; }

    // 64-bit FNV-1a of the text, as 16 lowercase hex digits.
    static std::string HashOf(const std::string& text);

    // The seed of the n-th board drawn for a day (exposed for tests of its spread).
    static uint64_t AttemptSeed(DailyDate date, int version, int attempt);
};

}  // namespace Tolvar::Daily
