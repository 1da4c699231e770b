#pragma once
#include "Engine/Graphic.h"
#include "Engine/Sprite.h"

namespace Engine {

// A sprite filling its RectTransform, or a plain colour when it has no sprite. With a fill
// method, only the part given by fillAmount (0..1) is drawn.
class Image : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 top, clockwise.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool additive = false;

    void AddDrawCommands(DrawListBuilder& list) const override;
};

}  // namespace Engine
