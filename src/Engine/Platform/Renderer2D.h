#pragma once
// Draws a frame of every loaded, activated scene: the world through the main camera (sprites,
// lines, particles, skeletons, in sorting-layer, order-in-layer and hierarchy order, a
// SortingGroup ancestor sorting its whole subtree as one), then every canvas in its own sorting
// order (images, texts, with CanvasGroup opacity and ScrollRect clipping).
//
// The software renderer is fill-bound, so what does not change is drawn once: the leading run
// of world renderers (in draw order) that have looked the same for StaticFrames frames is kept,
// over the camera's background, in a screen-sized texture that is copied in one opaque blit and
// redrawn only when something in that run changes, the run grows, or the view changes. No marking
// is needed and nothing can go stale: every renderer's look is fingerprinted each frame.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/IFrameRenderer.h"
#include "Engine/Math.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class LineRenderer;
class ParticleSystem;
class Renderer;
class SkeletonAnimation;
class SpriteRenderer;
class Text;
}  // namespace Engine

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
    void RenderFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    Color ReadPixel(int x, int y) override;

    SpriteCache& Sprites() { return *sprites_; }
    TextCache& Texts() { return *texts_; }

    // What the last frame drew, for tests and benchmarks.
    struct Stats {
        int sprites = 0;
        int lines = 0;
        int particles = 0;
        int images = 0;
        int texts = 0;
        // Of the world renderers counted above, how many came from the static layer.
        int cached = 0;
        // Whether the static layer was drawn again this frame.
        bool staticRedrawn = false;
    };
    // Frames a renderer must look the same before it may join the static layer.
    static constexpr int StaticFrames = 10;
    // The sprite cache's budget: this many screens of pixels, at least MinSpriteBudget bytes.
    static constexpr std::size_t SpriteScreens = 4;
    static constexpr std::size_t MinSpriteBudget = 8u << 20;
    // Off: every frame is drawn in full (for comparisons).
    void SetStaticLayerEnabled(bool enabled) { staticEnabled_ = enabled; }
    const Stats& LastFrame() const { return stats_; }

  private:
    struct View {
        Vec2 camera;
        float pixelsPerUnit = 1;
        float width = 0;
        float height = 0;
        Vec2 ToScreen(Vec3 world) const;
    };
    struct WorldItem;
    struct CanvasItem;

    void SyncSize();
    void DrawFrame();
    // Draws the background and the static run of `world_` (cached or afresh); returns how many
    // leading items of `world_` are on screen, or -1 when the layer is not used this frame.
    int DrawStaticLayer(const View& view, Color background);
    void DropStaticLayer();
    // The fingerprint of everything that decides a world renderer's pixels; false for kinds that
    // are never cached (particles).
    static bool Fingerprint(const Renderer& renderer, std::uint64_t* hash);
    void Collect(GameObject& object, int groupLayer, int groupOrder, int groupIndex, bool grouped,
                 bool insideCanvas, std::vector<WorldItem>& world,
                 std::vector<CanvasItem>& canvases);
    void DrawWorldItem(const View& view, Renderer& renderer);
    void DrawSprite(const View& view, SpriteRenderer& sprite);
    void DrawLine(const View& view, LineRenderer& line);
    void DrawParticles(const View& view, ParticleSystem& particles);
    void DrawSkeleton(const View& view, SkeletonAnimation& skeleton);
    // An unturned sprite through an exact-size, pre-tinted texture (the software renderer's
    // fastest copy); false when there is none (yet).
    bool DrawExact(const std::string& name, Vec2 centre, Vec2 size, Color tint, bool additive);
    void DrawTexturedQuad(SDL_Texture* texture, Vec2 centre, Vec2 size, float screenDegrees,
                          bool flipX, bool flipY, Color color, bool additive);
    void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, bool additive);

    void DrawCanvas(const CanvasItem& item);
    void DrawUi(GameObject& object, float alpha, Rect clip, float canvasScale, bool root);
    void DrawImage(Image& image, float alpha);
    void DrawText(Text& text, float alpha, float canvasScale);
    void ApplyClip(Rect clip);

    std::shared_ptr<SdlDisplay> display_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    SDL_Texture* dot_ = nullptr;  // the default particle
    int collectIndex_ = 0;
    Stats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<WorldItem> world_;
    std::vector<CanvasItem> canvases_;
    std::vector<Vec2> polygon_;
    std::vector<std::string> textLines_;

    struct Settled {
        std::uint64_t hash = 0;
        long since = 0;  // frame of the last change
        long seen = 0;   // frame last drawn
    };
    bool staticEnabled_ = true;
    bool staticBroken_ = false;  // render targets refused: draw everything directly
    long frame_ = 0;
    std::unordered_map<const Renderer*, Settled> settled_;
    std::uint64_t viewHash_ = 0;
    long viewSince_ = 0;
    SDL_Texture* staticTexture_ = nullptr;
    Int2 staticSize_;
    long staticUsed_ = 0;  // frame the layer was last drawn in
    std::uint64_t staticView_ = 0;
    std::vector<std::uint64_t> staticItems_;  // what the texture holds, in draw order
    Stats staticStats_;                       // what drawing it counted
    std::vector<std::uint64_t> runItems_;
};

}  // namespace Engine::Platform
