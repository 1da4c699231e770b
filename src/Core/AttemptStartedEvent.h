#pragma once
// A level attempt has begun (a first play, a retry, the next level): the level id in play, its
// record chosen. Features that follow one attempt start afresh here.

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class AttemptStartedEvent : public ATolvEvent<int> {
  public:
    AttemptStartedEvent() = default;
};

}  // namespace Tolvar::Core
