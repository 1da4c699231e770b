#pragma once
// Orthographic camera: orthographicSize is half the visible height in world units.

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor{0.03f, 0.04f, 0.1f, 1};
    int depth = 0;

    // The camera of the object tagged "MainCamera", else the first active camera.
    static Camera* Main();
    float Aspect() const;  // screen width over height
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // Pixels per world unit at the current screen size.
    float PixelsPerUnit() const;
};

}  // namespace Engine
