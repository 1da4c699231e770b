#pragma once
// The win popup opens: its panel, where features show what the win earned them.

#include "Core/ATolvEvent.h"

namespace Engine {
class GameObject;
}

namespace Tolvar::Core {

class WinPopupOpenedEvent : public ATolvEvent<Engine::GameObject*> {
  public:
    WinPopupOpenedEvent() = default;
};

}  // namespace Tolvar::Core
