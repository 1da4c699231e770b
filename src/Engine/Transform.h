#pragma once
// Position, z rotation (degrees, counter-clockwise positive) and scale of a GameObject, relative
// to its parent. World values compose parent scale, then rotation, then translation.

#include <cstdint>

#include "Engine/Math.h"

namespace Engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner), stamp_(NextStamp()) {}

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    float LocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) {
        localRotationZ_ = degrees;
        Touch();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    // World space.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // A value from one process-wide rising counter, renewed whenever this transform's local
    // values or its parent change. The largest stamp along an object's parent chain therefore
    // changes whenever its world placement may have, which lets caches of world values (collider
    // bounds) stay valid without recomputing.
    std::uint64_t Stamp() const { return stamp_; }
    // Renews the stamp; for changes made behind the setters' back (a new parent).
    void Touch() { stamp_ = NextStamp(); }

  private:
    static std::uint64_t NextStamp() { return ++lastStamp_; }
    static inline std::uint64_t lastStamp_ = 0;

    GameObject& owner_;
    Vec3 localPosition_;
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_;
};

}  // namespace Engine
