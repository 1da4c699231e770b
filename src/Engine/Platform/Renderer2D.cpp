#include "Engine/Platform/Renderer2D.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <malloc.h>  // malloc_trim, where the C library is glibc
#endif

#include "Engine/DirtyRegion.h"
#include "Engine/DrawListBuilder.h"
#include "Engine/Platform/PngImage.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Platform/SpriteCache.h"
#include "Engine/Platform/TextCache.h"

namespace Engine::Platform {

namespace {

constexpr float Pi = 3.14159265358979f;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Vertex Vertex(Vec2 position, SDL_Color color, float u, float v) {
    SDL_Vertex vertex;
    vertex.position = {position.x, position.y};
    vertex.color = color;
    // SDL rejects the whole draw call for a coordinate outside 0..1, even by a rounding.
    vertex.tex_coord = {Clamp01(u), Clamp01(v)};
    return vertex;
}

// A soft white dot: what a particle system without a material draws.
SdlHandle::Texture MakeDot(SDL_Renderer* renderer) {
    constexpr int Side = 32;
    return SpriteCache::SquareTexture(renderer, Side, [](int x, int y) {
        float dx = (static_cast<float>(x) + 0.5f) / Side * 2 - 1;
        float dy = (static_cast<float>(y) + 0.5f) / Side * 2 - 1;
        float a = Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 2.5f);
        return (static_cast<Uint32>(Channel(a)) << 24) | 0x00FFFFFFu;
    });
}

}  // namespace

Renderer2D::Renderer2D(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
#if defined(__GLIBC__)
    // Pictures made ahead on threads (SpriteCache) allocate their pixels in the threads' own
    // arenas, where what is freed stays with the process (tens of megabytes at 1080 x 1920):
    // pixels of a megabyte and more are mapped on their own and given back when freed. (One
    // arena for all would do too, but a thread making pictures at a low priority could then
    // hold up a frame waiting for the arena's lock.)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    MakeCaches();
}

Renderer2D::~Renderer2D() {
    DropCaches();
}

void Renderer2D::MakeCaches() {
    sprites_ = std::make_unique<SpriteCache>(display_->Renderer());
    sprites_->SetLinearSampling(!display_->IsSoftware());
    // Rendered lines of about one screen's pixels: what a screen shows, and a little more.
    const Int2 out = display_->OutputSize();
    texts_ = std::make_unique<TextCache>(
        display_->Renderer(),
        std::max<std::size_t>(MinTextBudget, static_cast<std::size_t>(std::max(0, out.x)) *
                                                 static_cast<std::size_t>(std::max(0, out.y)) *
                                                 4u));
}

void Renderer2D::DropCaches() {
    // The caches' textures go before the renderer that made them.
    DropUnderlays();
    dot_.reset();
    frame_.reset();
    prewarmQueue_.clear();  // made for the caches that go
    sprites_.reset();
    texts_.reset();
}

Int2 Renderer2D::OutputSize() const {
    return display_->OutputSize();
}

bool Renderer2D::ContentLost() const {
    return lost_ || display_->ContentLost() || display_->OutputSize() != drawnSize_;
}

bool Renderer2D::DrawsSteadyDifferently(const DrawCommand& c) const {
    // Only the software renderer makes pictures for steady looks; fills, lines and particles
    // are drawn the same way either way.
    if (!display_->IsSoftware()) return false;
    // A sprite not looked at yet may be being read ahead: it is not read here for the answer,
    // and the safe one is that it does (the command is drawn again once steady).
    const bool unknown = !c.name.empty() && !sprites_->IsKnown(c.name);
    Color flat;
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton:
            if (unknown) return true;
            return !(std::abs(c.degrees) < 0.01f && sprites_->IsSolid(c.name, &flat));
        case DrawKind::Image:
            if (unknown) return true;
            return !c.name.empty() && !sprites_->IsSolid(c.name, &flat);
        case DrawKind::Text:
            return true;
        case DrawKind::Line:
        case DrawKind::Particles:
            return false;
    }
    return true;
}

void Renderer2D::SyncSize(Int2 wanted) {
    // Headless, the list's size is the truth (tests change it); a window follows the user.
    if (!display_->IsHeadless()) return;
    if (wanted.x <= 0 || wanted.y <= 0 || wanted == display_->OutputSize()) return;
    // A new surface needs a new software renderer: textures of the old one go first.
    DropCaches();
    display_->ResizeHeadless(wanted);
    MakeCaches();
    lost_ = true;
}

void Renderer2D::Draw(const DrawList& list, const DirtyRegion& region) {
    // Only a GPU's frame has to be drawn again to be read; software pixels stay readable.
    if (!display_->IsSoftware()) last_ = list;
    SyncSize(list.size);
    stats_ = {};
    Int2 out = display_->OutputSize();
    // Enough for a few screens of sprites; what one frame draws is kept even beyond it.
    sprites_->SetBudget(std::max<std::size_t>(
        MinSpriteBudget, SpriteScreens * static_cast<std::size_t>(std::max(0, out.x)) *
                             static_cast<std::size_t>(std::max(0, out.y)) * 4u));
    ++drawCount_;
    if (out != drawnSize_) DropUnderlays();  // laid out for another size
    // A GPU keeps nothing between frames it shows: it draws into its kept frame, or whole.
    SDL_Renderer* renderer = display_->Renderer();
    const bool kept = !display_->IsSoftware() && KeepFrame(out);
    const IntRect screen{0, 0, out.x, out.y};
    // The frame that frees what nothing draws any more is drawn whole, so that everything the
    // list still draws is seen in use; what was lost must come back whole.
    const bool freeing = freeAfter_ == 1;
    const bool full = region.IsFull() || ContentLost() || (!display_->IsSoftware() && !kept) ||
                      freeing || scratched_;
    DirtyRegion drawn = full ? DirtyRegion::Full(screen) : WholeWhereNeeded(list, region, screen);
    stats_.full = drawn.IsFull();
    if (kept) SDL_SetRenderTarget(renderer, frame_.get());
    // (Not in the frame that tells what is still used: it must draw everything.)
    bool make = false;
    std::size_t under = freeing ? 0 : UseScreenUnderlay(list, drawn, screen, &make);
    // A frame that copies the steady part back instead of drawing it does not count as drawn
    // whole: what that part draws from stays in the caches.
    sprites_->BeginFrame(stats_.full && (under == 0 || make));
    texts_->BeginFrame();
    if (make) under = MakeScreenUnderlay(list, screen, under);
    if (!make) stats_.keptBelow = static_cast<int>(under);
    for (const IntRect& rect : drawn.Rects()) {
        ++stats_.rects;
        stats_.pixels += rect.Area();
        if (under == 0) {
            DrawRect(list, rect);
            continue;
        }
        SetClip(rect);
        if (!screenUnder_.fresh) {  // (just made: the screen shows it already)
            SDL_SetTextureBlendMode(screenUnder_.texture.get(), SDL_BLENDMODE_NONE);
            const SDL_Rect at{rect.x, rect.y, rect.w, rect.h};
            SDL_RenderCopy(renderer, screenUnder_.texture.get(), &at, &at);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        DrawCommands(list, rect, under, list.commands.size());
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (kept) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame_.get(), nullptr, nullptr);
    }
    Present(drawn);
    if (freeAfter_ > 0 && --freeAfter_ == 0) {
        sprites_->DropUndrawn();
        texts_->DropUndrawn();
        GiveBackFreedMemory();
    }
    lost_ = false;
    scratched_ = false;
    build_.held = 0;
    heldForMaking_ = 0;
    display_->ClearContentLost();
    drawnSize_ = out;
}

