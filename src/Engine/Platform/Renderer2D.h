#pragma once
// Draws the engine's draw list with SDL's renderer: sprites and skeleton layers, textured lines,
// particles, images and texts, each clipped to the pixels its command may touch. A frame either
// draws everything or only the dirty rectangles (each from the background up, so order and
// blending come out as in a full frame); a window is then updated where it changed only.
//
// The software renderer is fill-bound, so a steady look is drawn through textures made for it
// exactly (its size, its tint: SDL's fastest unscaled copy, opaque where the picture is).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Math.h"

struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine::Platform {

class SdlDisplay;
class SpriteCache;
class TextCache;

class Renderer2D : public IFrameRenderer {
  public:
    explicit Renderer2D(std::shared_ptr<SdlDisplay> display);
    ~Renderer2D() override;
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    Int2 OutputSize() const override;
    void Draw(const DrawList& list, const DirtyRegion& region) override;
    bool ContentLost() const override;
    void Prewarm(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    Color ReadPixel(int x, int y) override;
    // Every pixel of the last frame as 0xAARRGGBB, top row first (for comparing frames).
    std::vector<std::uint32_t> Pixels();

    SpriteCache& Sprites() { return *sprites_; }
    TextCache& Texts() { return *texts_; }

    // What the last frame drew, for tests and benchmarks: commands of each kind (a command drawn
    // in several rectangles counts once per rectangle), the rectangles and their pixels.
    struct Stats {
        int sprites = 0;
        int lines = 0;
        int particles = 0;
        int images = 0;
        int texts = 0;
        int rects = 0;
        long long pixels = 0;
        bool full = false;
    };
    const Stats& LastFrame() const { return stats_; }
    // The sprite cache's budget: this many screens of pixels, at least MinSpriteBudget bytes.
    static constexpr std::size_t SpriteScreens = 4;
    static constexpr std::size_t MinSpriteBudget = 8u << 20;

  private:
    void SyncSize();
    void MakeCaches();
    void DropCaches();
    // Draws the commands of `list` that touch `rect`, over the background, clipped to it.
    void DrawRect(const DrawList& list, const IntRect& rect);
    void DrawOne(const DrawList& list, const DrawCommand& command);
    void DrawSprite(const DrawCommand& command);
    void DrawLine(const DrawList& list, const DrawCommand& command);
    void DrawParticles(const DrawList& list, const DrawCommand& command);
    void DrawImage(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    // An unturned sprite through an exact-size, pre-tinted texture (the software renderer's
    // fastest copy); false when there is none.
    bool DrawExact(const std::string& name, Vec2 centre, Vec2 size, Color tint, bool additive);
    void DrawTexturedQuad(SDL_Texture* texture, Vec2 centre, Vec2 size, float screenDegrees,
                          bool flipX, bool flipY, Color color, bool additive);
    void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, bool additive);
    void SetClip(const IntRect& rect);
    void Present(const DirtyRegion& region);
    // Whether the command is drawn in a way that comes out differently when clipped (SDL's
    // scaled copies): such a command must be drawn whole or not at all.
    bool DrawsWholeOnly(const DrawCommand& command);
    // The region with each rectangle grown over the whole-only commands it would cut.
    DirtyRegion WholeWhereNeeded(const DrawList& list, const DirtyRegion& region,
                                 const IntRect& screen);
    // Axis-parallel stretches of a textured line as unscaled copies of a texture made for its
    // repeat and width (fast, and the same however clipped); false when that cannot be done.
    bool DrawStraightLine(const DrawList& list, const DrawCommand& command);

    std::shared_ptr<SdlDisplay> display_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    SDL_Texture* dot_ = nullptr;  // the default particle
    Stats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> polygon_;
    std::vector<std::string> textLines_;
    std::vector<SDL_Rect> presentRects_;
    std::vector<IntRect> wholeOnly_;
    // The last frame's list, for reading pixels back where the screen cannot be read after it
    // was shown (a GPU's buffers).
    DrawList last_;
    bool lost_ = true;  // nothing valid on screen yet
    Int2 drawnSize_;
    IntRect clip_;  // where the current command may draw
};

}  // namespace Engine::Platform
