/*
 * Turns a date text into JSON for the page by parsing it, generating that day's puzzle and copying
 * its fields out.
 */
#include "App/WebDailyProbe.h"

#include <emscripten.h>

#include <optional>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"
#include "Engine/Json.h"

namespace Lumora {

std::string WebDailyProbe::Day(const std::string& date) {
    Engine::Json out = Engine::Json::object();
    const std::optional<Tolvar::Daily::DailyDate> parsed = Tolvar::Daily::DailyDate::FromText(date);
    // A rejected text returns before any puzzle is generated, so the result holds "error" alone.
    if (!parsed) {
        out["error"] = "not a date";
        return out.dump();
    }
    const Tolvar::Daily::DailyPuzzle::Day day = Tolvar::Daily::DailyPuzzle::ForDate(*parsed);
    out["date"] = day.date.Text();
    out["line"] = day.line;
    out["fewest"] = day.fewest;
    out["version"] = day.version;
    out["hash"] = day.hash;
    return out.dump();
}

}  // namespace Lumora

extern "C" {

// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* lumora_daily(const char* date) {
    // Static, because a pointer into a local string would dangle on return.
    static std::string text;
    text = Lumora::WebDailyProbe::Day(date != nullptr ? date : "");
    return text.c_str();
}
}
