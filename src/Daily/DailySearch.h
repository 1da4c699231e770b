#pragma once
// The search for a day's puzzle, a board at a time, so a screen can spread it over frames
// instead of waiting for all of it in one (each board drawn is one bounded solve at most).
// Stepped to the end it gives exactly DailyPuzzle::ForDate's day.

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"

namespace Tolvar::Daily {

class DailySearch {
  public:
    // The date is clamped to the valid range, as ForDate does.
    explicit DailySearch(DailyDate date, int version = DailyPuzzle::GeneratorVersion);

    // Draws up to `boards` more boards; true once the day is decided.
    bool Step(int boards);
    bool Done() const { return done; }
    // The day once Done(): its level, or an empty line for an unknown version (or, never seen
    // over the checked years, no board admitted within the search's bound).
    const DailyPuzzle::Day& Result() const { return day; }

    // Boards drawn before a day gives up: far above the most any day of the golden years
    // needed (a few thousand), so only a runaway search ever stops here.
    static constexpr int MaxBoards = 100000;

  private:
    bool TryBoard(int attempt);

    DailyPuzzle::Day day;
    int next = 0;
    bool done = false;
};

}  // namespace Tolvar::Daily
