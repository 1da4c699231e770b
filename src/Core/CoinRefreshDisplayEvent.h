#pragma once
// Coin counters should redraw their balance.

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class CoinRefreshDisplayEvent : public ATolvEvent<> {
  public:
    CoinRefreshDisplayEvent() = default;
};

}  // namespace Tolvar::Core
