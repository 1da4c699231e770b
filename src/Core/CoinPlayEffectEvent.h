#pragma once
// A coin change to animate on the coin counters (the amount, negated).

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class CoinPlayEffectEvent : public ATolvEvent<int> {
  public:
    CoinPlayEffectEvent() = default;
};

}  // namespace Tolvar::Core
