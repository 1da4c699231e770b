#pragma once
// The level list is about to add the entry of a level id to its grid (the content object):
// a feature may add a row of its own before it (a heading).

#include "Core/ATolvEvent.h"

namespace Engine {
class GameObject;
}

namespace Tolvar::Core {

class LevelListEntryAddingEvent : public ATolvEvent<Engine::GameObject*, int> {
  public:
    LevelListEntryAddingEvent() = default;
};

}  // namespace Tolvar::Core
