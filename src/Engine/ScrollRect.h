#pragma once
#include "Engine/Component.h"

namespace Engine {

class RectTransform;

// Scrolls its content vertically by dragging; its own rectangle is the viewport (children are
// clipped to it when drawn).
class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    bool vertical = true;

    // 1 = top, 0 = bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    bool OnPointerDown(const PointerEventData& data) override;

protected:
    void Update() override;

private:
    bool dragging_ = false;
    int pointerId_ = -1;
    float lastY_ = 0;
};

}  // namespace Engine
