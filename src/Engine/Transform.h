#pragma once
// Position, z rotation (degrees, counter-clockwise positive) and scale of a GameObject, relative
// to its parent. World values compose parent scale, then rotation, then translation.

#include "Engine/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float LocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World space.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    GameObject& owner_;
    Vec3 localPosition_;
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
