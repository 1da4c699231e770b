#pragma once
// The level list has set up the entry of a level id (the entry's object, which carries its
// UILevelItem): a feature may add marks of its own to it.

#include "Core/ATolvEvent.h"

namespace Engine {
class GameObject;
}

namespace Tolvar::Core {

class LevelListEntryAddedEvent : public ATolvEvent<Engine::GameObject*, int> {
  public:
    LevelListEntryAddedEvent() = default;
};

}  // namespace Tolvar::Core
