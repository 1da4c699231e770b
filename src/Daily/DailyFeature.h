#pragma once
// The daily puzzle, joined to the game through its hooks: a "Daily" button on home opening the
// daily screen (its own scene), and the events of an attempt (its start, each move and hint, the
// win's single write). Install once at start-up, after the game's scenes are registered;
// installing again changes nothing.

namespace Tolvar::Daily {

class DailyFeature {
  public:
    static constexpr const char* ButtonName = "ButtonDaily";
    static constexpr const char* ButtonLabel = "Daily";

    static void Install();
    static void Uninstall();
    // Opens the daily screen over home.
    static void Open();
};

}  // namespace Tolvar::Daily
