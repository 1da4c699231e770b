#pragma once
// SVG sprites rasterised at the size they are drawn. Sizes are bucketed (the larger side rounded
// up to a multiple of 8 pixels) so that a scale tween does not rasterise every frame; each
// (sprite, bucket) texture is kept until the cache passes its memory budget, least recently used
// first out. A sprite drawn with another aspect than its own is rasterised at the scale of its
// larger side and stretched. A missing or broken sprite is reported once and drawn as a
// magenta and black checkerboard.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "Engine/Math.h"
#include "Engine/Platform/SdlHandle.h"
#include "Engine/Platform/WorkerPool.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine::Platform {

class SpriteCache {
  public:
    static constexpr std::size_t DefaultBudgetBytes = 64u << 20;
    static constexpr int BucketStep = 8;
    static constexpr int MaxSide = 4096;

    // Borrows the renderer, which must outlive the cache (its textures are the renderer's).
    explicit SpriteCache(SDL_Renderer* renderer, std::size_t budgetBytes = DefaultBudgetBytes);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture of `name` for drawing at about pixelWidth x pixelHeight; never null (the
    // placeholder stands in for a sprite that cannot be drawn).
    SDL_Texture* Get(const std::string& name, float pixelWidth, float pixelHeight);
    // The software renderer blits a copy of the texture's own size with no tint several times
    // faster than a scaled or tinted one. This is such a texture: `name` at exactly width x
    // height pixels with `tint` multiplied in; null for a sprite that cannot be drawn. Worth it
    // for a steady look only: a size or colour being animated would rasterise every frame.
    // With `quarterTurns` (1 to 3) the picture is turned that many quarters clockwise and the
    // texture is height x width. Its `core` is the largest rectangle of opaque pixels about its
    // middle (empty when that is small): a copy of it needs no blending, many times faster.
    struct Picture {
        SDL_Texture* texture = nullptr;
        IntRect core;
        explicit operator bool() const { return texture != nullptr; }
    };
    Picture GetExact(const std::string& name, int width, int height, Color tint,
                     int quarterTurns = 0);
    // For a picture that takes long to make (RasteriseAheadPixels and more): starts making it
    // on a thread of its own (rasterised, tinted, turned: the very pixels GetExact would make)
    // and is false until they are there (GetExact then takes them). True when GetExact would
    // make or find it at once. `soon`: a frame waits for it, so it goes before the pictures
    // made ahead for later frames.
    static constexpr long long RasteriseAheadPixels = 40 * 1000;
    bool ExactReadySoon(const std::string& name, int width, int height, Color tint,
                        int quarterTurns = 0, bool soon = false);
    // The same picture's pixels, their colours multiplied by their opacity (ARGB8888), kept as a
    // surface for blending by hand (additive beams: far cheaper than SDL's additive copy); null
    // for a sprite that cannot be drawn.
    SDL_Surface* PremultipliedPixels(const std::string& name, int width, int height, Color tint,
                                     int quarterTurns = 0);
    // The largest rectangle of fully opaque pixels about the middle of an ARGB8888 surface;
    // empty when it holds less than a third of the pixels.
    static IntRect OpaqueCore(SDL_Surface* surface);
    // A colour as 0xAARRGGBB, and that colour multiplied into an ARGB8888 surface's pixels the
    // way the renderer's colour and alpha modulation would.
    static std::uint32_t PackTint(Color tint);
    static void Tint(SDL_Surface* surface, std::uint32_t argb);

    // Whether the sprite's file has been read and looked at already (its size, whether it is
    // one flat colour), so that asking about it costs nothing.
    bool IsKnown(const std::string& name) const { return sources_.count(name) != 0; }
    // For a sprite not looked at yet: starts reading it on a thread of its own (the first look
    // rasterises it at its own size, long for a large one) and is false until that is done;
    // true when asking about it costs nothing (then or later, the look is taken as it comes).
    bool SourceReadySoon(const std::string& name);

    // The sprite's own width over height; 1 for one that cannot be drawn.
    float Aspect(const std::string& name);
    bool IsDrawable(const std::string& name);
    // True, with its colour, for a sprite that is one flat colour edge to edge (a plain
    // rectangle): such a sprite is drawn as a filled rectangle, far cheaper than a copy.
    bool IsSolid(const std::string& name, Color* color);

    // The rasterised length of the larger side for a wanted length.
    static int Bucket(float pixels);
    // Width and height of a texture in pixels.
    static Int2 TextureSize(SDL_Texture* texture);
    // A square ARGB8888 texture drawn pixel by pixel (0xAARRGGBB for pixel centre x, y);
    // null when SDL cannot make it.
    static SdlHandle::Texture SquareTexture(
        SDL_Renderer* renderer, int side, const std::function<std::uint32_t(int x, int y)>& pixel);

    // Nearest sampling is much cheaper for the software renderer; sprites are rasterised near
    // their drawn size anyway.
    void SetLinearSampling(bool linear) { linear_ = linear; }
    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t Budget() const { return budget_; }
    // Marks the start of a frame. Never evicted: what the current frame draws, and what was
    // drawn since the last frame drawn whole (a frame drawn only where it changed may still
    // show it; a whole one draws it again, maybe after something new is made).
    void BeginFrame(bool whole = true) {
        ++frame_;
        keptFrom_ = lastWhole_;
        if (whole) lastWhole_ = frame_;
    }
    // While on, what is asked for is made for a frame to come: kept (even over budget) until a
    // frame has drawn it.
    void SetPrewarming(bool on) { prewarming_ = on; }
    // Frees every texture the current frame has not drawn, but for those made ahead.
    void DropUndrawn();
    std::size_t BytesUsed() const { return bytes_; }
    std::size_t TextureCount() const { return textures_.size(); }
    // How many times an SVG was rasterised (cache misses), for tests and statistics.
    long RasterCount() const { return rasterCount_; }
    void Clear();

  private:
    struct Source {
        std::string svg;
        int width = 0;
        int height = 0;
        bool ok = false;
        bool solid = false;
        Color solidColor;
        std::string problem;  // why it cannot be drawn, for the log
    };
    // Reads and looks at the file (no state of the cache: any thread).
    static Source ReadSource(const std::string& name, const std::string& path);
    struct Key {
        std::string name;
        int side = 0;  // bucketed; 0 for an exact texture
        int width = 0;
        int height = 0;
        std::uint32_t tint = 0;
        int turns = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SdlHandle::Texture texture;
        std::size_t bytes = 0;
        std::list<Key>::iterator use;
        long frame = 0;  // last drawn in
        IntRect core;
        bool pinned = false;  // made ahead of its first frame, not drawn yet
    };

    const Source& Load(const std::string& name);
    // An exact picture's pixels; `backing` owns them when `surface` is a view of a raster.
    struct ExactPixels {
        SdlHandle::Surface backing;
        SdlHandle::Surface surface;  // declared last: a view goes before what it shows
    };
    // Made here, or taken from a thread that made it ahead (ExactReadySoon); `core` (may be
    // null) gets its OpaqueCore.
    ExactPixels MakeExact(const std::string& name, const Source& source, int width, int height,
                          std::uint32_t tint, int quarterTurns, IntRect* core = nullptr);
    // The same from the sprite's file alone (no state of the cache: any thread).
    static ExactPixels MakeExactFrom(const Source& source, int width, int height,
                                     std::uint32_t tint, int quarterTurns);
    // The size an exact picture is rasterised at, before it is stretched to width x height.
    static Int2 RasterSize(const Source& source, int width, int height);
    void ClearPremultiplied();
    SDL_Texture* Placeholder();
    void Evict();
    void Touch(Entry& entry);
    SDL_Texture* Keep(const Key& key, SdlHandle::Texture texture, std::size_t bytes,
                      IntRect core = {});

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    bool linear_ = false;
    long rasterCount_ = 0;
    long frame_ = 0;
    long lastWhole_ = 0;
    long keptFrom_ = 0;
    bool prewarming_ = false;
    std::map<std::string, Source> sources_;
    std::unordered_map<Key, Entry, KeyHash> textures_;
    std::list<Key> recent_;  // most recently used first
    SdlHandle::Texture placeholder_;
    std::unordered_map<Key, SdlHandle::Surface, KeyHash> premultiplied_;
    std::size_t premultipliedBytes_ = 0;
    // Pictures being made ahead on threads (ExactReadySoon), by their exact keys.
    struct Ahead {
        ExactPixels pixels;
        IntRect core;
    };
    std::unordered_map<Key, WorkerPool::Pending<Ahead>, KeyHash> ahead_;
    // Sprites being read on threads (SourceReadySoon).
    std::map<std::string, WorkerPool::Pending<Source>> loading_;
    // Where both are made; declared last, so it goes first: what was never begun is dropped and
    // what is under way is finished before the futures go.
    WorkerPool workers_;
};

}  // namespace Engine::Platform
