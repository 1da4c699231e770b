#pragma once
// An axis-aligned box collider centred on its object (plus offset), scaled by the object's world
// scale; a rotation is rounded to the nearest quarter turn (a 90-degree turn swaps width and
// height). Its layer is its object's layer. A disabled collider, or one on an inactive object,
// is not hit by rays or presses.

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class BoxCollider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    Rect WorldBounds() const;
};

}  // namespace Engine
