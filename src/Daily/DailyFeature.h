#pragma once
// The daily puzzle, joined to the game through its hooks: a "Daily" button on home opening the
// daily screen (its own scene), the events of an attempt (its start, each move and hint), the
// outside-level hook that plays it and pays for its win in one write, and the links that open a
// day ("#d=2027-01-03"). Install once at start-up, after the game's scenes are registered;
// installing again changes nothing.

namespace Tolvar::Daily {

class DailyFeature {
  public:
    static constexpr const char* ButtonName = "ButtonDaily";
    static constexpr const char* ButtonLabel = "Daily";
    // The field of a link that names a day: "#d=2027-01-03".
    static constexpr const char* LinkKey = "d";

    static void Install();
    static void Uninstall();
    // Opens the daily screen over home.
    static void Open();
};

}  // namespace Tolvar::Daily
