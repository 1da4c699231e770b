#pragma once
// The daily played in the game's own scene: the chosen puzzle (DailyAttempt) built on the real
// board; its win pays coins like a level's and its result joins the win's single write.

#include <string>

#include "Daily/DailyDate.h"

namespace Tolvar::Daily {

class DailyPlay {
  public:
    // The gameplay HUD's title of a daily: "Daily" over the month and day ("Daily\nFeb 10"),
    // short enough for the room the HUD keeps for "Level 1".
    static std::string Title(const DailyDate& date);

    // Plays DailyAttempt::Current()'s puzzle in the game scene; leaving it (lost is not left: it
    // may be revived or retried) comes back to the daily screen. False, and nothing played, when
    // no daily is chosen or its line is not a level.
    static bool Start();
};

}  // namespace Tolvar::Daily
