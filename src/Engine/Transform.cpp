/*
 * Converts points between an object's local space and the world by walking the parent chain one
 * level at a time. Going out, each level scales, rotates and translates; going in, the outermost
 * level is undone first. World values are worked out from the local ones on each call, and setting
 * a world position stores it converted into the parent's space.
 */
#include "Engine/Transform.h"

#include <cmath>
#include <numbers>

#include "Engine/GameObject.h"

namespace Engine {

namespace {

// Quarter turns are exact, so a turned block's corners stay on whole numbers.
void SinCosDegrees(float degrees, float& sine, float& cosine) {
    const float quarters = degrees / 90.0f;
    const float nearest = std::round(quarters);
    if (quarters == nearest) {
        // The second modulo brings negative turns into 0..3: -90 degrees is -1 quarter, so q is 3,
        // with sine -1 and cosine 0.
        const long q = ((static_cast<long>(nearest) % 4) + 4) % 4;
        static constexpr float kSin[4] = {0, 1, 0, -1};
        static constexpr float kCos[4] = {1, 0, -1, 0};
        sine = kSin[q];
        cosine = kCos[q];
        return;
    }
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    sine = static_cast<float>(std::sin(radians));
    cosine = static_cast<float>(std::cos(radians));
}

// Local to parent: scale, then rotate about z, then translate.
Vec3 LocalToParent(const Transform& t, Vec3 p) {
    const Vec3 s = t.LocalScale();
    float n = 0;
    float c = 1;
    SinCosDegrees(t.LocalRotationZ(), n, c);
    const float x = p.x * s.x;
    const float y = p.y * s.y;
    const Vec3 o = t.LocalPosition();
    return {o.x + x * c - y * n, o.y + x * n + y * c, o.z + p.z * s.z};
}

// Undoes LocalToParent in reverse order: offset, rotation, scale. With position (10, 0), 90
// degrees and scale 2, local (1, 0) lies at (10, 2) in the parent, and (10, 2) leads back to (1,
// 0).
Vec3 ParentToLocal(const Transform& t, Vec3 p) {
    const Vec3 s = t.LocalScale();
    const Vec3 o = t.LocalPosition();
    float n = 0;
    float c = 1;
    SinCosDegrees(t.LocalRotationZ(), n, c);
    const float dx = p.x - o.x;
    const float dy = p.y - o.y;
    const float x = dx * c + dy * n;
    const float y = -dx * n + dy * c;
    // A zero scale cannot be undone; that axis gives 0 instead of infinity or NaN.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(x, s.x), divide(y, s.y), divide(p.z - o.z, s.z)};
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    // The local position is already in the parent's space, so this object's own scale and rotation
    // take no part.
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::RotationZ() const {
    float total = 0;
    // The sum is not wrapped: 270 degrees under a parent at 180 gives 450.
    for (const Transform* t = this; t != nullptr; t = t->Parent()) total += t->localRotationZ_;
    return total;
}

Vec3 Transform::LossyScale() const {
    Vec3 total = localScale_;
    for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) {
        total = {total.x * t->localScale_.x, total.y * t->localScale_.y,
                 total.z * t->localScale_.z};
    }
    return total;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->Parent()) p = LocalToParent(*t, p);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = Parent();
    // Recursion reaches the root first, so each level gets a point already in its parent's space.
    const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return ParentToLocal(*this, inParent);
}

}  // namespace Engine
