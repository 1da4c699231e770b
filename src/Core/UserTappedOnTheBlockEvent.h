#pragma once
// A block accepted a press while a tutorial is showing.

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class UserTappedOnTheBlockEvent : public ATolvEvent<> {
  public:
    UserTappedOnTheBlockEvent() = default;
};

}  // namespace Tolvar::Core
