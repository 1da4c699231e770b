#pragma once
#include "Engine/Component.h"

namespace Engine {

// Marks a child of a GridLayoutGroup that takes a row of its own (a heading between groups of
// cells): it starts on a new row, spans every column and is `height` high; the cells after it
// start on the next row.
class GridFullRow : public Component {
  public:
    float height = 100;
};

}  // namespace Engine