bool Renderer2D::KeepFrame(Int2 size) {
    if (frame_ != nullptr && frameSize_ == size) return true;
    frame_.reset();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(display_->Renderer(), &info) != 0 ||
        (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0 || size.x <= 0 || size.y <= 0)
        return false;
    frame_.reset(SDL_CreateTexture(display_->Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (frame_ == nullptr) return false;
    // Copied out as it stands: the frame is opaque, its alpha is not blended again.
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    frameSize_ = size;
    lost_ = true;  // a new texture holds nothing yet
    return true;
}

bool Renderer2D::DrawsWholeOnly(const DrawCommand& c) {
    // SDL's scaled copies sample differently when clipped, so a command drawn through one must
    // never be cut by a rectangle's edge; turned copies, triangles, fills and unscaled copies
    // come out the same however they are clipped. (A GPU draws whole frames.)
    if (!display_->IsSoftware()) return false;
    auto fitsAPicture = [](Vec2 size) {
        return size.x >= 0.5f && size.y >= 0.5f && size.x <= SpriteCache::MaxSide &&
               size.y <= SpriteCache::MaxSide;
    };
    // Drawn scaled: from the picture of its size at rest while it changes, or stretched from a
    // shared texture (a placeholder, a size no picture is made for).
    auto scaled = [&](Vec2 size) {
        if (!sprites_->IsDrawable(c.name) || !fitsAPicture(size) || !fitsAPicture(c.restSize))
            return true;
        return !c.steady && (std::lround(size.x) != std::lround(c.restSize.x) ||
                             std::lround(size.y) != std::lround(c.restSize.y));
    };
    Color flat;
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton: {
            const float quarters = c.degrees / 90.0f;
            if (c.flipX || c.flipY || std::abs(quarters - std::round(quarters)) >= 0.0002f)
                return false;  // turned copies
            if (std::abs(c.degrees) < 0.01f && sprites_->IsSolid(c.name, &flat)) return false;
            return scaled(c.size);
        }
        case DrawKind::Image:
            if (c.name.empty() || std::abs(c.degrees) > 0.01f || c.fill == DrawFill::Radial360)
                return false;  // fills and triangles
            if (sprites_->IsSolid(c.name, &flat)) return false;
            return scaled({c.rect.w, c.rect.h});
        case DrawKind::Text:
            return !c.steady && std::lround(c.fontPixels) != std::lround(c.restFontPixels);
        case DrawKind::Line:
        case DrawKind::Particles:
            return false;
    }
    return false;
}

DirtyRegion Renderer2D::WholeWhereNeeded(const DrawList& list, const DirtyRegion& region,
                                         const IntRect& screen) {
    wholeOnly_.clear();
    for (const DrawCommand& c : list.commands) {
        if (DrawsWholeOnly(c)) wholeOnly_.push_back(c.bounds);
    }
    DirtyRegion out = region;
    // Grow each rectangle over every whole-only command it cuts; joining rectangles can cut
    // others again, so until nothing changes.
    for (bool grown = !wholeOnly_.empty(); grown && !out.IsFull();) {
        grown = false;
        DirtyRegion next;
        for (IntRect rect : out.Rects()) {
            for (bool again = true; again;) {
                again = false;
                for (const IntRect& bounds : wholeOnly_) {
                    if (bounds.Intersects(rect) && !rect.Contains(bounds)) {
                        rect = rect.Union(bounds);
                        again = grown = true;
                    }
                }
            }
            next.Add(rect.Intersect(screen));
        }
        next.Simplify(screen);
        out = next;
    }
    return out;
}

void Renderer2D::Present(const DirtyRegion& region) {
    if (display_->IsHeadless()) return;
    SDL_Renderer* renderer = display_->Renderer();
    if (display_->IsSoftware() && !region.IsFull()) {
        // The software renderer draws into the window's own pixels: only the changed parts
        // need to reach the screen.
        SDL_RenderFlush(renderer);
        std::vector<SDL_Rect>& rects = presentRects_;
        rects.clear();
        for (const IntRect& r : region.Rects()) rects.push_back({r.x, r.y, r.w, r.h});
        if (rects.empty() || SDL_UpdateWindowSurfaceRects(display_->Window(), rects.data(),
                                                          static_cast<int>(rects.size())) == 0)
            return;
    }
    SDL_RenderPresent(renderer);
}

void Renderer2D::SetClip(const IntRect& rect) {
    clip_ = rect;
    SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(display_->Renderer(), &r);
}

SDL_Surface* Renderer2D::ScreenPixels() const {
    if (!display_->IsSoftware()) return nullptr;
    SDL_Surface* pixels =
        display_->IsHeadless() ? display_->Surface() : SDL_GetWindowSurface(display_->Window());
    if (pixels == nullptr || SDL_MUSTLOCK(pixels)) return nullptr;
    const Uint32 format = pixels->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? pixels
                                                                                  : nullptr;
}

void Renderer2D::DrawRect(const DrawList& list, const IntRect& rect) {
    SDL_Renderer* renderer = display_->Renderer();
    // What lies under the first command still changing here (the board under a beam) looks
    // the same from frame to frame: it is kept as it was drawn, and copied back in one go.
    std::uint64_t signature = SpriteCache::PackTint(list.background);
    std::size_t changing = list.commands.size();
    int under = 0;
    // And of everything drawn here: a look that changes through a few frames over and over (the
    // beams' texture) comes back to pictures already drawn, which are then copied whole.
    std::uint64_t whole = signature;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (!c.bounds.Intersects(rect)) continue;
        whole = DrawList::Combine(DrawList::Combine(DrawList::Combine(whole, c.id), c.look),
                                  c.steady ? 1 : 0);
        if (changing < list.commands.size()) continue;
        if (!c.steady) {
            changing = i;
            continue;
        }
        signature = DrawList::Combine(DrawList::Combine(signature, c.id), c.look);
        ++under;
    }
    Underlay* kept = nullptr;
    SDL_Surface* screen = nullptr;
    const bool small = rect.Area() * 8 <= static_cast<long long>(drawnSize_.x) * drawnSize_.y;
    // Pictures pay where the same rectangle comes back (a beam's texture frames), not where
    // it moves on (a hand gliding): only a rectangle drawn in a recent frame is kept.
    const bool recurring = small && DrawnRecently(rect);
    const bool keepable = !plain_ && under >= 2 && recurring;
    const bool keepWhole = !plain_ && recurring && changing < list.commands.size();
    if ((keepable || keepWhole) && (screen = ScreenPixels()) != nullptr) {
        for (Underlay& underlay : underlays_) {
            if (underlay.rect != rect) continue;
            if (!underlay.whole) {
                kept = &underlay;
            } else if (underlay.signature == whole) {
                CopyBack(underlay);
                return;
            }
        }
    }
    SetClip(rect);
    std::size_t from = 0;
    if (keepable && kept != nullptr && kept->signature == signature) {
        CopyBack(*kept);
        from = changing;
    } else {
        SDL_Color bg = ToSdl(list.background);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_Rect fill{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRect(renderer, &fill);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (keepable && screen != nullptr) {
            DrawCommands(list, rect, 0, changing);
            KeepUnderlay(rect, signature, screen, kept, false);
            from = changing;
        }
    }
    DrawCommands(list, rect, from, list.commands.size());
    if (keepWhole && screen != nullptr) KeepUnderlay(rect, whole, screen, nullptr, true);
}

bool Renderer2D::DrawnRecently(const IntRect& rect) {
    bool found = false;
    for (auto it = recentRects_.begin(); it != recentRects_.end();) {
        if (drawCount_ - it->second > RecentDraws) {
            it = recentRects_.erase(it);
            continue;
        }
        if (it->first == rect) {
            found = true;
            it->second = drawCount_;
        }
        ++it;
    }
    if (!found) recentRects_.emplace_back(rect, drawCount_);
    return found;
}

void Renderer2D::CopyBack(Underlay& kept) {
    SetClip(kept.rect);
    SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect at{kept.rect.x, kept.rect.y, kept.rect.w, kept.rect.h};
    SDL_RenderCopy(display_->Renderer(), kept.texture.get(), nullptr, &at);
    kept.used = drawCount_;
}

void Renderer2D::DrawCommands(const DrawList& list, const IntRect& rect, std::size_t from,
                              std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& command = list.commands[i];
        const IntRect where = command.bounds.Intersect(rect);
        if (where.Empty()) continue;
        SetClip(where);
        DrawOne(list, command);
    }
}

