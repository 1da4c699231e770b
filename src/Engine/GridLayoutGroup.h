#pragma once
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

// Lays its active children out in rows of `constraintCount` columns, top to bottom, and sizes
// its own RectTransform to fit them (height).
class GridLayoutGroup : public Component {
  public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    int constraintCount = 4;
    float paddingTop = 0;
    float paddingLeft = 0;

    void Layout();

  protected:
    void LateUpdate() override { Layout(); }
};

}  // namespace Engine
