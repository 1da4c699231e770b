#pragma once
// The daily puzzle of a date as the browser build generates it, for the browser's tests and
// benchmark, through the page's exported function lumora_daily("YYYY-MM-DD"): JSON with the
// date used, the catalogue line, the fewest taps, the generator version and the hash, or
// {"error": ...} for a text that is no date. Reading only: nothing in the game changes.

#include <string>

namespace Lumora {

class WebDailyProbe {
  public:
    static std::string Day(const std::string& date);
};

}  // namespace Lumora