void Renderer2D::KeepUnderlay(const IntRect& rect, std::uint64_t signature, SDL_Surface* screen,
                              Underlay* reuse, bool whole) {
    SDL_RenderFlush(display_->Renderer());  // the pixels to keep are drawn now
    if (reuse == nullptr) {
        // Room for a few, an eighth of the screen's pixels in all (memory stays as it was),
        // least recently used out: they pay off where the same rectangles come back (beams),
        // not under what moves.
        constexpr std::size_t MostKept = 24;
        const long long room = static_cast<long long>(drawnSize_.x) * drawnSize_.y / 4;
        auto oldestKept = [&](std::size_t* count, long long* pixels) {
            auto oldest = underlays_.end();
            for (auto it = underlays_.begin(); it != underlays_.end(); ++it) {
                ++*count;
                *pixels += it->rect.Area();
                if (oldest == underlays_.end() || it->used < oldest->used) oldest = it;
            }
            return oldest;
        };
        for (;;) {
            std::size_t count = 0;
            long long pixels = 0;
            auto oldest = oldestKept(&count, &pixels);
            if (oldest == underlays_.end() || (count < MostKept && pixels + rect.Area() <= room))
                break;
            // A whole picture only takes room nothing recent uses: where more come back than
            // fit, drawing them is cheaper than keeping each one in turn.
            if (whole && drawCount_ - oldest->used < RecentDraws) return;
            underlays_.erase(oldest);
        }
        if (rect.Area() > room) return;
        // In the screen's own format, so that copying it back is a plain copy of rows (a
        // window's pixels are often XRGB, and converting them costs several times as much).
        SdlHandle::Texture texture(SDL_CreateTexture(display_->Renderer(), screen->format->format,
                                                     SDL_TEXTUREACCESS_STREAMING, rect.w, rect.h));
        if (texture == nullptr) return;
        ++stats_.picturesKept;
        underlays_.push_back({rect, 0, std::move(texture), 0, whole});
        reuse = &underlays_.back();
    }
    const auto* first =
        static_cast<const Uint8*>(screen->pixels) + rect.y * screen->pitch + rect.x * 4;
    if (SDL_UpdateTexture(reuse->texture.get(), nullptr, first, screen->pitch) != 0) return;
    reuse->signature = signature;
    reuse->used = drawCount_;
}

void Renderer2D::AtRest() {
    if (screenUnder_.texture == nullptr && build_.texture == nullptr) return;
    screenUnder_ = {};
    build_ = {};
    GiveBackFreedMemory();
}

void Renderer2D::DropUnderlays() {
    underlays_.clear();
    recentRects_.clear();
    screenUnder_ = {};
    build_ = {};
}

std::uint64_t Renderer2D::PrefixSignature(const DrawList& list, std::size_t count) {
    std::uint64_t signature = SpriteCache::PackTint(list.background);
    for (std::size_t i = 0; i < count; ++i)
        signature = DrawList::Combine(DrawList::Combine(signature, list.commands[i].id),
                                      list.commands[i].look);
    return signature;
}

std::size_t Renderer2D::UseScreenUnderlay(const DrawList& list, const DirtyRegion& drawn,
                                          const IntRect& screen, bool* make) {
    if (plain_) return 0;
    SDL_Surface* pixels = ScreenPixels();
    if (pixels == nullptr || pixels->w != screen.w || pixels->h != screen.h) return 0;
    auto drop = [&] { AtRest(); };
    const std::size_t steady = SteadyPrefix(list);
    if (steady == list.commands.size()) {
        // Nothing changes: the animation is over, and the frames may stop here for long.
        drop();
        return 0;
    }
    // Worth it where much of the screen is drawn again; small changes (beams) have pictures of
    // their own (Underlay).
    long long area = 0;
    for (const IntRect& rect : drawn.Rects()) area += rect.Area();
    if (area * 8 <= screen.Area()) {
        if (drawCount_ - screenUnder_.used > RecentDraws) drop();
        return 0;
    }
    if (ScreenUnderlayServes(list, steady, {screen.w, screen.h})) {
        screenUnder_.used = drawCount_;
        screenUnder_.fresh = false;
        return screenUnder_.count;
    }
    // Made only where the frame is drawn whole: elsewhere the screen keeps what it showed.
    if (!drawn.IsFull() || steady < FewestKept) return 0;
    *make = true;
    return steady;
}

std::size_t Renderer2D::SteadyPrefix(const DrawList& list) {
    std::size_t steady = 0;
    while (steady < list.commands.size() && list.commands[steady].steady) ++steady;
    return steady;
}

bool Renderer2D::ScreenUnderlayServes(const DrawList& list, std::size_t steady, Int2 size) const {
    return screenUnder_.texture != nullptr && screenUnder_.size == size &&
           screenUnder_.count <= steady &&
           PrefixSignature(list, screenUnder_.count) == screenUnder_.signature;
}

SdlHandle::Texture Renderer2D::ScreenTexture(Int2 size) {
    // One begun for a build, or the kept screen gone stale, is as good as a new one (all of it
    // is drawn over), and costs nothing: a new one is milliseconds of fresh pages.
    SdlHandle::Texture texture;
    if (build_.texture != nullptr && build_.size == size)
        texture = std::move(build_.texture);
    else if (screenUnder_.texture != nullptr && screenUnder_.size == size)
        texture = std::move(screenUnder_.texture);
    build_.texture.reset();
    screenUnder_ = {};
    if (texture != nullptr) return texture;
    return SdlHandle::Texture(SDL_CreateTexture(display_->Renderer(),
                                                ScreenPixels()->format->format,
                                                SDL_TEXTUREACCESS_STREAMING, size.x, size.y));
}

bool Renderer2D::PrepareScreenUnderlay(const DrawList& list, const DirtyRegion& region) {
    // As UseScreenUnderlay decides in a frame drawn whole (the region's, before the frame
    // grows it): whether that frame would make the kept screen.
    SDL_Surface* pixels = ScreenPixels();
    const Int2 size = display_->OutputSize();
    if (plain_ || !region.IsFull() || pixels == nullptr || pixels->w != size.x ||
        pixels->h != size.y || size != drawnSize_)
        return true;
    const std::size_t steady = SteadyPrefix(list);
    if (steady == list.commands.size() || steady < FewestKept ||
        ScreenUnderlayServes(list, steady, size))
        return true;
    // What lies at the bottom kept changing: the frame makes its kept screen itself.
    if (build_.held >= MostHeldForUnderlay) return true;
    ++build_.held;
    if (build_.texture == nullptr || build_.size != size) {
        const bool fresh = (screenUnder_.texture == nullptr || screenUnder_.size != size);
        SdlHandle::Texture texture = ScreenTexture(size);
        if (texture == nullptr) return true;  // the frame draws as it can
        build_.texture = std::move(texture);
        build_.size = size;
        // A new one took its milliseconds: drawing into it waits for the next frame.
        if (fresh) return false;
    }
    // Drawn on the screen's own pixels and kept: this frame is not shown, and the next one
    // drawn is drawn whole over them.
    scratched_ = true;
    const bool kept =
        KeepSteadyScreen(list, {0, 0, size.x, size.y}, steady, std::move(build_.texture), false);
    SDL_RenderSetClipRect(display_->Renderer(), nullptr);
    // Kept, the frame is drawn in the next one: making and drawing do not add up in one.
    return !kept;
}

bool Renderer2D::KeepSteadyScreen(const DrawList& list, const IntRect& screen, std::size_t steady,
                                  SdlHandle::Texture texture, bool fresh) {
    SDL_Surface* pixels = ScreenPixels();
    SDL_Renderer* renderer = display_->Renderer();
    SetClip(screen);
    const SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    const SDL_Rect fill{screen.x, screen.y, screen.w, screen.h};
    SDL_RenderFillRect(renderer, &fill);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawCommands(list, screen, 0, steady);
    SDL_RenderFlush(renderer);
    if (SDL_UpdateTexture(texture.get(), nullptr, pixels->pixels, pixels->pitch) != 0) return false;
    screenUnder_ = {std::move(texture),
                    {screen.w, screen.h},
                    steady,
                    PrefixSignature(list, steady),
                    drawCount_,
                    fresh};
    return true;
}

std::size_t Renderer2D::MakeScreenUnderlay(const DrawList& list, const IntRect& screen,
                                           std::size_t steady) {
    SdlHandle::Texture texture = ScreenTexture({screen.w, screen.h});
    if (texture == nullptr) return 0;
    // (The screen shows it already: this frame goes on drawing over it.)
    return KeepSteadyScreen(list, screen, steady, std::move(texture), true) ? steady : 0;
}

void Renderer2D::DrawOne(const DrawList& list, const DrawCommand& command) {
    switch (command.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton:
            DrawSprite(command);
            break;
        case DrawKind::Line:
            DrawLine(list, command);
            break;
        case DrawKind::Particles:
            DrawParticles(list, command);
            break;
        case DrawKind::Image:
            DrawImage(command);
            break;
        case DrawKind::Text:
            DrawText(command);
            break;
    }
}

