#pragma once
#include "Engine/Math.h"
#include "Engine/Renderer.h"
#include "Engine/Sprite.h"

namespace Engine {

// Draws a sprite centred on its object, `size` world units large before the object's scale and
// rotation, multiplied by `color`.
class SpriteRenderer : public Renderer {
  public:
    Sprite sprite;
    Vec2 size{1, 1};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void AddDrawCommands(DrawListBuilder& list) const override;
};

}  // namespace Engine
