#pragma once
// A screen-space UI root. Its RectTransform covers the screen; layout units are reference pixels
// of `referenceResolution`, scaled to the screen by matching width and height with
// `matchWidthOrHeight` (0 width, 1 height, in between a log blend). Canvases draw after the
// world, ordered by sorting layer and order; a nested Canvas with overrideSorting draws on its
// own layer.

#include <string>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Canvas : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // for nested canvases
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
};

}  // namespace Engine
