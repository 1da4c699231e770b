#pragma once
// A level attempt ended, won or lost.

#include "Core/ATolvEvent.h"
#include "Data/LevelResult.h"

namespace Tolvar::Core {

class LevelEndEvent : public ATolvEvent<Data::LevelResult> {
  public:
    LevelEndEvent() = default;
};

}  // namespace Tolvar::Core
