#pragma once
// A hint pointed at a block during the attempt (paid or free).

#include "Core/ATolvEvent.h"

namespace Tolvar::Core {

class HintShownEvent : public ATolvEvent<> {
  public:
    HintShownEvent() = default;
};

}  // namespace Tolvar::Core
