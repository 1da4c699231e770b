#include "Engine/Platform/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "Engine/DirtyRegion.h"
#include "Engine/DrawListBuilder.h"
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
SDL_Texture* MakeDot(SDL_Renderer* renderer) {
    constexpr int Side = 32;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < Side; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < Side; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / Side * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / Side * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = Clamp01((1.0f - d) * 2.5f);
            row[x] = (static_cast<Uint32>(Channel(a)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

Renderer2D::Renderer2D(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
    MakeCaches();
}

Renderer2D::~Renderer2D() {
    DropCaches();
}

void Renderer2D::MakeCaches() {
    sprites_ = std::make_unique<SpriteCache>(display_->Renderer());
    sprites_->SetLinearSampling(!display_->IsSoftware());
    texts_ = std::make_unique<TextCache>(display_->Renderer());
}

void Renderer2D::DropCaches() {
    // The caches' textures go before the renderer that made them.
    if (dot_ != nullptr) SDL_DestroyTexture(dot_);
    dot_ = nullptr;
    sprites_.reset();
    texts_.reset();
}

Int2 Renderer2D::OutputSize() const {
    return display_->OutputSize();
}

bool Renderer2D::ContentLost() const {
    return lost_ || display_->ContentLost() || display_->OutputSize() != drawnSize_;
}

void Renderer2D::SyncSize() {
    // Headless, the list's size is the truth (tests change it); a window follows the user.
    if (!display_->IsHeadless()) return;
    Int2 wanted = last_.size;
    if (wanted.x <= 0 || wanted.y <= 0 || wanted == display_->OutputSize()) return;
    // A new surface needs a new software renderer: textures of the old one go first.
    DropCaches();
    display_->ResizeHeadless(wanted);
    MakeCaches();
    lost_ = true;
}

void Renderer2D::Draw(const DrawList& list, const DirtyRegion& region) {
    last_ = list;
    SyncSize();
    stats_ = {};
    Int2 out = display_->OutputSize();
    // Enough for a few screens of sprites; what one frame draws is kept even beyond it.
    sprites_->SetBudget(std::max<std::size_t>(
        MinSpriteBudget, SpriteScreens * static_cast<std::size_t>(std::max(0, out.x)) *
                             static_cast<std::size_t>(std::max(0, out.y)) * 4u));
    sprites_->BeginFrame();
    // A GPU keeps nothing between frames it shows, and what was lost must come back whole.
    const IntRect screen{0, 0, out.x, out.y};
    const bool full = region.IsFull() || ContentLost() || !display_->IsSoftware();
    DirtyRegion drawn = full ? DirtyRegion::Full(screen) : WholeWhereNeeded(list, region, screen);
    stats_.full = drawn.IsFull();
    for (const IntRect& rect : drawn.Rects()) {
        ++stats_.rects;
        stats_.pixels += rect.Area();
        DrawRect(list, rect);
    }
    SDL_RenderSetClipRect(display_->Renderer(), nullptr);
    Present(drawn);
    lost_ = false;
    display_->ClearContentLost();
    drawnSize_ = out;
}

bool Renderer2D::DrawsWholeOnly(const DrawCommand& c) {
    // SDL's scaled copies sample differently when clipped, so a command drawn through one must
    // never be cut by a rectangle's edge; turned copies, triangles, fills and unscaled copies
    // come out the same however they are clipped.
    const bool straight = std::abs(c.degrees) < 0.01f;
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Skeleton: {
            if (!straight || c.flipX || c.flipY) return false;
            Color flat;
            if (sprites_->IsSolid(c.name, &flat)) return false;
            return !(c.steady && display_->IsSoftware() && sprites_->IsDrawable(c.name));
        }
        case DrawKind::Image: {
            if (c.name.empty() || !straight || c.fill == DrawFill::Radial360) return false;
            Color flat;
            if (sprites_->IsSolid(c.name, &flat)) return false;
            return !(c.steady && display_->IsSoftware() && sprites_->IsDrawable(c.name));
        }
        case DrawKind::Text:  // unscaled copies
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

void Renderer2D::DrawRect(const DrawList& list, const IntRect& rect) {
    SDL_Renderer* renderer = display_->Renderer();
    SetClip(rect);
    SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_Rect fill{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(renderer, &fill);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : list.commands) {
        const IntRect where = command.bounds.Intersect(rect);
        if (where.Empty()) continue;
        SetClip(where);
        DrawOne(list, command);
    }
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

void Renderer2D::Prewarm(const DrawList& list) {
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
            case DrawKind::Sprite:
            case DrawKind::Skeleton:
                if (display_->IsSoftware() && std::abs(c.degrees) < 0.01f && !c.flipX && !c.flipY)
                    sprites_->GetExact(c.name, static_cast<int>(std::lround(c.size.x)),
                                       static_cast<int>(std::lround(c.size.y)), c.color);
                sprites_->Get(c.name, c.size.x, c.size.y);
                break;
            case DrawKind::Image:
                if (c.name.empty()) break;
                if (display_->IsSoftware() && std::abs(c.degrees) < 0.01f && !c.preserveAspect)
                    sprites_->GetExact(c.name, static_cast<int>(std::lround(c.rect.w)),
                                       static_cast<int>(std::lround(c.rect.h)), c.color);
                sprites_->Get(c.name, c.rect.w, c.rect.h);
                break;
            default:
                break;
        }
    }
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

bool Renderer2D::DrawExact(const std::string& name, Vec2 centre, Vec2 size, Color tint,
                           bool additive) {
    // Only the software renderer gains: a GPU stretches and tints for nothing.
    if (!display_->IsSoftware()) return false;
    int w = static_cast<int>(std::lround(size.x));
    int h = static_cast<int>(std::lround(size.y));
    bool opaque = false;
    SDL_Texture* texture = sprites_->GetExact(name, w, h, tint, 0, &opaque);
    if (texture == nullptr) return false;
    // An opaque picture is copied, not blended: many times faster in software.
    SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD
                                     : opaque ? SDL_BLENDMODE_NONE
                                              : SDL_BLENDMODE_BLEND);
    SDL_Rect at{static_cast<int>(std::lround(centre.x - size.x * 0.5f)),
                static_cast<int>(std::lround(centre.y - size.y * 0.5f)), w, h};
    SDL_RenderCopy(display_->Renderer(), texture, nullptr, &at);
    return true;
}

void Renderer2D::DrawSprite(const DrawCommand& c) {
    ++stats_.sprites;
    const bool straight = std::abs(c.degrees) < 0.01f && !c.flipX && !c.flipY;
    if (straight && c.steady && DrawExact(c.name, c.centre, c.size, c.color, c.additive)) return;
    Color flat;
    if (std::abs(c.degrees) < 0.01f && sprites_->IsSolid(c.name, &flat)) {
        // A plain rectangle: filled, not copied.
        SDL_Color col =
            ToSdl({c.color.r * flat.r, c.color.g * flat.g, c.color.b * flat.b, c.color.a * flat.a});
        SDL_FRect dst{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x,
                      c.size.y};
        SDL_SetRenderDrawColor(display_->Renderer(), col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(display_->Renderer(), &dst);
        return;
    }
    SDL_Texture* texture = sprites_->Get(c.name, c.size.x, c.size.y);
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

bool Renderer2D::DrawStraightLine(const DrawList& list, const DrawCommand& c) {
    const Vec2* points = list.points.data() + c.first;
    if (c.startWidth != c.endWidth || c.startWidth <= 0 || c.textureLength <= 0) return false;
    for (std::uint32_t i = 1; i < c.count; ++i) {
        const Vec2 d = points[i] - points[i - 1];
        if (std::abs(d.x) > 0.01f && std::abs(d.y) > 0.01f) return false;
    }
    const float repeat = c.textureLength;
    // One column to spare: pieces placed on whole pixels may come out a pixel longer.
    const int along = static_cast<int>(std::ceil(repeat)) + 1;
    const int across = std::max(1, static_cast<int>(std::lround(c.startWidth)));
    const SDL_BlendMode mode = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    float travelled = 0;
    for (std::uint32_t i = 1; i < c.count; ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 b = points[i];
        const float length = (b - a).Length();
        if (length <= 0) continue;
        const bool horizontal = std::abs(b.y - a.y) <= 0.01f;
        const bool forward = horizontal ? b.x > a.x : b.y > a.y;
        // The texture runs along the segment: right 0 quarter turns, down 1, left 2, up 3.
        const int turns = horizontal ? (forward ? 0 : 2) : (forward ? 1 : 3);
        SDL_Texture* texture = sprites_->GetExact(c.name, along, across, c.color, turns);
        if (texture == nullptr) return false;
        SDL_SetTextureBlendMode(texture, mode);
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
            const int length = std::min(std::abs(p1 - p0), along - offset);
            if (length > 0) {
                // Source along the texture's own turned axis; destination from the piece's
                // start in the direction of travel.
                const int u = (turns == 0 || turns == 1) ? offset : along - offset - length;
                const int lo = forward ? p0 : p0 - length;
                SDL_Rect src =
                    horizontal ? SDL_Rect{u, 0, length, across} : SDL_Rect{0, u, across, length};
                SDL_Rect dst = horizontal ? SDL_Rect{lo, side, length, across}
                                          : SDL_Rect{side, lo, across, length};
                SDL_RenderCopy(display_->Renderer(), texture, &src, &dst);
            }
            from = to;
        }
        travelled = end;
    }
    ++stats_.lines;
    return true;
}

void Renderer2D::DrawParticles(const DrawList& list, const DrawCommand& c) {
    if (c.count == 0) return;
    const DrawList::Particle* particles = list.particles.data() + c.first;
    float largest = 0;
    for (std::uint32_t i = 0; i < c.count; ++i) largest = std::max(largest, particles[i].half * 2);
    SDL_Texture* texture = nullptr;
    if (!c.name.empty()) {
        texture = sprites_->Get(c.name, largest, largest);
    } else {
        if (dot_ == nullptr) dot_ = MakeDot(display_->Renderer());
        texture = dot_;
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
        if (hasSprite && !solid && c.steady && display_->IsSoftware()) {
            const int w = static_cast<int>(std::lround(rect.w));
            const int h = static_cast<int>(std::lround(rect.h));
            bool opaque = false;
            if (SDL_Texture* exact = sprites_->GetExact(c.name, w, h, tint, 0, &opaque)) {
                if (opaque && !c.additive) mode = SDL_BLENDMODE_NONE;
                SDL_Rect src{static_cast<int>(std::lround(x0 * static_cast<float>(w))),
                             static_cast<int>(std::lround(y0 * static_cast<float>(h))), 0, 0};
                src.w = static_cast<int>(std::lround(x1 * static_cast<float>(w))) - src.x;
                src.h = static_cast<int>(std::lround(y1 * static_cast<float>(h))) - src.y;
                if (src.w <= 0 || src.h <= 0) return;
                SDL_Rect at{static_cast<int>(std::lround(rect.x)) + src.x,
                            static_cast<int>(std::lround(rect.y)) + src.y, src.w, src.h};
                SDL_SetTextureBlendMode(exact, mode);
                SDL_RenderCopy(display_->Renderer(), exact, &src, &at);
                return;
            }
        }
        if (hasSprite && !solid) texture = sprites_->Get(c.name, rect.w, rect.h);
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(display_->Renderer(), mode);
            SDL_SetRenderDrawColor(display_->Renderer(), col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(display_->Renderer(), &dst);
            SDL_SetRenderDrawBlendMode(display_->Renderer(), SDL_BLENDMODE_BLEND);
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

    if (hasSprite && !solid) texture = sprites_->Get(c.name, rect.w, rect.h);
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

void Renderer2D::DrawText(const DrawCommand& c) {
    const std::string& content = c.name;
    const Rect rect = c.rect;
    const Color color = c.color;
    std::vector<std::string>& lines = textLines_;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = content.find('\n', start);
        if (count == lines.size()) lines.emplace_back();
        lines[count++].assign(content, start,
                              end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    lines.resize(count);

    int pixels = std::max(TextCache::MinPixelSize, static_cast<int>(std::lround(c.fontPixels)));
    auto measure = [&](int size, float* width, float* height) {
        *width = 0;
        for (const std::string& line : lines)
            *width = std::max(*width, static_cast<float>(texts_->Get(line, size, c.bold).width));
        *height =
            static_cast<float>(texts_->LineSkip(size, c.bold)) * static_cast<float>(lines.size());
    };
    float width = 0;
    float height = 0;
    measure(pixels, &width, &height);
    if (height <= 0) return;  // no font
    ++stats_.texts;
    // Fitted in its rectangle: a text too large is rendered again at the size that fits.
    const float fit =
        std::min(rect.w > 0 && width > rect.w ? rect.w / width : 1.0f,
                 rect.h > 0 && height > rect.h * 1.15f ? rect.h * 1.15f / height : 1.0f);
    if (fit < 1.0f) {
        pixels = std::max(TextCache::MinPixelSize,
                          static_cast<int>(std::floor(static_cast<float>(pixels) * fit)));
        measure(pixels, &width, &height);
    }
    const float skip = static_cast<float>(texts_->LineSkip(pixels, c.bold));
    float y = rect.y + (rect.h - height) * 0.5f;
    const float shadowOffset = std::max(1.0f, std::round(static_cast<float>(pixels) * 0.05f));
    for (const std::string& text : lines) {
        const TextCache::Line line = texts_->Get(text, pixels, c.bold);
        if (line.texture != nullptr) {
            const float w = static_cast<float>(line.width);
            const float x = c.align == DrawAlign::Left    ? rect.x
                            : c.align == DrawAlign::Right ? rect.x + rect.w - w
                                                          : rect.x + (rect.w - w) * 0.5f;
            const SDL_FRect dst{std::round(x), std::round(y), w, static_cast<float>(line.height)};
            // A steady text is drawn from lines rendered in its colour, the software renderer's
            // fastest copy.
            auto copy = [&](const SDL_FRect& at, Color tint) {
                const SDL_Color mod = ToSdl(tint);
                if (c.steady && display_->IsSoftware()) {
                    const TextCache::Line tinted =
                        texts_->GetTinted(text, pixels, c.bold, SpriteCache::PackTint(tint));
                    if (tinted.texture != nullptr) {
                        // A white line is the plain texture, which the shadow may just have
                        // been drawn with under a dark tint.
                        SDL_SetTextureColorMod(tinted.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(tinted.texture, 255);
                        const SDL_Rect exact{static_cast<int>(at.x), static_cast<int>(at.y),
                                             tinted.width, tinted.height};
                        SDL_RenderCopy(display_->Renderer(), tinted.texture, nullptr, &exact);
                        return;
                    }
                }
                SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(line.texture, mod.r, mod.g, mod.b);
                SDL_SetTextureAlphaMod(line.texture, mod.a);
                SDL_RenderCopyF(display_->Renderer(), line.texture, nullptr, &at);
            };
            if (c.shadow) {
                const SDL_FRect shadow{dst.x + shadowOffset, dst.y + shadowOffset, dst.w, dst.h};
                copy(shadow, Color(0, 0, 0, color.a * 0.45f));
            }
            copy(dst, color);
        }
        y += skip;
    }
}

namespace {
// IMG_SavePNG closes the file without looking: a write that fails only when the buffer is
// flushed (a full disk) would pass for success. Closing it here tells.
bool SavePng(SDL_Surface* surface, const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = IMG_SavePNG_RW(surface, file, 0) == 0;
    const bool closed = SDL_RWclose(file) == 0;
    return written && closed;
}
}  // namespace

bool Renderer2D::SaveScreenshot(const std::string& path) {
    if (display_->IsHeadless()) return SavePng(display_->Surface(), path);
    Int2 size = display_->OutputSize();
    // A GPU's frame cannot be read back once shown: draw it again without showing it.
    if (!display_->IsSoftware()) {
        DrawRect(last_, {0, 0, size.x, size.y});
        SDL_RenderSetClipRect(display_->Renderer(), nullptr);
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    bool ok = SDL_RenderReadPixels(display_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   surface->pixels, surface->pitch) == 0 &&
              SavePng(surface, path);
    SDL_FreeSurface(surface);
    return ok;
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
