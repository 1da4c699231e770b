#pragma once
// A win is about to be stored: the level id won and the batch that already holds its progress
// and reward. What a feature earns with the win joins the batch here, so it is stored in the
// same single write or not at all.

#include "Core/ATolvEvent.h"

namespace Engine {
class PrefsBatch;
}

namespace Tolvar::Core {

class LevelWinStoringEvent : public ATolvEvent<int, Engine::PrefsBatch&> {
  public:
    LevelWinStoringEvent() = default;
};

}  // namespace Tolvar::Core
