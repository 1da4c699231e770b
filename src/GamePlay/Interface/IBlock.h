#pragma once
// Hooks through which a block's base tells the kinds that care about a turn or about the final
// shrink. Every hook has an empty default, so a kind overrides only what it needs.

#include "Data/DirectionType.h"

namespace Tolvar::Controller {

class IBlock {
  public:
    virtual ~IBlock() = default;
    // A laser source starts to turn.
    virtual void OnBeforeRotate() {}
    // A block finished a turn; the argument is its new facing.
    virtual void OnRotateComplete(Data::DirectionType /*currentDirection*/) {}
    // A block starts to shrink away.
    virtual void DisableBeforeWin() {}
};

}  // namespace Tolvar::Controller
