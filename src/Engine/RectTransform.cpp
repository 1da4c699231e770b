/*
 * Turns anchors, pivots and scales into rectangles, in two steps that both climb the parents.
 * LocalRect gives a rectangle in the parent's reference units, and Frame places it on screen in
 * pixels with y up, using the parent's frame; ScreenRect then flips y. While a LayoutPass is alive
 * both steps share a memo, so each rectangle is worked out once.
 */
#include "Engine/RectTransform.h"

#include <cmath>
#include <unordered_map>

#include "Engine/App.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"

namespace Engine {

namespace {

// A rectangle on screen in pixels with y up, and how many pixels one reference unit of the
// space inside it takes (parent scales times its own).
struct ScreenFrame {
    Rect rect;
    Vec2 scale;
};

// What a layout pass has worked out so far (null outside one).
struct LayoutMemo {
    std::unordered_map<const RectTransform*, ScreenFrame> frames;
    std::unordered_map<const RectTransform*, Rect> locals;
};
// A stored result holds until the outermost pass ends, so an anchor or position changed during the
// pass is not seen by rectangles already worked out.
LayoutMemo* memo = nullptr;
int passes = 0;  // layout passes alive, nested ones included

Int2 Screen() {
    App* app = App::Current();
    return app != nullptr ? app->ScreenSize() : Int2{540, 960};
}

const Canvas* CanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled() ? canvas : nullptr;
}

// A canvas with no canvas above it: its rectangle is the whole screen.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* canvas = CanvasOn(object);
    if (canvas == nullptr) return nullptr;
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (CanvasOn(*p) != nullptr) return nullptr;
    }
    return canvas;
}

// Nested canvases are passed over: only the root canvas sets the scale. With no enabled canvas on
// the way up, one unit is one pixel.
float ScaleAbove(const GameObject& object) {
    for (const GameObject* p = &object; p != nullptr; p = p->Parent()) {
        if (const Canvas* canvas = CanvasOn(*p)) {
            if (RootCanvasOf(*p) != nullptr) return canvas->ScaleFactor();
        }
    }
    return 1;
}

const RectTransform* ParentRect(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

ScreenFrame WorkOutFrame(const RectTransform& rt);

ScreenFrame Frame(const RectTransform& rt) {
    if (memo == nullptr) return WorkOutFrame(rt);
    if (auto found = memo->frames.find(&rt); found != memo->frames.end()) return found->second;
    // Working out a frame asks Frame for the parent's, so the whole chain enters the memo and
    // siblings find their parent ready.
    const ScreenFrame frame = WorkOutFrame(rt);
    memo->frames.emplace(&rt, frame);
    return frame;
}

ScreenFrame WorkOutFrame(const RectTransform& rt) {
    const GameObject& object = rt.gameObject();
    const Int2 screen = Screen();
    const Rect whole{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    if (const Canvas* canvas = RootCanvasOf(object)) {
        const float s = canvas->ScaleFactor();
        return {whole, {s, s}};
    }
    ScreenFrame parent;
    if (const RectTransform* prt = ParentRect(object)) {
        parent = Frame(*prt);
    } else {
        // Without a RectTransform on the direct parent, the whole screen stands in as the parent.
        const float s = ScaleAbove(object);
        parent = {whole, {s, s}};
    }
    const Rect local = rt.LocalRect();
    // Scaling happens about the pivot, so the pivot is placed first and the corner measured back
    // from it. With a parent at (0, 0) and scale 2, a local rectangle {10, 10, 380, 180} with a
    // centred pivot has it at (200, 100), on screen (400, 200). An own scale of 0.5 makes the
    // total 1, giving {210, 110, 380, 180}.
    const Vec2 pivotInParent{local.x + local.w * rt.pivot.x, local.y + local.h * rt.pivot.y};
    const Vec2 pivotOnScreen{parent.rect.x + pivotInParent.x * parent.scale.x,
                             parent.rect.y + pivotInParent.y * parent.scale.y};
    const Vec3 own = object.transform().LocalScale();
    const Vec2 scale{parent.scale.x * own.x, parent.scale.y * own.y};
    Rect r{pivotOnScreen.x - local.w * rt.pivot.x * scale.x,
           pivotOnScreen.y - local.h * rt.pivot.y * scale.y, local.w * scale.x, local.h * scale.y};
    // A negative scale gives a negative size; the corner moves so that width and height are
    // positive, as {50, -100} becomes {-50, 100} in x and w.
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return {r, scale};
}

}  // namespace

RectTransform::LayoutPass::LayoutPass() {
    if (passes++ == 0) memo = new LayoutMemo();
}

RectTransform::LayoutPass::~LayoutPass() {
    // Only the outermost pass frees the memo; an inner one ending early leaves it for the passes
    // around it.
    if (--passes > 0) return;
    delete memo;
    memo = nullptr;
}

Rect RectTransform::LocalRect() const {
    if (memo != nullptr) {
        if (auto found = memo->locals.find(this); found != memo->locals.end()) return found->second;
        const Rect local = WorkOutLocalRect();
        memo->locals.emplace(this, local);
        return local;
    }
    return WorkOutLocalRect();
}

Rect RectTransform::WorkOutLocalRect() const {
    const GameObject& object = gameObject();
    const Int2 screen = Screen();
    if (const Canvas* canvas = RootCanvasOf(object)) {
        const float s = canvas->ScaleFactor();
        // A root canvas measures the screen in reference units: 1080 by 1920 pixels at factor 2 is
        // 540 by 960.
        return {0, 0, static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s};
    }
    Vec2 parentSize;
    if (const RectTransform* prt = ParentRect(object)) {
        parentSize = prt->Size();
    } else {
        const float s = ScaleAbove(object);
        parentSize = {static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s};
    }
    // sizeDelta is added to the span between the anchors. In a 400 by 200 parent, anchors (0, 0)
    // and (1, 1) with sizeDelta (-20, -20), a centred pivot and no offset give a size of 380 by
    // 180 around (200, 100), so {10, 10, 380, 180}. Where the anchors coincide, sizeDelta is the
    // size itself.
    const Vec2 lo{parentSize.x * anchorMin.x, parentSize.y * anchorMin.y};
    const Vec2 hi{parentSize.x * anchorMax.x, parentSize.y * anchorMax.y};
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = Frame(*this).rect;
    const float height = static_cast<float>(Screen().y);
    // From y up to y down, measured to the top edge: on a screen 960 high, y 100 with height 50
    // becomes 810.
    return {r.x, height - (r.y + r.h), r.w, r.h};
}

Vec2 RectTransform::Size() const {
    const Rect r = LocalRect();
    return {r.w, r.h};
}

}  // namespace Engine
