#pragma once
// The text a player shares of a won daily: the day, stars, taps, time and streak, nothing of the
// level itself ("Lumora daily 2027-01-03 · 3 stars · 7 taps · 1:12 · streak 5"), and the link
// that opens that day's puzzle (the game's page with "#d=2027-01-03": in the browser the page's own
// address, elsewhere the published site's, which `lumora --open` takes back too).

#include <string>

#include "Daily/DailyResult.h"

namespace Tolvar::Daily {

class DailyShareText {
  public:
    // `day` is the date's text.
    static std::string For(const std::string& day, const DailyResult& result, int streak);
    static std::string LinkFor(const std::string& day);
    // "1:12", "12:05", "1:02:03".
    static std::string Duration(int seconds);
};

}  // namespace Tolvar::Daily