bool Renderer2D::MakeReady(const DrawCommand& c, bool steady, bool ahead, bool soon) {
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton:
        case DrawKind::Image: {
            Color flat;
            // Its first look, long for a large sprite, is taken on a thread when allowed.
            if (ahead && !c.name.empty() && !sprites_->SourceReadySoon(c.name)) return false;
            if (c.name.empty() || sprites_->IsSolid(c.name, &flat)) break;  // filled
            if (!display_->IsSoftware()) {
                const Vec2 size = c.kind == DrawKind::Image ? Vec2{c.rect.w, c.rect.h} : c.size;
                sprites_->Get(c.name, size.x, size.y);
                break;
            }
            Vec2 size = c.size;
            Vec2 rest = c.restSize;
            int quarter = 0;
            if (c.kind == DrawKind::Image) {
                size = {c.rect.w, c.rect.h};
                if (c.preserveAspect) {  // as DrawImage fits it
                    const float aspect = sprites_->Aspect(c.name);
                    const float w = std::min(size.x, size.y * aspect);
                    size = {w, w / aspect};
                    const float restW = std::min(rest.x, rest.y * aspect);
                    rest = {restW, restW / aspect};
                }
                // Turned or filled round: triangles, drawn from the picture at rest.
                if (std::abs(c.degrees) > 0.01f || c.fill == DrawFill::Radial360) steady = false;
            } else {
                // As DrawSprite: a quarter turn has a turned picture, other turns and flips
                // are drawn from the unturned one at rest.
                const float quarters = c.degrees / 90.0f;
                const int turns = static_cast<int>(std::lround(quarters));
                if (std::abs(quarters - static_cast<float>(turns)) < 0.0002f && !c.flipX &&
                    !c.flipY) {
                    quarter = ((turns % 4) + 4) % 4;
                } else {
                    steady = false;
                }
            }
            if (ahead) {
                // The size and tint PictureFor asks for.
                const Vec2 made = steady ? size : rest;
                if (!sprites_->ExactReadySoon(c.name, static_cast<int>(std::lround(made.x)),
                                              static_cast<int>(std::lround(made.y)),
                                              steady ? c.color : Color::White(), quarter, soon))
                    return false;
            }
            PictureFor(c.name, size, rest, c.color, steady, quarter);
            break;
        }
        case DrawKind::Text: {
            DrawCommand at = c;
            at.steady = steady;
            const TextLayout layout = LayOutText(at);
            // As DrawText: a steady text's lines in its colour and its shadow's, others white.
            const bool tinted = steady && display_->IsSoftware();
            for (const std::string& line : textLines_) {
                if (!tinted) {
                    texts_->Get(line, layout.pixels, c.bold);
                    continue;
                }
                if (c.shadow)
                    texts_->GetTinted(line, layout.pixels, c.bold,
                                      SpriteCache::PackTint(Color(0, 0, 0, c.color.a * 0.45f)));
                texts_->GetTinted(line, layout.pixels, c.bold, SpriteCache::PackTint(c.color));
            }
            break;
        }
        default:
            break;
    }
    return true;
}

void Renderer2D::Prewarm(const DrawList& list) {
    // The pictures the first frames will draw from: each look's own, and the one of its size at
    // rest that it is drawn from while it grows in or fades; and its texts at their size at
    // rest. They are kept until a frame has drawn them.
    sprites_->SetPrewarming(true);
    texts_->SetPrewarming(true);
    for (const DrawCommand& c : list.commands) {
        if (c.kind != DrawKind::Text && display_->IsSoftware()) MakeReady(c, true);
        MakeReady(c, false);
    }
    sprites_->SetPrewarming(false);
    texts_->SetPrewarming(false);
    GiveBackFreedMemory();  // what rasterising them used on the way
}

bool Renderer2D::CostlyToMake(const DrawCommand& c) {
    if (c.bounds.Area() < MakesAlonePixels) return false;
    Color flat;
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton:
        case DrawKind::Image:
            return !c.name.empty() &&
                   !(sprites_->IsKnown(c.name) && sprites_->IsSolid(c.name, &flat));
        case DrawKind::Text:
            return true;
        case DrawKind::Line:
        case DrawKind::Particles:
            return false;
    }
    return false;
}

void Renderer2D::QueuePrewarm(const DrawList& list) {
    // The looks Prewarm makes, in its order.
    for (const DrawCommand& c : list.commands) {
        if (c.kind != DrawKind::Text && display_->IsSoftware()) prewarmQueue_.emplace_back(c, true);
        prewarmQueue_.emplace_back(c, false);
    }
}

bool Renderer2D::PrewarmSome(double seconds) {
    if (prewarmQueue_.empty()) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(0.0, seconds)));
    const long madeBefore = sprites_->RasterCount() + texts_->RenderCount();
    sprites_->SetPrewarming(true);
    texts_->SetPrewarming(true);
    // Each look once at most: one still being rasterised on a thread waits at the back. Out of
    // time once something was made, as Prepare.
    for (std::size_t left = prewarmQueue_.size(); left > 0; --left) {
        const bool madeSome = sprites_->RasterCount() + texts_->RenderCount() != madeBefore;
        if (madeSome && CostlyToMake(prewarmQueue_.front().first)) break;
        std::pair<DrawCommand, bool> look = std::move(prewarmQueue_.front());
        prewarmQueue_.pop_front();
        if (!MakeReady(look.first, look.second, true)) prewarmQueue_.push_back(std::move(look));
        if (Clock::now() >= end && sprites_->RasterCount() + texts_->RenderCount() != madeBefore)
            break;
    }
    sprites_->SetPrewarming(false);
    texts_->SetPrewarming(false);
    if (!prewarmQueue_.empty()) return false;
    GiveBackFreedMemory();  // what rasterising them used on the way
    return true;
}

bool Renderer2D::Prepare(const DrawList& list, const DirtyRegion& region, double seconds) {
    if (plain_) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(std::max(0.0, seconds)));
    const long madeBefore = sprites_->RasterCount() + texts_->RenderCount();
    sprites_->SetPrewarming(true);
    texts_->SetPrewarming(true);
    // Out of time once something was made: what is left waits. (A long list of what is made
    // already is no reason to wait.)
    // Large pictures are rasterised on threads meanwhile; the frame waits for them.
    std::size_t done = 0;
    bool waiting = false;
    // Only what the frame draws: outside its rectangles nothing is (a beam's frame draws a few
    // of the board's hundreds of commands).
    const bool everywhere = region.IsFull() || scratched_;
    for (const DrawCommand& c : list.commands) {
        if (!everywhere && !region.Touches(c.bounds)) {
            ++done;
            continue;
        }
        const bool madeSome = sprites_->RasterCount() + texts_->RenderCount() != madeBefore;
        if (madeSome && CostlyToMake(c)) break;
        if (c.kind == DrawKind::Line)
            MakeLineReady(list, c);
        else if (!MakeReady(c, c.steady, true, true))
            waiting = true;
        ++done;
        if (Clock::now() >= end && sprites_->RasterCount() + texts_->RenderCount() != madeBefore)
            break;
    }
    sprites_->SetPrewarming(false);
    texts_->SetPrewarming(false);
    if (done != list.commands.size() || waiting) return false;
    // Making the last of them took a good part of the budget: drawn in the next frame, so that
    // making and drawing do not add up in this one.
    const bool made = sprites_->RasterCount() + texts_->RenderCount() != madeBefore;
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    // (Not for ever: where every frame makes something new, a beam's tint or texture frame on a
    // slow machine, the screen would never change.)
    if (made && spent > seconds * DrawAfterMaking && heldForMaking_ < MostHeldForMaking) {
        ++heldForMaking_;
        return false;
    }
    return PrepareScreenUnderlay(list, region);
}

void Renderer2D::GiveBackFreedMemory() {
#if defined(__GLIBC__)
    // Pixels freed amid the heap stay with the process until it is trimmed.
    malloc_trim(0);
#endif
}

void Renderer2D::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                              const std::vector<int>& indices, bool additive) {
    if (vertices.empty()) return;
    SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(display_->Renderer(), mode);
    }
    SDL_RenderGeometry(
        display_->Renderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    if (texture == nullptr) SDL_SetRenderDrawBlendMode(display_->Renderer(), SDL_BLENDMODE_BLEND);
}

