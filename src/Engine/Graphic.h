#pragma once
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

// Base of drawn UI elements. raycastTarget elements catch presses.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace Engine
