#pragma once
#include "Engine/Component.h"

namespace Engine {

class RectTransform;

// Scrolls its content vertically by dragging (mouse or finger) and by the mouse wheel; its own
// rectangle is the viewport (children are clipped to it when drawn). A press that a child does
// not take starts the drag, so list entries that act on OnPointerClick still let it scroll.
class ScrollRect : public Component {
  public:
    RectTransform* content = nullptr;
    bool vertical = true;
    // Reference pixels (of the content's space) one wheel notch scrolls.
    float scrollSensitivity = 120;

    // 1 = top, 0 = bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    bool OnPointerDown(const PointerEventData& data) override;
    bool OnScroll(const PointerEventData& data) override;

  protected:
    void Update() override;

  private:
    // Moves the content so that its top stands `pixels` further above the viewport's top,
    // within its ends.
    void ScrollBy(float pixels);

    bool dragging_ = false;
    int pointerId_ = -1;
    float lastY_ = 0;
};

}  // namespace Engine
