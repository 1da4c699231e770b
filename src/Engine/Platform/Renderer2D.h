#pragma once
// Draws the engine's draw list with SDL's renderer: sprites and skeleton layers, textured lines,
// particles, images and texts, each clipped to the pixels its command may touch. A frame either
// draws everything or only the dirty rectangles (each from the background up, so order and
// blending come out as in a full frame); a window is then updated where it changed only.
//
// The software renderer is fill-bound, so a steady look is drawn through textures made for it
// exactly (its size, its tint: SDL's fastest unscaled copy, opaque where the picture is).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Math.h"
#include "Engine/Platform/SpriteCache.h"

struct SDL_Color;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine::Platform {

class SdlDisplay;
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
    bool DrawsSteadyDifferently(const DrawCommand& command) const override;
    void Prewarm(const DrawList& list) override;
    void QueuePrewarm(const DrawList& list) override;
    bool PrewarmSome(double seconds) override;
    // Looks queued by QueuePrewarm and not made yet.
    std::size_t PrewarmsQueued() const { return prewarmQueue_.size(); }
    // Ready only when what this call made took at most DrawAfterMaking of `seconds` (else the
    // frame is drawn in the next one). A frame that is to keep the screen under it
    // (ScreenUnderlay) has that made here first, a step a call, while it is held: a fresh
    // screen-sized texture alone takes milliseconds.
    bool Prepare(const DrawList& list, const DirtyRegion& region, double seconds) override;
    static constexpr double DrawAfterMaking = 0.25;
    // Frames held in a row that way at most: the next is drawn whatever it made.
    static constexpr int MostHeldForMaking = 2;
    // Held this often for it (what lies at the bottom kept changing), the frame makes its kept
    // screen itself, as it did before.
    static constexpr int MostHeldForUnderlay = 3;
    // A picture or text over this many pixels may take milliseconds to make even here (a text
    // rendered, a picture made ahead turned into a texture): in Prepare and PrewarmSome, once
    // something else was made, it waits for a call of its own.
    static constexpr long long MakesAlonePixels = 150 * 1000;
    // Asked for in a frame whose drawing still shows what is being left behind: the frame
    // drawn after it is the one that tells what is still used.
    void FreeUnused() override { freeAfter_ = 2; }
    // The kept screen (ScreenUnderlay) goes: it serves frames in a row only.
    void AtRest() override;
    bool KeepsTheScreen() const { return screenUnder_.texture != nullptr; }
    bool SaveScreenshot(const std::string& path) override;
    Color ReadPixel(int x, int y) override;
    // Every pixel of the last frame as 0xAARRGGBB, top row first (for comparing frames).
    std::vector<std::uint32_t> Pixels();

