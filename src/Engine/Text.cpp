#include "Engine/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/DrawListBuilder.h"
#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"

namespace Engine {

void Text::AddDrawCommands(DrawListBuilder& list) const {
    if (text.empty()) return;
    const RectTransform* rt = list.UiRect();
    if (rt == nullptr) return;
    Color tint = color;
    tint.a *= list.Alpha();
    if (tint.a <= 0) return;
    const Rect rect = rt->ScreenRect();
    const Vec2 layoutSize = rt->Size();
    // The font scales with the rectangle, so a growing popup grows its text too.
    const float scale = layoutSize.x > 0.5f ? rect.w / layoutSize.x : list.CanvasScale();
    if (scale <= 0) return;
    DrawCommand& c = list.Add(*this, DrawKind::Text);
    c.name = text;
    c.color = tint;
    c.rect = rect;
    c.fontPixels = fontSize * scale;
    c.restFontPixels = fontSize * list.CanvasScale();
    c.bold = bold;
    c.align = alignment == Align::Left    ? DrawAlign::Left
              : alignment == Align::Right ? DrawAlign::Right
                                          : DrawAlign::Center;
    c.shadow = shadow;
    // A fitted text may stand out of its rectangle a little (line height, shadow).
    const float spare = 2.0f + std::ceil(0.15f * std::max(rect.h, 0.0f));
    c.bounds = IntRect::Covering(rect.x - spare, rect.y - spare, rect.x + rect.w + spare,
                                 rect.y + rect.h + spare);
}

}  // namespace Engine
