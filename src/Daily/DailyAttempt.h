#pragma once
// The daily being played: which day's puzzle (fixed when it starts, so a day that rolls over
// during play still finishes the started day's), whether it was started as that day's own, and
// what the attempt has done for its result: the taps, a hint, the time from the first tap.
// One at a time, kept for the process.

#include <optional>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"
#include "Daily/DailyResult.h"

namespace Tolvar::Daily {

class DailyAttempt {
  public:
    static DailyAttempt& Current();

    // `day` is played next; `onTheDay`: it is today's puzzle.
    void Choose(const DailyPuzzle::Day& day, bool onTheDay);
    // No daily in play any more (the player went elsewhere).
    void Clear();
    bool Active() const { return day.has_value(); }
    const DailyPuzzle::Day& Day() const { return *day; }
    bool OnTheDay() const { return onTheDay; }

    // A new try of the chosen puzzle starts (the first, or a retry).
    void Restart();
    void CountMove(double gameTime);
    void CountHint() { usedHint = true; }
    // The result of a win at `gameTime`.
    DailyResult Won(double gameTime, bool usedRevive) const;

    int Taps() const { return taps; }

  private:
    std::optional<DailyPuzzle::Day> day;
    bool onTheDay = false;
    int taps = 0;
    bool usedHint = false;
    std::optional<double> firstMoveAt;
};

}  // namespace Tolvar::Daily