    // On: every frame is drawn by the plain paths (a blend one pixel at a time, nothing drawn
    // ahead or kept of what lies under a change): the reference the fast paths must equal.
    void SetPlainPaths(bool plain) { plain_ = plain; }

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
        // The commands at the bottom of the list copied back from the kept screen, not drawn.
        int keptBelow = 0;
        // Pictures made of a rectangle to copy back in later frames (Underlay).
        int picturesKept = 0;
    };
    const Stats& LastFrame() const { return stats_; }
    // The sprite cache's budget: this many screens of pixels, at least MinSpriteBudget bytes.
    static constexpr std::size_t SpriteScreens = 3;
    static constexpr std::size_t MinSpriteBudget = 8u << 20;
    static constexpr std::size_t MinTextBudget = 4u << 20;

  private:
    void SyncSize(Int2 wanted);
    void MakeCaches();
    void DropCaches();
    // Draws the commands of `list` that touch `rect`, over the background, clipped to it.
    void DrawRect(const DrawList& list, const IntRect& rect);
    void DrawCommands(const DrawList& list, const IntRect& rect, std::size_t from, std::size_t to);
    // The software renderer's own pixels when it draws 32-bit ones (else null).
    SDL_Surface* ScreenPixels() const;
    // What a dirty rectangle showed under its first changing command, or with everything drawn
    // (whole), kept to copy back.
    struct Underlay {
        IntRect rect;
        std::uint64_t signature = 0;  // of the commands drawn in it (the steady ones: not whole)
        SdlHandle::Texture texture;
        long used = 0;
        bool whole = false;
    };
    // Frames in which a kept picture counts as in use.
    static constexpr long RecentDraws = 8;
    void KeepUnderlay(const IntRect& rect, std::uint64_t signature, SDL_Surface* screen,
                      Underlay* reuse, bool whole);
    void CopyBack(Underlay& kept);
    // Whether `rect` was drawn in one of the last RecentDraws frames (and notes it drawn now).
    bool DrawnRecently(const IntRect& rect);
    void DropUnderlays();
    // The whole screen as the steady commands at the bottom of the list draw it (a board under
    // a popup, a fade or a dim layer), kept while large parts of the screen change above them
    // and copied back under each changed rectangle. Made in a frame drawn whole (it draws them
    // all anyway), given up once nothing changes or the changes are small again.
    struct ScreenUnderlay {
        SdlHandle::Texture texture;
        Int2 size;
        std::size_t count = 0;        // the commands it shows: the list's first `count`
        std::uint64_t signature = 0;  // of those commands and the background
        long used = 0;
        bool fresh = false;  // made in this frame: the screen shows it already
    };
    // How many of the list's first commands come from the kept screen in this frame (0: none);
    // `make`: it is to be made first (MakeScreenUnderlay), this frame being drawn whole.
    std::size_t UseScreenUnderlay(const DrawList& list, const DirtyRegion& drawn,
                                  const IntRect& screen, bool* make);
    // Draws the list's first `steady` commands over the whole screen and keeps the result;
    // returns how many it shows (0: it could not be kept, the frame is drawn as usual).
    std::size_t MakeScreenUnderlay(const DrawList& list, const IntRect& screen, std::size_t steady);
    // Draws the list's first `steady` commands over the background on the whole screen and keeps
    // that in `texture` as the kept screen (`fresh`: the screen shows it); false if it could not.
    bool KeepSteadyScreen(const DrawList& list, const IntRect& screen, std::size_t steady,
                          SdlHandle::Texture texture, bool fresh);
    static std::uint64_t PrefixSignature(const DrawList& list, std::size_t count);
    static std::size_t SteadyPrefix(const DrawList& list);
    // Fewer steady commands at the bottom are not worth a kept screen.
    static constexpr std::size_t FewestKept = 2;
    // A texture for the kept screen: the one a build began or the stale kept one, else new.
    SdlHandle::Texture ScreenTexture(Int2 size);
    // The kept screen serves the list's first `steady` commands (they are steady) at `size`.
    bool ScreenUnderlayServes(const DrawList& list, std::size_t steady, Int2 size) const;
    // The kept screen made ahead, in Prepare, for a frame that would make it (drawn whole, most
    // of its commands steady at the bottom), in frames held of their own: a new texture (when
    // no stale one can be drawn over), then the steady commands drawn on the screen's own pixels
    // and copied. What those pixels hold is never shown: the next frame is drawn whole.
    struct ScreenUnderlayBuild {
        SdlHandle::Texture texture;
        Int2 size;
        int held = 0;  // frames held for it since one was drawn
    };
    // True when the next Draw of `list` inside `region` finds its kept screen made or needs
    // none; false when this call made part of it (the frame waits for the next).
    bool PrepareScreenUnderlay(const DrawList& list, const DirtyRegion& region);

    // A GPU shows a buffer that is undefined after each present: the frame is kept in a texture
    // of the screen's size instead, drawn into only where it changed and copied out whole.
    // False where the renderer cannot draw into textures (then every frame is drawn whole).
    bool KeepFrame(Int2 size);
    void DrawOne(const DrawList& list, const DrawCommand& command);
    void DrawSprite(const DrawCommand& command);
    void DrawLine(const DrawList& list, const DrawCommand& command);
    void DrawParticles(const DrawList& list, const DrawCommand& command);
    void DrawImage(const DrawCommand& command);
    // How a text command's lines (left in textLines_) are set: the pixel size they are rendered
    // at, fitted to the rectangle they are laid out in, and the scale they are drawn at.
    struct TextLayout {
        bool scaled = false;
        float scale = 1;
        Rect rect;
        int pixels = 0;
        float width = 0;
        float height = 0;
    };
    TextLayout LayOutText(const DrawCommand& command);
    // Makes the picture or text lines that drawing `command` with the given steadiness asks
    // the caches for (nothing for lines, particles and filled rectangles). False while a
    // large picture of it is still being rasterised ahead (SpriteCache::ExactReadySoon), when
    // `ahead` allows that; then nothing of it is made yet.
    // `soon`: the next frame waits for it (Prepare), before what is made for frames to come.
    bool MakeReady(const DrawCommand& command, bool steady, bool ahead = false, bool soon = false);
    // The command's picture or text may take long to make (MakesAlonePixels).
    bool CostlyToMake(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    // A plain colour over an area (blended, or added), clipped to where the command may draw.
    void Fill(const SDL_FRect& area, SDL_Color colour, bool additive);
    // A picture copied from `src` (its pixels) to `dst`, scaled when the sizes differ, its
    // opaque core without blending.
    void Blit(const SpriteCache::Picture& picture, const SDL_Rect& src, const SDL_Rect& dst,
              Color tint, bool additive);
    // The picture a command draws from: made for its size and tint when steady, else its size
    // at rest, untinted; empty when the sprite cannot be drawn so.
    SpriteCache::Picture PictureFor(const std::string& name, Vec2 size, Vec2 restSize, Color tint,
                                    bool steady, int quarterTurns = 0);
    void DrawTexturedQuad(SDL_Texture* texture, Vec2 centre, Vec2 size, float screenDegrees,
                          bool flipX, bool flipY, Color color, bool additive);
    void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, bool additive);
    void SetClip(const IntRect& rect);
    static void GiveBackFreedMemory();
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
    static bool IsStraightLine(const DrawList& list, const DrawCommand& command);
    // The size of the picture a straight line's pieces are copied from (along, across).
    static Int2 StraightLinePicture(const DrawCommand& command);
    // Makes the pictures DrawStraightLine will take for the line (Prepare).
    void MakeLineReady(const DrawList& list, const DrawCommand& command);
    // `src` of premultiplied `from` added onto `to` at `dst` (same size), inside the clip.
    void AddPixels(const SDL_Surface& from, const SDL_Rect& src, const SDL_Rect& dst,
                   SDL_Surface& to);

    std::shared_ptr<SdlDisplay> display_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    SdlHandle::Texture dot_;  // the default particle
    Stats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> polygon_;
    std::vector<std::string> textLines_;
    std::vector<SDL_Rect> presentRects_;
    std::vector<IntRect> wholeOnly_;
    std::vector<Underlay> underlays_;
    // Looks to make ahead (QueuePrewarm): a command, and whether for its steady look.
    std::deque<std::pair<DrawCommand, bool>> prewarmQueue_;
    std::vector<std::pair<IntRect, long>> recentRects_;  // and the frame each was drawn in
    ScreenUnderlay screenUnder_;
    ScreenUnderlayBuild build_;
    int heldForMaking_ = 0;  // frames held in a row for what their preparing made
    // The screen's pixels were drawn on for build_: the next frame is drawn whole.
    bool scratched_ = false;
    SdlHandle::Texture frame_;  // the kept frame of a GPU renderer
    Int2 frameSize_;
    long drawCount_ = 0;
    // The last frame's list, for reading pixels back where the screen cannot be read after it
    // was shown (a GPU's buffers); kept only for a GPU.
    DrawList last_;
    bool plain_ = false;
    bool lost_ = true;   // nothing valid on screen yet
    int freeAfter_ = 0;  // frames drawn to go until what they did not draw is freed
    Int2 drawnSize_;
    IntRect clip_;  // where the current command may draw
};

}  // namespace Engine::Platform
