#include "Engine/ScrollRect.h"

#include <algorithm>

#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/RectTransform.h"

namespace Engine {

namespace {

// Screen pixels per reference unit of the space the content is positioned in.
float PixelsPerUnitAround(const RectTransform& content) {
    const GameObject* parent = content.gameObject().Parent();
    if (parent != nullptr) {
        if (const RectTransform* prt = parent->GetComponent<RectTransform>()) {
            const float units = prt->Size().y;
            if (units > 0) return prt->ScreenRect().h / units;
        }
    }
    for (const GameObject* p = parent; p != nullptr; p = p->Parent()) {
        if (const Canvas* canvas = p->GetComponent<Canvas>()) return canvas->ScaleFactor();
    }
    return 1;
}

}  // namespace

// In screen pixels: how far the content's top is above the viewport's top, and how far it can go.
static bool Measure(const ScrollRect& scroll, float& offset, float& range) {
    const RectTransform* viewport = scroll.GetComponent<RectTransform>();
    if (viewport == nullptr || scroll.content == nullptr || !scroll.content->IsAlive())
        return false;
    const Rect view = viewport->ScreenRect();
    const Rect content = scroll.content->ScreenRect();
    offset = view.y - content.y;
    range = content.h - view.h;
    return true;
}

static void MoveContent(ScrollRect& scroll, float pixelsUp) {
    const float ppu = PixelsPerUnitAround(*scroll.content);
    if (ppu > 0) scroll.content->anchoredPosition.y += pixelsUp / ppu;
}

float ScrollRect::VerticalNormalizedPosition() const {
    float offset = 0;
    float range = 0;
    if (!Measure(*this, offset, range) || range <= 0) return 1;
    return Clamp01(1 - offset / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    float offset = 0;
    float range = 0;
    if (!Measure(*this, offset, range) || range <= 0) return;
    const float wanted = (1 - Clamp01(value)) * range;
    MoveContent(*this, wanted - offset);
}

bool ScrollRect::OnPointerDown(const PointerEventData& data) {
    if (!vertical || content == nullptr) return false;
    dragging_ = true;
    pointerId_ = data.pointerId;
    lastY_ = data.screenPosition.y;
    return true;
}

bool ScrollRect::OnScroll(const PointerEventData& data) {
    if (!vertical || content == nullptr || !content->IsAlive()) return false;
    // A turn away from the user shows what lies above, like a finger dragging down.
    ScrollBy(-data.scrollDelta.y * scrollSensitivity * PixelsPerUnitAround(*content));
    return true;
}

void ScrollRect::ScrollBy(float pixels) {
    float offset = 0;
    float range = 0;
    if (pixels == 0 || !Measure(*this, offset, range)) return;
    const float target = std::clamp(offset + pixels, 0.0f, std::max(0.0f, range));
    MoveContent(*this, target - offset);
}

void ScrollRect::Update() {
    if (!dragging_) return;
    Vec2 position;
    if (!Input::GetPointer(pointerId_, &position)) {
        dragging_ = false;
        return;
    }
    const float dy = position.y - lastY_;  // screen y grows downwards
    lastY_ = position.y;
    // The content follows the finger, within its ends.
    ScrollBy(-dy);
}

}  // namespace Engine