void Renderer2D::DrawTexturedQuad(SDL_Texture* texture, Vec2 centre, Vec2 size, float screenDegrees,
                                  bool flipX, bool flipY, Color color, bool additive) {
    if (texture == nullptr || color.a <= 0 || size.x <= 0 || size.y <= 0) return;
    SDL_Color c = ToSdl(color);
    // A copy (turned or not) takes the software renderer's blitters, several times faster
    // than textured triangles; they stay fastest with an untinted texture.
    SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && std::abs(screenDegrees) < 0.01f) {
        SDL_RenderCopyF(display_->Renderer(), texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(display_->Renderer(), texture, nullptr, &dst, screenDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void Renderer2D::Fill(const SDL_FRect& area, SDL_Color colour, bool additive) {
    SDL_Renderer* renderer = display_->Renderer();
    SDL_Surface* pixels = additive ? nullptr : ScreenPixels();
    if (pixels == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // A plain colour over what is drawn (a popup's dim layer covers most of the screen):
    // blended straight into the software renderer's pixels, several times faster than SDL's
    // fill. It covers the pixels between the area's rounded edges.
    const IntRect rect =
        IntRect{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)), 0, 0};
    const int right = static_cast<int>(std::lround(area.x + area.w));
    const int bottom = static_cast<int>(std::lround(area.y + area.h));
    const IntRect inside =
        IntRect{rect.x, rect.y, right - rect.x, bottom - rect.y}.Intersect(clip_).Intersect(
            {0, 0, pixels->w, pixels->h});
    if (inside.Empty()) return;
    SDL_RenderFlush(renderer);  // what was queued lies underneath
    const std::uint32_t a = colour.a;
    const std::uint32_t keep = 255 - a;
    const std::uint32_t r = colour.r * a, g = colour.g * a, b = colour.b * a;
#if defined(__SSE2__)
    // The same sums four pixels at a time, each channel in a 16-bit lane: v * keep + c * a + 128
    // stays below 65536, so the rounding is the scalar one exactly.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    // Per pixel, lanes b, g, r, alpha (little-endian ARGB); the alpha lane comes out as 0 and is
    // set to 255 after.
    const __m128i adds = _mm_set_epi16(0, static_cast<short>(r + 128), static_cast<short>(g + 128),
                                       static_cast<short>(b + 128), 0, static_cast<short>(r + 128),
                                       static_cast<short>(g + 128), static_cast<short>(b + 128));
    const __m128i alphaMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto blend = [&](__m128i half) {
        __m128i n = _mm_add_epi16(_mm_mullo_epi16(half, keeps), adds);
        n = _mm_and_si128(n, alphaMask);
        return _mm_srli_epi16(_mm_add_epi16(n, _mm_srli_epi16(n, 8)), 8);
    };
#endif
    for (int y = inside.y; y < inside.Bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels->pixels) +
                                                     y * pixels->pitch) +
                    inside.x;
        int x = 0;
#if defined(__SSE2__)
        for (; !plain_ && x + 4 <= inside.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i low = blend(_mm_unpacklo_epi8(p, zero));
            const __m128i high = blend(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                             _mm_or_si128(_mm_packus_epi16(low, high), opaque));
        }
#endif
        for (; x < inside.w; ++x) {
            const std::uint32_t p = row[x];
            // (v * keep + c * a) / 255, rounded, per channel.
            std::uint32_t nr = ((p >> 16) & 0xFFu) * keep + r + 128;
            std::uint32_t ng = ((p >> 8) & 0xFFu) * keep + g + 128;
            std::uint32_t nb = (p & 0xFFu) * keep + b + 128;
            nr = (nr + (nr >> 8)) >> 8;
            ng = (ng + (ng >> 8)) >> 8;
            nb = (nb + (nb >> 8)) >> 8;
            row[x] = 0xFF000000u | nr << 16 | ng << 8 | nb;
        }
    }
}

void Renderer2D::Blit(const SpriteCache::Picture& picture, const SDL_Rect& src, const SDL_Rect& dst,
                      Color tint, bool additive) {
    SDL_Renderer* renderer = display_->Renderer();
    SDL_Texture* texture = picture.texture;
    const SDL_Color mod = ToSdl(tint);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    const IntRect core = picture.core.Intersect({src.x, src.y, src.w, src.h});
    // Blending an opaque pixel gives that pixel: for a small part on screen one blended copy
    // costs less than nine, with the same result when unscaled (and a scaled copy is only ever
    // drawn whole, so its part on screen is always the same).
    constexpr long long SplitArea = 128 * 128;
    const bool large = IntRect{dst.x, dst.y, dst.w, dst.h}.Intersect(clip_).Area() >= SplitArea;
    if (additive || mod.a < 255 || core.Empty() || src.w <= 0 || src.h <= 0 || !large) {
        SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, texture, &src, &dst);
        return;
    }
    // The opaque core is copied without blending, the rim around it blended: pieces of a
    // 3 x 3 grid whose edges map to whole pixels, so they tile the destination exactly.
    const int xs[4] = {src.x, core.x, core.Right(), src.x + src.w};
    const int ys[4] = {src.y, core.y, core.Bottom(), src.y + src.h};
    auto mapX = [&](int x) {
        return dst.x +
               static_cast<int>(std::lround(static_cast<double>(x - src.x) * dst.w / src.w));
    };
    auto mapY = [&](int y) {
        return dst.y +
               static_cast<int>(std::lround(static_cast<double>(y - src.y) * dst.h / src.h));
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect from{xs[column], ys[row], xs[column + 1] - xs[column],
                                ys[row + 1] - ys[row]};
            const int x0 = mapX(xs[column]);
            const int y0 = mapY(ys[row]);
            const SDL_Rect to{x0, y0, mapX(xs[column + 1]) - x0, mapY(ys[row + 1]) - y0};
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            SDL_SetTextureBlendMode(
                texture, row == 1 && column == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer, texture, &from, &to);
        }
    }
}

SpriteCache::Picture Renderer2D::PictureFor(const std::string& name, Vec2 size, Vec2 restSize,
                                            Color tint, bool steady, int quarterTurns) {
    // A steady look gets a picture of its own, its tint in it; one still changing is drawn
    // scaled (and tinted) from the picture of its size at rest, the same in every frame.
    const Vec2 made = steady ? size : restSize;
    const int w = static_cast<int>(std::lround(made.x));
    const int h = static_cast<int>(std::lround(made.y));
    return sprites_->GetExact(name, w, h, steady ? tint : Color::White(), quarterTurns);
}

void Renderer2D::DrawSprite(const DrawCommand& c) {
    ++stats_.sprites;
    const bool unturned = std::abs(c.degrees) < 0.01f;
    Color flat;
    if (unturned && sprites_->IsSolid(c.name, &flat)) {
        // A plain rectangle: filled, not copied.
        SDL_Color col =
            ToSdl({c.color.r * flat.r, c.color.g * flat.g, c.color.b * flat.b, c.color.a * flat.a});
        SDL_FRect dst{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x,
                      c.size.y};
        Fill(dst, col, c.additive);
        return;
    }
    // Quarter turns are copies of a picture turned once, for the software renderer: no
    // rotation in every frame.
    const float quarters = c.degrees / 90.0f;
    const int turns = static_cast<int>(std::lround(quarters));
    if (display_->IsSoftware() && std::abs(quarters - static_cast<float>(turns)) < 0.0002f &&
        !c.flipX && !c.flipY) {
        const int quarter = ((turns % 4) + 4) % 4;
        const bool odd = quarter % 2 == 1;
        if (SpriteCache::Picture picture =
                PictureFor(c.name, c.size, c.restSize, c.color, c.steady, quarter)) {
            const Int2 size = SpriteCache::TextureSize(picture.texture);
            // On screen a turned picture is as wide as the sprite is high.
            const float w = odd ? c.size.y : c.size.x;
            const float h = odd ? c.size.x : c.size.y;
            const SDL_Rect dst{static_cast<int>(std::lround(c.centre.x - w * 0.5f)),
                               static_cast<int>(std::lround(c.centre.y - h * 0.5f)),
                               c.steady ? size.x : std::max(1, static_cast<int>(std::lround(w))),
                               c.steady ? size.y : std::max(1, static_cast<int>(std::lround(h)))};
            Blit(picture, {0, 0, size.x, size.y}, dst, c.steady ? Color::White() : c.color,
                 c.additive);
            return;
        }
    }
    SDL_Texture* texture = nullptr;
    if (display_->IsSoftware())
        texture = PictureFor(c.name, c.size, c.restSize, c.color, false).texture;
    if (texture == nullptr) texture = sprites_->Get(c.name, c.size.x, c.size.y);
    DrawTexturedQuad(texture, c.centre, c.size, c.degrees, c.flipX, c.flipY, c.color, c.additive);
}

