#pragma once
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class DrawListBuilder;

// Base of drawn UI elements. raycastTarget elements catch presses.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Adds what it shows this frame to the frame's draw list (nothing when nothing shows).
    virtual void AddDrawCommands(DrawListBuilder& list) const { (void)list; }
};

}  // namespace Engine
