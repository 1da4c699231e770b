#pragma once
// The daily played in the game's own scene: the chosen puzzle (DailyAttempt) built on the real
// board; its win pays coins like a level's and its result joins the win's single write.

#include <string>

namespace Tolvar::Daily {

class DailyPlay {
  public:
    // Plays DailyAttempt::Current()'s puzzle.
    static void Start();
    // Hands the shared text and link to the system (the share sheet, the clipboard); false when
    // it could not.
    static bool Share(const std::string& text, const std::string& link);
};

}  // namespace Tolvar::Daily