void Renderer2D::DrawLine(const DrawList& list, const DrawCommand& c) {
    if (c.count < 2) return;
    const Vec2* points = list.points.data() + c.first;
    float total = 0;
    for (std::uint32_t i = 1; i < c.count; ++i) total += (points[i] - points[i - 1]).Length();
    if (total <= 0) return;
    ++stats_.lines;
    const float averageWidth = (c.startWidth + c.endWidth) * 0.5f;
    const float repeat = c.textureLength > 0 ? c.textureLength : total;
    if (!c.name.empty() && DrawStraightLine(list, c)) return;
    SDL_Texture* texture = c.name.empty() ? nullptr : sprites_->Get(c.name, repeat, averageWidth);
    SDL_Color col = ToSdl(c.color);

    vertices_.clear();
    indices_.clear();
    float travelled = 0;
    // Short pieces as well: the software rasteriser walks each triangle's bounding box, which for
    // a long slanted segment is mostly empty.
    const float maxPiece = std::max(12.0f, 1.5f * std::max(c.startWidth, c.endWidth));
    auto widthAt = [&](float distance) { return Lerp(c.startWidth, c.endWidth, distance / total); };
    for (std::uint32_t i = 1; i < c.count; ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 b = points[i];
        const float length = (b - a).Length();
        if (length <= 0) continue;
        const Vec2 along = (b - a) * (1.0f / length);
        const Vec2 n{along.y, -along.x};
        const float start = travelled;
        const float end = travelled + length;
        // One quad per texture repeat, so u stays within 0..1.
        float pieceStart = start;
        while (pieceStart < end - 1e-3f) {
            const float cycle = std::floor(pieceStart / repeat + 1e-5f);
            const float pieceEnd = std::min({end, (cycle + 1) * repeat, pieceStart + maxPiece});
            const float u0 = texture != nullptr ? pieceStart / repeat - cycle : 0;
            const float u1 = texture != nullptr ? pieceEnd / repeat - cycle : 1;
            const Vec2 s0 = a + along * (pieceStart - start);
            const Vec2 s1 = a + along * (pieceEnd - start);
            const float w0 = widthAt(pieceStart) * 0.5f;
            const float w1 = widthAt(pieceEnd) * 0.5f;
            const int base = static_cast<int>(vertices_.size());
            vertices_.push_back(Vertex(s0 + n * w0, col, u0, 0));
            vertices_.push_back(Vertex(s1 + n * w1, col, u1, 0));
            vertices_.push_back(Vertex(s1 - n * w1, col, u1, 1));
            vertices_.push_back(Vertex(s0 - n * w0, col, u0, 1));
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
            pieceStart = pieceEnd;
        }
        travelled = end;
    }
    DrawGeometry(texture, vertices_, indices_, c.additive);
}

namespace {

// The quarter turns of a segment from a to b: right 0, down 1, left 2, up 3.
int SegmentTurns(Vec2 a, Vec2 b) {
    const bool horizontal = std::abs(b.y - a.y) <= 0.01f;
    const bool forward = horizontal ? b.x > a.x : b.y > a.y;
    return horizontal ? (forward ? 0 : 2) : (forward ? 1 : 3);
}

}  // namespace

bool Renderer2D::IsStraightLine(const DrawList& list, const DrawCommand& c) {
    const Vec2* points = list.points.data() + c.first;
    if (c.name.empty() || c.startWidth != c.endWidth || c.startWidth <= 0 || c.textureLength <= 0)
        return false;
    for (std::uint32_t i = 1; i < c.count; ++i) {
        const Vec2 d = points[i] - points[i - 1];
        if (std::abs(d.x) > 0.01f && std::abs(d.y) > 0.01f) return false;
    }
    return true;
}

Int2 Renderer2D::StraightLinePicture(const DrawCommand& c) {
    // One column to spare: pieces placed on whole pixels may come out a pixel longer.
    return {static_cast<int>(std::ceil(c.textureLength)) + 1,
            std::max(1, static_cast<int>(std::lround(c.startWidth)))};
}

void Renderer2D::MakeLineReady(const DrawList& list, const DrawCommand& c) {
    // The pictures DrawStraightLine takes, one per way its segments run.
    if (c.count < 2 || !IsStraightLine(list, c)) return;
    const Vec2* points = list.points.data() + c.first;
    const Int2 picture = StraightLinePicture(c);
    const bool added = c.additive && ScreenPixels() != nullptr;
    bool made[4] = {};
    for (std::uint32_t i = 1; i < c.count; ++i) {
        if ((points[i] - points[i - 1]).Length() <= 0) continue;
        const int turns = SegmentTurns(points[i - 1], points[i]);
        if (made[turns]) continue;
        made[turns] = true;
        if (added)
            sprites_->PremultipliedPixels(c.name, picture.x, picture.y, c.color, turns);
        else
            sprites_->GetExact(c.name, picture.x, picture.y, c.color, turns);
    }
}

bool Renderer2D::DrawStraightLine(const DrawList& list, const DrawCommand& c) {
    const Vec2* points = list.points.data() + c.first;
    if (!IsStraightLine(list, c)) return false;
    const float repeat = c.textureLength;
    const Int2 picture = StraightLinePicture(c);
    const int along = picture.x;
    const int across = picture.y;
    const SDL_BlendMode mode = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Added into the software renderer's own pixels by hand, from premultiplied pictures:
    // SDL's additive copy costs several times as much per pixel, and beams are what moves.
    SDL_Surface* screen = c.additive ? ScreenPixels() : nullptr;
    if (screen != nullptr) SDL_RenderFlush(display_->Renderer());
    float travelled = 0;
    for (std::uint32_t i = 1; i < c.count; ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 b = points[i];
        const float length = (b - a).Length();
        if (length <= 0) continue;
        const bool horizontal = std::abs(b.y - a.y) <= 0.01f;
        const bool forward = horizontal ? b.x > a.x : b.y > a.y;
        // The texture runs along the segment.
        const int turns = SegmentTurns(a, b);
        SDL_Surface* pixels =
            screen != nullptr ? sprites_->PremultipliedPixels(c.name, along, across, c.color, turns)
                              : nullptr;
        SDL_Texture* texture =
            pixels != nullptr ? nullptr
                              : sprites_->GetExact(c.name, along, across, c.color, turns).texture;
        if (pixels == nullptr && texture == nullptr) return false;
        if (texture != nullptr) SDL_SetTextureBlendMode(texture, mode);
        const float sign = forward ? 1.0f : -1.0f;
        const float origin = horizontal ? a.x : a.y;
        const int side =
            static_cast<int>(std::lround((horizontal ? a.y : a.x) - c.startWidth * 0.5f));
        const float start = travelled;
        const float end = travelled + length;
        for (float from = start; from < end - 1e-3f;) {
            const float cycle = std::floor(from / repeat + 1e-5f);
            const float to = std::min(end, (cycle + 1) * repeat);
            // Where the piece starts and ends on screen, in whole pixels, and where in the
            // texture it starts.
            const int p0 = static_cast<int>(std::lround(origin + sign * (from - start)));
            const int p1 = static_cast<int>(std::lround(origin + sign * (to - start)));
            const int offset = static_cast<int>(
                std::lround((from - cycle * repeat) / repeat * static_cast<float>(along - 1)));
            const int piece = std::min(std::abs(p1 - p0), along - offset);
            if (piece > 0) {
                // Source along the texture's own turned axis; destination from the piece's
                // start in the direction of travel.
                const int u = (turns == 0 || turns == 1) ? offset : along - offset - piece;
                const int lo = forward ? p0 : p0 - piece;
                SDL_Rect src =
                    horizontal ? SDL_Rect{u, 0, piece, across} : SDL_Rect{0, u, across, piece};
                SDL_Rect dst = horizontal ? SDL_Rect{lo, side, piece, across}
                                          : SDL_Rect{side, lo, across, piece};
                if (pixels != nullptr) {
                    AddPixels(*pixels, src, dst, *screen);
                } else {
                    SDL_RenderCopy(display_->Renderer(), texture, &src, &dst);
                }
            }
            from = to;
        }
        travelled = end;
    }
    return true;  // (counted by DrawLine)
}

