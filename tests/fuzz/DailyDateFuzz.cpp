// libFuzzer target: a date as any text (a command line's --date, a link's day), and a clock's
// reading as any 64-bit number. Besides not crashing: a text that parses writes back as itself,
// and every clock reading clamps to a valid day whose text parses back to it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Daily/DailyDate.h"

using Tolvar::Daily::DailyDate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<DailyDate> date = DailyDate::FromText(text)) {
        if (date->Text() != text) std::abort();
        if (date->InRange() != (date->Clamp() == *date)) std::abort();
    }
    if (size >= sizeof(int64_t)) {
        int64_t seconds = 0;
        std::memcpy(&seconds, data, sizeof(seconds));
        const DailyDate day = DailyDate::FromUnixSeconds(seconds).Clamp();
        if (!day.InRange()) std::abort();
        const std::optional<DailyDate> back = DailyDate::FromText(day.Text());
        if (!back || *back != day) std::abort();
    }
    return 0;
}
