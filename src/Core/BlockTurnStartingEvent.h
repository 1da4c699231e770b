#pragma once
// A block accepted a press and is about to turn: the board still stands as it was before this
// turn. Raised for every accepted press, tutorial or not; a turn made back by anything but a
// press raises nothing.

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class BlockTurnStartingEvent : public ATolvEvent<> {
  public:
    BlockTurnStartingEvent() = default;
};

}  // namespace Tolvar::Core
