/*
 * Turns an Image into one draw command in screen pixels. An image that would show nothing returns
 * before list.Add, so no empty command enters the list. The rest copies the look and derives pivot
 * and bounds from the screen rectangle.
 */
#include "Engine/Image.h"

#include "Engine/DrawListBuilder.h"
#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"
#include "Engine/Transform.h"

namespace Engine {

namespace {
DrawFill ToDrawFill(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Horizontal:
            return DrawFill::Horizontal;
        case Image::FillMethod::Vertical:
            return DrawFill::Vertical;
        case Image::FillMethod::Radial360:
            return DrawFill::Radial360;
        case Image::FillMethod::None:
            break;
    }
    return DrawFill::None;
}
}  // namespace

void Image::AddDrawCommands(DrawListBuilder& list) const {
    const RectTransform* rt = list.UiRect();
    if (rt == nullptr) return;
    Color tint = color;
    tint.a *= list.Alpha();
    if (tint.a <= 0) return;
    const float fill = Clamp01(fillAmount);
    // Amount 0 hides the image only when a fill method is set.
    if (fillMethod != FillMethod::None && fill <= 0) return;
    const Rect rect = rt->ScreenRect();
    if (rect.w < 0.5f || rect.h < 0.5f) return;
    DrawCommand& c = list.Add(*this, DrawKind::Image);
    c.name = sprite.Name();
    c.color = tint;
    c.additive = additive;
    c.rect = rect;
    const Vec2 layout = rt->Size();
    c.restSize = {layout.x * list.CanvasScale(), layout.y * list.CanvasScale()};
    c.degrees = -transform().RotationZ();
    // Screen y grows downward but pivot.y counts from the bottom, hence 1 - pivot.y: rect.y 100,
    // height 50 and pivot.y 0.2 give 140.
    c.pivot = {rect.x + rt->pivot.x * rect.w, rect.y + (1 - rt->pivot.y) * rect.h};
    c.fill = ToDrawFill(fillMethod);
    c.fillOrigin = fillOrigin;
    c.fillAmount = fill;
    c.preserveAspect = preserveAspect;
    // The centre is first turned about the pivot, then the box is taken around it.
    c.bounds = DrawListBuilder::TurnedBounds(
        DrawListBuilder::Turn(rect.Center(), c.pivot, c.degrees), {rect.w, rect.h}, c.degrees);
}

}  // namespace Engine
