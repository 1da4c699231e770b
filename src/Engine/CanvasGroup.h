#pragma once
#include "Engine/Component.h"

namespace Engine {

// Multiplies the opacity of everything below it; can make it ignore presses.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Engine
