#pragma once
// Layout rectangle of a UI object, relative to its parent's rectangle (a Canvas root fills the
// screen). Units are canvas reference pixels, y up. The object's Transform scale and z rotation
// still apply around the pivot (popups grow from their centre).

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Rectangle in the parent's space (reference pixels, before scale).
    Rect LocalRect() const;
    // Rectangle on screen in pixels, origin top-left, y down, including the scale of this
    // object and its ancestors (rotation ignored).
    Rect ScreenRect() const;
    Vec2 Size() const;  // resolved width and height in reference pixels

  private:
    Rect WorkOutLocalRect() const;

  public:
    // While one lives, layout results are kept, so a walk over many nested rectangles (the
    // frame's draw list) works each one out once, not once for each rectangle below it. Nothing
    // may change a layout meanwhile.
    class LayoutPass {
      public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;
    };

    // Convenience for scene building.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace Engine
