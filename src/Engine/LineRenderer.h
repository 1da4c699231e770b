#pragma once
#include <vector>

#include "Engine/Math.h"
#include "Engine/Renderer.h"
#include "Engine/Sprite.h"

namespace Engine {

// A polyline in world space with a width and a texture stretched along each segment (repeated
// every `textureLength` world units), multiplied by `color`. Additive blending makes beams glow.
class LineRenderer : public Renderer {
  public:
    float startWidth = 1;
    float endWidth = 1;
    Color color = Color::White();
    Sprite mainTexture;
    float textureLength = 2;
    bool additive = true;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : count); }
    Vec3 GetPosition(int index) const { return positions_.at(index); }
    void SetPosition(int index, Vec3 p) { positions_.at(index) = p; }
    const std::vector<Vec3>& Positions() const { return positions_; }

    void AddDrawCommands(DrawListBuilder& list) const override;

  private:
    std::vector<Vec3> positions_;
};

}  // namespace Engine
