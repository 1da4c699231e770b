/*
 * Builds the text and the link for sharing a day's result, from the values passed in alone.
 */
#include "Daily/DailyShareText.h"

#include <algorithm>
#include <cstdio>

#include "Share/LevelLink.h"

namespace Tolvar::Daily {

namespace {
// The bytes are UTF-8; the space after \xB7 also ends the hex escape.
constexpr const char* kDot = " \xC2\xB7 ";  // a middle dot between spaces

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

std::string DailyShareText::Duration(int seconds) {
    // A negative time is shown as 0:00.
    seconds = std::max(0, seconds);
    char text[32];
    if (seconds >= 3600) {
        // Hours appear only from 3600 seconds on: 3725 gives 1:02:05, while 65 gives 1:05.
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    }
    return text;
}

std::string DailyShareText::For(const std::string& day, const DailyResult& result, int streak) {
    return "Lumora daily " + day + kDot + Counted(result.stars, "star", "stars") + kDot +
           Counted(result.taps, "tap", "taps") + kDot + Duration(result.seconds) + kDot +
           "streak " + std::to_string(streak);
}

std::string DailyShareText::LinkFor(const std::string& day) {
    // The day travels in the fragment, after "#d=".
    return Share::LevelLink::PageAddress() + "#d=" + day;
}

}  // namespace Tolvar::Daily
