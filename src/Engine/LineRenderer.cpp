/*
 * Turns a world-space polyline into one line command. The points go into the draw list's shared
 * array and the command keeps only their range. Widths and texture length are scaled to pixels by
 * the world view.
 */
#include "Engine/LineRenderer.h"

#include <algorithm>

#include "Engine/DrawListBuilder.h"

namespace Engine {

void LineRenderer::AddDrawCommands(DrawListBuilder& list) const {
    if (positions_.size() < 2 || color.a <= 0) return;
    float total = 0;
    for (std::size_t i = 1; i < positions_.size(); ++i)
        total += (positions_[i].XY() - positions_[i - 1].XY()).Length();
    // Points that all coincide in x and y draw nothing; the length also serves as texture length
    // when none is set.
    if (total <= 0) return;
    const DrawListBuilder::View& view = list.WorldView();
    DrawList& out = list.List();
    DrawCommand& c = list.Add(*this, DrawKind::Line);
    c.name = mainTexture.Name();
    c.color = color;
    c.additive = additive;
    c.startWidth = startWidth * view.pixelsPerUnit;
    c.endWidth = endWidth * view.pixelsPerUnit;
    c.textureLength = (textureLength > 0 ? textureLength : total) * view.pixelsPerUnit;
    // Must be read before the loop appends this line's points.
    c.first = static_cast<std::uint32_t>(out.points.size());
    c.count = static_cast<std::uint32_t>(positions_.size());
    float left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const Vec2 p = view.ToScreen(positions_[i]);
        out.points.push_back(p);
        left = i == 0 ? p.x : std::min(left, p.x);
        right = i == 0 ? p.x : std::max(right, p.x);
        top = i == 0 ? p.y : std::min(top, p.y);
        bottom = i == 0 ? p.y : std::max(bottom, p.y);
    }
    // Half the wider end plus one pixel of margin: widths 6 and 10 give 6.
    const float half = std::max(std::abs(c.startWidth), std::abs(c.endWidth)) * 0.5f + 1.0f;
    c.bounds = IntRect::Covering(left - half, top - half, right + half, bottom + half);
}

}  // namespace Engine
