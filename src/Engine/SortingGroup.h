#pragma once
#include <string>

#include "Engine/Component.h"

namespace Engine {

// Draws this object's renderers and its children's as one group on its own sorting layer.
class SortingGroup : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace Engine
