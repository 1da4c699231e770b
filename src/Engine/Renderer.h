#pragma once
// Base of world renderers: draw order is sorting layer, then order in layer, then hierarchy
// order. A SortingGroup on an ancestor overrides the layer and order of everything below it.

#include <string>

#include "Engine/Component.h"

namespace Engine {

class DrawListBuilder;

class Renderer : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Adds what it shows this frame to the frame's draw list (nothing when nothing shows).
    virtual void AddDrawCommands(DrawListBuilder& list) const { (void)list; }
};

}  // namespace Engine
