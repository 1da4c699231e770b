/*
 * Turns a sprite into one draw command, with its world size and scale converted to pixels by the
 * view. Nothing is added for an empty sprite, a fully transparent colour or a size under a quarter
 * pixel on either axis.
 */
#include "Engine/SpriteRenderer.h"

#include <cmath>

#include "Engine/DrawListBuilder.h"
#include "Engine/Transform.h"

namespace Engine {

void SpriteRenderer::AddDrawCommands(DrawListBuilder& list) const {
    if (!sprite.IsValid() || color.a <= 0) return;
    const DrawListBuilder::View& view = list.WorldView();
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    const Vec2 pixels{std::abs(size.x * scale.x) * view.pixelsPerUnit,
                      std::abs(size.y * scale.y) * view.pixelsPerUnit};
    if (pixels.x < 0.25f || pixels.y < 0.25f) return;
    DrawCommand& c = list.Add(*this, DrawKind::Sprite);
    c.name = sprite.Name();
    c.color = color;
    c.centre = view.ToScreen(t.Position());
    c.size = pixels;
    c.restSize = {std::abs(size.x) * view.pixelsPerUnit, std::abs(size.y) * view.pixelsPerUnit};
    c.degrees = -t.RotationZ();
    // The size above lost its sign, so a negative scale mirrors here; together with flipX the two
    // cancel out.
    c.flipX = flipX != (scale.x < 0);
    c.flipY = flipY != (scale.y < 0);
    c.bounds = DrawListBuilder::TurnedBounds(c.centre, c.size, c.degrees);
}

}  // namespace Engine