void Renderer2D::AddPixels(const SDL_Surface& from, const SDL_Rect& src, const SDL_Rect& dst,
                           SDL_Surface& to) {
    // Where the copy lands inside the current clip, and where in the source that starts.
    const IntRect inside =
        IntRect{dst.x, dst.y, dst.w, dst.h}.Intersect(clip_).Intersect({0, 0, to.w, to.h});
    if (inside.Empty()) return;
    const int sx = src.x + (inside.x - dst.x);
    const int sy = src.y + (inside.y - dst.y);
    for (int y = 0; y < inside.h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
                             static_cast<const Uint8*>(from.pixels) + (sy + y) * from.pitch) +
                         sx;
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(to.pixels) +
                                                     (inside.y + y) * to.pitch) +
                    inside.x;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time: a saturating add of every byte, the opacity held at 255.
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= inside.w; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_adds_epu8(a, b), opaque));
        }
#endif
        for (; x < inside.w; ++x) {
            // Each colour byte plus the premultiplied one, held at 255: four at a time.
            const std::uint32_t a = out[x];
            const std::uint32_t b = in[x];
            const std::uint32_t low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
            const std::uint32_t high = (a ^ b) & 0x80808080u;
            const std::uint32_t carry = ((a & b) | (high & low)) & 0x80808080u;
            out[x] = (low ^ high) | ((carry >> 7) * 0xFFu) | 0xFF000000u;
        }
    }
}

void Renderer2D::DrawParticles(const DrawList& list, const DrawCommand& c) {
    if (c.count == 0) return;
    const DrawList::Particle* particles = list.particles.data() + c.first;
    float largest = std::max(c.restSize.x, c.restSize.y);
    for (std::uint32_t i = 0; i < c.count; ++i) largest = std::max(largest, particles[i].half * 2);
    SDL_Texture* texture = nullptr;
    if (!c.name.empty()) {
        texture = sprites_->Get(c.name, largest, largest);
    } else {
        if (dot_ == nullptr) dot_ = MakeDot(display_->Renderer());
        texture = dot_.get();
    }
    if (texture == nullptr) return;
    vertices_.clear();
    indices_.clear();
    for (std::uint32_t i = 0; i < c.count; ++i) {
        const DrawList::Particle& p = particles[i];
        const float radians = p.degrees * Pi / 180.0f;
        const float cs = std::cos(radians) * p.half;
        const float sn = std::sin(radians) * p.half;
        const SDL_Color col = ToSdl(p.color);
        const Vec2 o = p.centre;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back(Vertex({o.x - cs + sn, o.y - sn - cs}, col, 0, 0));
        vertices_.push_back(Vertex({o.x + cs + sn, o.y + sn - cs}, col, 1, 0));
        vertices_.push_back(Vertex({o.x + cs - sn, o.y + sn + cs}, col, 1, 1));
        vertices_.push_back(Vertex({o.x - cs - sn, o.y - sn + cs}, col, 0, 1));
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        ++stats_.particles;
    }
    DrawGeometry(texture, vertices_, indices_, c.additive);
}

