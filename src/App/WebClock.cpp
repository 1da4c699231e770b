#include "App/WebClock.h"

#include <emscripten/html5.h>

#include <cmath>

namespace Lumora {

std::int64_t WebClock::UtcSeconds() const {
    const double seconds = std::floor(emscripten_date_now() / 1000.0);
    // Past what a date can hold, a page's clock is simply out of the daily's range.
    constexpr double kLimit = 9.0e15;
    if (!(seconds > -kLimit)) return static_cast<std::int64_t>(-kLimit);
    if (!(seconds < kLimit)) return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(seconds);
}

}  // namespace Lumora
