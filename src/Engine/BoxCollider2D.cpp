/*
 * Works out a collider's world rectangle from its object's transform.
 */
#include "Engine/BoxCollider2D.h"

#include <cmath>

#include "Engine/GameObject.h"

namespace Engine {

Rect BoxCollider2D::WorldBounds() const {
    const Transform& t = transform();
    const Vec3 centre = t.TransformPoint({offset.x, offset.y, 0});
    const Vec3 scale = t.LossyScale();
    float w = std::fabs(size.x * scale.x);
    float h = std::fabs(size.y * scale.y);
    // 80 degrees rounds to 1 quarter and swaps the sides; -90 leaves a remainder of -1, hence the
    // test against 0.
    const long quarters = std::lround(t.RotationZ() / 90.0f);
    if (quarters % 2 != 0) std::swap(w, h);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace Engine