void Renderer2D::DrawImage(const DrawCommand& c) {
    Color color = c.color;
    const float fill = Clamp01(c.fillAmount);
    Rect rect = c.rect;
    Vec2 rest = c.restSize;
    SDL_Texture* texture = nullptr;
    bool solid = false;
    const Color tint = color;
    const bool hasSprite = !c.name.empty();
    if (hasSprite) {
        Color flat;
        if (sprites_->IsSolid(c.name, &flat)) {
            solid = true;
            color = {color.r * flat.r, color.g * flat.g, color.b * flat.b, color.a * flat.a};
            if (color.a <= 0) return;
        }
        if (c.preserveAspect) {
            const float aspect = sprites_->Aspect(c.name);
            const float w = std::min(rect.w, rect.h * aspect);
            const float h = w / aspect;
            rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
            const float restW = std::min(rest.x, rest.y * aspect);
            rest = {restW, restW / aspect};
        }
    }
    ++stats_.images;

    const float degrees = c.degrees;
    SDL_Color col = ToSdl(color);
    if (c.fill != DrawFill::Radial360 && std::abs(degrees) <= 0.01f) {
        // Straight and unturned: a (partial) copy or a filled rectangle, which the software
        // renderer blits several times faster than triangles.
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (c.fill == DrawFill::Horizontal) {
            x0 = c.fillOrigin == 1 ? 1 - fill : 0;
            x1 = c.fillOrigin == 1 ? 1 : fill;
        } else if (c.fill == DrawFill::Vertical) {
            y0 = c.fillOrigin == 1 ? 0 : 1 - fill;
            y1 = c.fillOrigin == 1 ? fill : 1;
        }
        SDL_FRect dst{rect.x + x0 * rect.w, rect.y + y0 * rect.h, (x1 - x0) * rect.w,
                      (y1 - y0) * rect.h};
        SDL_BlendMode mode = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (hasSprite && !solid && display_->IsSoftware()) {
            if (SpriteCache::Picture picture =
                    PictureFor(c.name, {rect.w, rect.h}, rest, tint, c.steady)) {
                const Int2 size = SpriteCache::TextureSize(picture.texture);
                SDL_Rect src{static_cast<int>(std::lround(x0 * static_cast<float>(size.x))),
                             static_cast<int>(std::lround(y0 * static_cast<float>(size.y))), 0, 0};
                src.w = static_cast<int>(std::lround(x1 * static_cast<float>(size.x))) - src.x;
                src.h = static_cast<int>(std::lround(y1 * static_cast<float>(size.y))) - src.y;
                if (src.w <= 0 || src.h <= 0) return;
                SDL_Rect at;
                if (c.steady) {
                    // Its own picture: an unscaled copy.
                    at = {static_cast<int>(std::lround(rect.x)) + src.x,
                          static_cast<int>(std::lround(rect.y)) + src.y, src.w, src.h};
                } else {
                    const int left = static_cast<int>(std::lround(dst.x));
                    const int top = static_cast<int>(std::lround(dst.y));
                    at = {left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left,
                          static_cast<int>(std::lround(dst.y + dst.h)) - top};
                    if (at.w <= 0 || at.h <= 0) return;
                }
                Blit(picture, src, at, c.steady ? Color::White() : tint, c.additive);
                return;
            }
        }
        if (hasSprite && !solid) texture = sprites_->Get(c.name, rect.w, rect.h);
        if (texture == nullptr) {
            Fill(dst, col, c.additive);
        } else {
            const Int2 size = SpriteCache::TextureSize(texture);
            SDL_Rect src{static_cast<int>(std::lround(x0 * static_cast<float>(size.x))),
                         static_cast<int>(std::lround(y0 * static_cast<float>(size.y))), 0, 0};
            src.w = static_cast<int>(std::lround(x1 * static_cast<float>(size.x))) - src.x;
            src.h = static_cast<int>(std::lround(y1 * static_cast<float>(size.y))) - src.y;
            if (src.w <= 0 || src.h <= 0) return;
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(texture, col.a);
            SDL_RenderCopyF(display_->Renderer(), texture, &src, &dst);
        }
        return;
    }

    // The filled part as a polygon in the rectangle's unit square (y down).
    std::vector<Vec2>& polygon = polygon_;
    polygon.clear();
    switch (c.fill) {
        case DrawFill::None:
            polygon.assign({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            break;
        case DrawFill::Horizontal: {
            const float x0 = c.fillOrigin == 1 ? 1 - fill : 0;
            const float x1 = c.fillOrigin == 1 ? 1 : fill;
            polygon.assign({{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}});
            break;
        }
        case DrawFill::Vertical: {
            const float y0 = c.fillOrigin == 1 ? 0 : 1 - fill;
            const float y1 = c.fillOrigin == 1 ? fill : 1;
            polygon.assign({{0, y0}, {1, y0}, {1, y1}, {0, y1}});
            break;
        }
        case DrawFill::Radial360: {
            // Clockwise from the origin side (0 top, 1 right, 2 bottom, 3 left); the boundary is
            // straight between corners, so the corners and both ends are all the points needed.
            const float startDeg = static_cast<float>(((c.fillOrigin % 4) + 4) % 4) * 90.0f;
            const float endDeg = startDeg + fill * 360.0f;
            auto boundary = [](float deg) {
                const float r = deg * Pi / 180.0f;
                const float dx = std::sin(r);
                const float dy = -std::cos(r);
                const float t = std::min(std::abs(dx) > 1e-6f ? 0.5f / std::abs(dx) : 1e9f,
                                         std::abs(dy) > 1e-6f ? 0.5f / std::abs(dy) : 1e9f);
                return Vec2{0.5f + dx * t, 0.5f + dy * t};
            };
            polygon.push_back({0.5f, 0.5f});
            polygon.push_back(boundary(startDeg));
            for (float corner = 45; corner < endDeg; corner += 90) {
                if (corner > startDeg && corner < endDeg) polygon.push_back(boundary(corner));
            }
            polygon.push_back(boundary(endDeg));
            break;
        }
    }

    // Triangles sample whatever size they are given: the picture at rest (made ahead, as for a
    // turned sprite) rather than one rasterised for this size in the frame.
    if (hasSprite && !solid && display_->IsSoftware())
        texture = PictureFor(c.name, {rect.w, rect.h}, rest, tint, false).texture;
    if (hasSprite && !solid && texture == nullptr) texture = sprites_->Get(c.name, rect.w, rect.h);
    const bool turned = std::abs(degrees) > 0.01f;
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : polygon) {
        Vec2 screen{rect.x + p.x * rect.w, rect.y + p.y * rect.h};
        if (turned) screen = DrawListBuilder::Turn(screen, c.pivot, degrees);
        vertices_.push_back(Vertex(screen, col, p.x, p.y));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    DrawGeometry(texture, vertices_, indices_, c.additive);
}

Renderer2D::TextLayout Renderer2D::LayOutText(const DrawCommand& c) {
    TextLayout layout;
    // A text still changing size (a popup growing) is laid out at its size at rest and drawn
    // scaled from those lines: no text is rendered again in its frames.
    layout.scaled = !c.steady && c.restFontPixels > 0 &&
                    std::lround(c.fontPixels) != std::lround(c.restFontPixels);
    layout.scale = layout.scaled ? c.fontPixels / c.restFontPixels : 1.0f;
    layout.rect =
        layout.scaled ? Rect{0, 0, c.rect.w / layout.scale, c.rect.h / layout.scale} : c.rect;
    std::vector<std::string>& lines = textLines_;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = c.name.find('\n', start);
        if (count == lines.size()) lines.emplace_back();
        lines[count++].assign(c.name, start,
                              end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    lines.resize(count);

    layout.pixels =
        std::max(TextCache::MinPixelSize,
                 static_cast<int>(std::lround(layout.scaled ? c.restFontPixels : c.fontPixels)));
    auto measure = [&](int size) {
        layout.width = 0;
        for (const std::string& line : lines)
            layout.width =
                std::max(layout.width, static_cast<float>(texts_->Width(line, size, c.bold)));
        layout.height =
            static_cast<float>(texts_->LineSkip(size, c.bold)) * static_cast<float>(lines.size());
    };
    measure(layout.pixels);
    // Fitted in its rectangle: a text too large is rendered again at the size that fits.
    const Rect& rect = layout.rect;
    const float fit = std::min(
        rect.w > 0 && layout.width > rect.w ? rect.w / layout.width : 1.0f,
        rect.h > 0 && layout.height > rect.h * 1.15f ? rect.h * 1.15f / layout.height : 1.0f);
    if (fit < 1.0f) {
        layout.pixels =
            std::max(TextCache::MinPixelSize,
                     static_cast<int>(std::floor(static_cast<float>(layout.pixels) * fit)));
        measure(layout.pixels);
    }
    return layout;
}

void Renderer2D::DrawText(const DrawCommand& c) {
    const TextLayout layout = LayOutText(c);
    if (layout.height <= 0) return;  // no font
    ++stats_.texts;
    const std::vector<std::string>& lines = textLines_;
    const bool scaled = layout.scaled;
    const float scale = layout.scale;
    const Rect& rect = layout.rect;
    const int pixels = layout.pixels;
    const float height = layout.height;
    const Color color = c.color;
    const float skip = static_cast<float>(texts_->LineSkip(pixels, c.bold));
    float y = rect.y + (rect.h - height) * 0.5f;
    const float shadowOffset = std::max(1.0f, std::round(static_cast<float>(pixels) * 0.05f));
    // A steady text is drawn from lines rendered in its colour (and its shadow's), the software
    // renderer's fastest copy; other texts from white lines, tinted as they are copied.
    const bool tinted = c.steady && display_->IsSoftware();
    for (const std::string& text : lines) {
        const int width = texts_->Width(text, pixels, c.bold);
        const int lineHeight = texts_->Height(pixels, c.bold);
        if (width > 0 && lineHeight > 0) {
            const float w = static_cast<float>(width);
            const float x = c.align == DrawAlign::Left    ? rect.x
                            : c.align == DrawAlign::Right ? rect.x + rect.w - w
                                                          : rect.x + (rect.w - w) * 0.5f;
            const float h = static_cast<float>(lineHeight);
            const SDL_FRect dst =
                scaled ? SDL_FRect{c.rect.x + x * scale, c.rect.y + y * scale, w * scale, h * scale}
                       : SDL_FRect{std::round(x), std::round(y), w, h};
            auto copy = [&](const SDL_FRect& at, Color tint) {
                if (tinted) {
                    const TextCache::Line line =
                        texts_->GetTinted(text, pixels, c.bold, SpriteCache::PackTint(tint));
                    if (line.texture == nullptr) return;
                    // A white line is the plain texture, which the shadow may just have been
                    // drawn with under a dark tint.
                    SDL_SetTextureColorMod(line.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(line.texture, 255);
                    const SDL_Rect exact{static_cast<int>(at.x), static_cast<int>(at.y), line.width,
                                         line.height};
                    SDL_RenderCopy(display_->Renderer(), line.texture, nullptr, &exact);
                    return;
                }
                const TextCache::Line line = texts_->Get(text, pixels, c.bold);
                if (line.texture == nullptr) return;
                const SDL_Color mod = ToSdl(tint);
                SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(line.texture, mod.r, mod.g, mod.b);
                SDL_SetTextureAlphaMod(line.texture, mod.a);
                SDL_RenderCopyF(display_->Renderer(), line.texture, nullptr, &at);
            };
            if (c.shadow) {
                const SDL_FRect shadow{dst.x + shadowOffset * scale, dst.y + shadowOffset * scale,
                                       dst.w, dst.h};
                copy(shadow, Color(0, 0, 0, color.a * 0.45f));
            }
            copy(dst, color);
        }
        y += skip;
    }
}

bool Renderer2D::SaveScreenshot(const std::string& path) {
    if (display_->IsHeadless()) return PngImage::SaveSurface(display_->Surface(), path);
    Int2 size = display_->OutputSize();
    // A GPU's frame cannot be read back once shown: draw it again without showing it.
    if (!display_->IsSoftware()) {
        DrawRect(last_, {0, 0, size.x, size.y});
        SDL_RenderSetClipRect(display_->Renderer(), nullptr);
    }
    const SdlHandle::Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    return surface != nullptr &&
           SDL_RenderReadPixels(display_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                surface->pixels, surface->pitch) == 0 &&
           PngImage::SaveSurface(surface.get(), path);
}

std::vector<std::uint32_t> Renderer2D::Pixels() {
    const Int2 size = display_->OutputSize();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(0, size.x)) *
                                      static_cast<std::size_t>(std::max(0, size.y)));
    if (pixels.empty()) return pixels;
    if (!display_->IsSoftware()) {
        DrawRect(last_, {0, 0, size.x, size.y});
        SDL_RenderSetClipRect(display_->Renderer(), nullptr);
    }
    if (SDL_RenderReadPixels(display_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             size.x * 4) != 0)
        pixels.clear();
    return pixels;
}

Color Renderer2D::ReadPixel(int x, int y) {
    Int2 size = display_->OutputSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return Color::Clear();
    Uint32 pixel = 0;
    if (display_->IsHeadless()) {
        SDL_Surface* surface = display_->Surface();
        pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                 y * surface->pitch + x * 4);
    } else {
        if (!display_->IsSoftware()) {
            DrawRect(last_, {0, 0, size.x, size.y});
            SDL_RenderSetClipRect(display_->Renderer(), nullptr);
        }
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(display_->Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    return {static_cast<float>((pixel >> 16) & 0xFF) / 255.0f,
            static_cast<float>((pixel >> 8) & 0xFF) / 255.0f,
            static_cast<float>(pixel & 0xFF) / 255.0f,
            static_cast<float>((pixel >> 24) & 0xFF) / 255.0f};
}

}  // namespace Engine::Platform
