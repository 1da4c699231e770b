#pragma once
// 2D ray casts against BoxCollider2D.

#include <vector>

#include "Engine/BoxCollider2D.h"
#include "Engine/Math.h"

namespace Engine {

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    // The collider whose boundary the ray meets first within `distance`, on a layer of
    // `layerMask`, and the point where it meets it. A box that contains the origin is met at
    // distance 0 (point = origin). Ties go to the collider created first.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0);
    // Colliders under a world point, topmost (highest z... created last) first.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 point, int layerMask = ~0);
};

}  // namespace Engine
