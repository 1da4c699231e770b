#pragma once
// The player made a move in the attempt: a block accepted a tap and is about to turn (the board
// still stands as before the tap). Anything else the player does that counts as a move (an
// undo) raises it too.

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class MoveMadeEvent : public ATolvEvent<> {
  public:
    MoveMadeEvent() = default;
};

}  // namespace Tolvar::Core
