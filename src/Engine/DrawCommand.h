#pragma once
// One entry of a frame's draw list: what to draw, in screen pixels (origin top-left, y down),
// with its tint, blending, clip and the pixels it may touch, and a stable identity (the drawing
// component and which of its parts). A backend draws commands without knowing any component.

#include <cstdint>
#include <string>

#include "Engine/Math.h"

namespace Engine {

enum class DrawKind : std::uint8_t {
    Sprite,     // a picture centred on a point, turned and mirrored
    Skeleton,   // one layer of a skeleton's skin, drawn like a sprite
    Line,       // a textured polyline
    Particles,  // a system's particles, one quad each
    Image,      // a UI picture (or plain colour) filling a rectangle, optionally partly
    Text,       // UI text fitted in a rectangle
};

// How much of an image is drawn (see Image::FillMethod).
enum class DrawFill : std::uint8_t { None, Horizontal, Vertical, Radial360 };
enum class DrawAlign : std::uint8_t { Left, Center, Right };

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    // The same thing in the next frame has the same id: the component's serial number, and in
    // the low bits which of its parts this is.
    std::uint64_t id = 0;
    // Where it sorted: world or canvas, sorting layer index, order in layer. The list is already
    // in draw order; these are for whoever inspects it.
    bool world = true;
    int layer = 0;
    int order = 0;

    // The sprite; a line's texture; the particles' material (empty: a soft dot); a text's text.
    std::string name;
    Color color = Color::White();  // canvas group opacity included
    bool additive = false;

    // Sprites and skeleton layers: centre and size in pixels, clockwise turn on screen in
    // degrees, mirroring.
    Vec2 centre;
    Vec2 size;
    float degrees = 0;
    bool flipX = false;
    bool flipY = false;

    // Images and texts: the rectangle; an image turns `degrees` about `pivot` (screen pixels).
    Rect rect;
    Vec2 pivot;
    DrawFill fill = DrawFill::None;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool preserveAspect = false;
    float fontPixels = 0;  // the text's size before fitting
    // Sprites, skeleton layers and images: the size in pixels with every transform scale at 1;
    // texts: their font size so; particles: the largest a particle starts with. A look still
    // changing (a popup growing) is drawn scaled from pictures made for this size, so its frames
    // make no new ones.
    Vec2 restSize;
    float restFontPixels = 0;
    bool bold = false;
    DrawAlign align = DrawAlign::Center;
    bool shadow = false;

    // Lines: widths and the texture's repeat length in pixels. Lines and particles keep their
    // points in the list (DrawList::points, DrawList::particles): `count` entries from `first`.
    float startWidth = 0;
    float endWidth = 0;
    float textureLength = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    // Only these pixels may change: backends clip to them, so a frame can redraw exactly what
    // changed. `clip` is the scroll view clip (the screen when there is none).
    IntRect bounds;
    IntRect clip;

    // Filled in when the frame is compared with the one before (FramePresenter): a fingerprint
    // of everything above that decides its pixels, for how many frames that has held, and
    // whether it has held long enough to count as steady (a backend may then make a texture for
    // exactly this look; a look that is still changing is drawn from shared ones).
    std::uint64_t look = 0;
    int unchangedFrames = 0;
    bool steady = false;
};

}  // namespace Engine
