#pragma once
// The page's clock for the daily: Date.now() read as a double. The C library's clock in this
// browser build keeps seconds in 32 bits, which would wrap in 2038.

#include <cstdint>

#include "Daily/DailyClock.h"

namespace Lumora {

class WebClock : public Tolvar::Daily::DailyClock {
  public:
    std::int64_t UtcSeconds() const override;
};

}  // namespace Lumora
