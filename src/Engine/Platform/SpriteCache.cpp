#include "Engine/Platform/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Log.h"

namespace Engine::Platform {

namespace {

// Renders SVG text at the given size, 0 by 0 meaning its natural one; null on failure. The stream
// reads straight from the string without a copy, and the handle closes it after loading, which the
// loader does not do itself.
SdlHandle::Surface Rasterise(const std::string& svg, int width, int height) {
    const SdlHandle::RW rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    if (rw == nullptr) return nullptr;
    return SdlHandle::Surface(IMG_LoadSizedSVG_RW(rw.get(), width, height));
}

// Compares raw pixel values, alpha included, so one differing edge pixel is enough for false. The
// surface must have at least one pixel, because the first is read before the loops; Load checks
// that. The colour is written on success alone.
bool IsOneColour(SDL_Surface* surface, Color* color) {
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    const auto* first = static_cast<const Uint32*>(surface->pixels);
    Uint32 value = *first;
    bool same = true;
    for (int y = 0; y < surface->h && same; ++y) {
        // Rows are stepped by pitch, not by width, since a surface may pad its rows.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] != value) {
                same = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    if (!same) return false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    *color = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
              static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    return true;
}

}  // namespace

// Mixes each number into the name's hash in a fixed order, multiplying before each step so that
// swapped values, such as 20x30 and 30x20, generally hash differently.
std::size_t SpriteCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>()(key.name);
    for (std::size_t v : {static_cast<std::size_t>(key.side), static_cast<std::size_t>(key.width),
                          static_cast<std::size_t>(key.height), static_cast<std::size_t>(key.tint),
                          static_cast<std::size_t>(key.turns)})
        h = h * 1000003u ^ v;
    return h;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

// Drops the textures and the premultiplied surfaces, so pointers handed out for them earlier are
// dead afterwards. The loaded sources stay, and sprites can be rendered again without reading
// their files.
void SpriteCache::Clear() {
    ClearPremultiplied();
    textures_.clear();
    recent_.clear();
    bytes_ = 0;
}

// Rounds a side up to a multiple of BucketStep, so that a sprite whose size changes a little from
// frame to frame keeps finding the same texture.
int SpriteCache::Bucket(float pixels) {
    // Within the largest side before the conversion: a huge (or not a number) size must not
    // reach the float-to-int cast, where it would not fit.
    const float side = pixels >= 1.0f ? std::min(pixels, static_cast<float>(MaxSide)) : 1.0f;
    int wanted = static_cast<int>(std::ceil(side));
    int bucket = (wanted + BucketStep - 1) / BucketStep * BucketStep;
    // Rounding up can pass MaxSide when that is not a multiple of the step, hence the second
    // limit.
    return std::clamp(bucket, BucketStep, MaxSide);
}

// The size of a null texture is whatever a fresh Int2 holds.
Int2 SpriteCache::TextureSize(SDL_Texture* texture) {
    Int2 size;
    if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
}

SpriteCache::Source SpriteCache::ReadSource(const std::string& name, const std::string& path) {
    Source source;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    source.svg = text.str();
    // Rasterising at the natural size once tells whether the file is usable and its aspect.
    const SdlHandle::Surface natural = source.svg.empty() ? nullptr : Rasterise(source.svg, 0, 0);
    if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
        // (SDL keeps its error text per thread.)
        source.problem = "sprite '" + name + "' cannot be read from " + path + " (" +
                         (source.svg.empty() ? std::string("empty file") : IMG_GetError()) +
                         "); drawing a placeholder";
        source.svg.clear();
        return source;
    }
    source.width = natural->w;
    source.height = natural->h;
    source.ok = true;
    source.solid = IsOneColour(natural.get(), &source.solidColor);
    return source;
}

const SpriteCache::Source& SpriteCache::Load(const std::string& name) {
    auto found = sources_.find(name);
    if (found != sources_.end()) return found->second;
    Source& source = sources_[name];
    if (auto loading = loading_.find(name); loading != loading_.end()) {
        source = loading->second.Take();  // (made here if no thread has begun it)
        loading_.erase(loading);
    } else {
        std::string relative = "sprites/" + name + ".svg";
        auto path = Assets::Resolve(relative);
        if (!path) {
            Log::Warning("sprite '" + name + "' not found (" + relative +
                         " in no asset folder); drawing a placeholder");
            return source;
        }
        source = ReadSource(name, path->string());
    }
    if (!source.problem.empty()) Log::Warning(source.problem);
    return source;
}

bool SpriteCache::SourceReadySoon(const std::string& name) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)name;
    return true;  // no threads: read when asked about
#else
    if (IsKnown(name)) return true;
    auto loading = loading_.find(name);
    if (loading == loading_.end()) {
        // Where it is, on this thread: the asset folders are this thread's to read.
        auto path = Assets::Resolve("sprites/" + name + ".svg");
        if (!path) return true;  // nothing to read: Load tells at once
        // Ahead of the pictures queued: a frame reads a sprite's first look before anything else.
        loading_.emplace(
            name,
            workers_.Run([name, file = path->string()] { return ReadSource(name, file); }, true));
        return false;
    }
    return loading->second.Ready();
#endif
}

bool SpriteCache::IsDrawable(const std::string& name) {
    return Load(name).ok;
}

// Leaves the colour untouched when it returns false.
bool SpriteCache::IsSolid(const std::string& name, Color* color) {
    const Source& source = Load(name);
    if (!source.ok || !source.solid) return false;
    *color = source.solidColor;
    return true;
}

// Width over height at the natural size; an unusable sprite counts as square.
float SpriteCache::Aspect(const std::string& name) {
    const Source& source = Load(name);
    return source.ok ? static_cast<float>(source.width) / static_cast<float>(source.height) : 1.0f;
}

// Builds a texture from a function that gives each pixel as 0xAARRGGBB. The surface is a
// temporary, as the texture has its own copy of the pixels. Null when either cannot be made.
SdlHandle::Texture SpriteCache::SquareTexture(
    SDL_Renderer* renderer, int side, const std::function<std::uint32_t(int x, int y)>& pixel) {
    const SdlHandle::Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < side; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) row[x] = pixel(x, y);
    }
    return SdlHandle::Texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
}

SDL_Texture* SpriteCache::Placeholder() {
    if (placeholder_ != nullptr) return placeholder_.get();
    // A magenta and black checkerboard: a missing sprite is seen at once.
    placeholder_ = SquareTexture(renderer_, 16, [](int x, int y) {
        // Squares of 4 pixels: (5, 0) gives 1 + 0, which is odd and so black, while (5, 4) gives 1
        // + 1 and is magenta.
        return ((x / 4) + (y / 4)) % 2 == 0 ? 0xFFFF00FFu : 0xFF000000u;
    });
    if (placeholder_ != nullptr) SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
    return placeholder_.get();
}

// Returns a texture at the sprite's own aspect that covers the wanted size, unless MaxSide limits
// it; the drawing stretches it. A failure gives the placeholder, which is itself null if it could
// not be made.
SDL_Texture* SpriteCache::Get(const std::string& name, float pixelWidth, float pixelHeight) {
    const Source& source = Load(name);
    if (!source.ok) return Placeholder();

    // The larger ratio wins, so neither side has to be enlarged. A 100x50 sprite wanted at 60x20
    // gives max(0.6, 0.4) = 0.6, and its longer side becomes 60 before Bucket rounds it up.
    // Negative sizes count by their magnitude.
    float scale = std::max(std::abs(pixelWidth) / static_cast<float>(source.width),
                           std::abs(pixelHeight) / static_cast<float>(source.height));
    int side = Bucket(scale * static_cast<float>(std::max(source.width, source.height)));
    // Width and height stay 0 here, as the side and the sprite's aspect settle them. Exact
    // pictures have side 0 instead, so the two kinds never share a key.
    Key key{name, side, 0, 0, 0, 0};
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        Touch(found->second);
        return found->second.texture.get();
    }

    // The longer side takes the bucket and the other follows the aspect, at least 1 pixel, so that
    // a very thin sprite does not round to 0.
    bool wide = source.width >= source.height;
    int width = wide ? side
                     : std::max(1, static_cast<int>(std::lround(static_cast<double>(side) *
                                                                source.width / source.height)));
    int height = wide ? std::max(1, static_cast<int>(std::lround(static_cast<double>(side) *
                                                                 source.height / source.width)))
                      : side;
    SdlHandle::Surface surface = Rasterise(source.svg, width, height);
    // Counts attempts, failed ones included, but not the trial rendering in Load.
    ++rasterCount_;
    if (surface == nullptr) return Placeholder();
    SdlHandle::Texture texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    // Taken from the surface and not from the size asked for, as the two may differ by rounding.
    const std::size_t bytes =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u;
    surface.reset();
    if (texture == nullptr) return Placeholder();
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    return Keep(key, std::move(texture), bytes);
}

// Takes over a new texture as the newest entry and returns its pointer. The key must not be in the
// map yet: an old entry would be overwritten while its place in recent_ and its bytes stayed
// behind. Both callers look the key up first.
SDL_Texture* SpriteCache::Keep(const Key& key, SdlHandle::Texture texture, std::size_t bytes,
                               IntRect core) {
    // Taken before the move empties the handle. It is still good after Evict, which spares the
    // newest entry.
    SDL_Texture* kept = texture.get();
    recent_.push_front(key);
    textures_[key] = Entry{std::move(texture), bytes, recent_.begin(), frame_, core, prewarming_};
    bytes_ += bytes;
    Evict();
    return kept;
}

std::uint32_t SpriteCache::PackTint(Color tint) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(tint.a) << 24 | channel(tint.r) << 16 | channel(tint.g) << 8 | channel(tint.b);
}

// Multiplies each channel by the tint's, in place. White changes nothing and is skipped; a surface
// that is not ARGB8888 is left as it is.
void SpriteCache::Tint(SDL_Surface* surface, std::uint32_t argb) {
    if (argb == 0xFFFFFFFFu || surface == nullptr ||
        surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0)
        return;
    // As the renderer's colour and alpha modulation would apply it.
    const std::uint32_t ta = argb >> 24, tr = argb >> 16 & 0xFF, tg = argb >> 8 & 0xFF,
                        tb = argb & 0xFF;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            // Whole-number division rounds down: 200 tinted by 128 gives 25600 / 255 = 100. A
            // factor of 255 gives back the exact value, so opaque pixels stay opaque under an
            // opaque tint, which OpaqueCore relies on.
            row[x] = ((p >> 24) * ta / 255) << 24 | ((p >> 16 & 0xFF) * tr / 255) << 16 |
                     ((p >> 8 & 0xFF) * tg / 255) << 8 | (p & 0xFF) * tb / 255;
        }
    }
    SDL_UnlockSurface(surface);
}

namespace {

// The surface turned `turns` quarters clockwise (a new surface unless `turns` is a whole turn);
// null when it cannot be made.
SdlHandle::Surface Turned(SdlHandle::Surface source, int turns) {
    // Brings negative turns into 0..3 as well, so -1 becomes 3.
    turns = ((turns % 4) + 4) % 4;
    if (turns == 0 || source == nullptr) return source;
    const int sw = source->w;
    const int sh = source->h;
    // An odd number of quarters swaps width and height.
    const bool odd = turns % 2 == 1;
    SdlHandle::Surface turned(SDL_CreateRGBSurfaceWithFormat(0, odd ? sh : sw, odd ? sw : sh, 32,
                                                             SDL_PIXELFORMAT_ARGB8888));
    if (turned == nullptr || SDL_LockSurface(source.get()) != 0) return nullptr;
    auto at = [](SDL_Surface* s, int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    };
    for (int y = 0; y < turned->h; ++y) {
        for (int x = 0; x < turned->w; ++x) {
            // Finds the source pixel for each target pixel. With a 3x2 source and one turn, target
            // (0, 0) reads source (0, 1): the bottom left corner comes to the top left, which is
            // clockwise.
            const int sx = turns == 1 ? y : turns == 2 ? sw - 1 - x : sw - 1 - y;
            const int sy = turns == 1 ? sh - 1 - x : turns == 2 ? sh - 1 - y : x;
            at(turned.get(), x, y) = at(source.get(), sx, sy);
        }
    }
    SDL_UnlockSurface(source.get());
    return turned;
}

}  // namespace

namespace {

// The top-left width x height of a raster that is at most a pixel larger, as an ARGB8888 view
// of its own pixels (its red and blue swapped in place when it came as ABGR8888): no copy, and no
// resampling for the rounding of the size. Null when the raster is not like that.
SdlHandle::Surface InPlaceArgb(SDL_Surface* raster, int width, int height) {
    const Uint32 format = raster->format->format;
    if ((format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) ||
        raster->w < width || raster->h < height || raster->w > width + 1 ||
        raster->h > height + 1 || SDL_MUSTLOCK(raster))
        return nullptr;
    if (format == SDL_PIXELFORMAT_ABGR8888) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(raster->pixels) +
                                                         y * raster->pitch);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = row[x];
                // Alpha and green stay where they are and the outer two swap: 0xFF102030 becomes
                // 0xFF302010. The raster's own format still says ABGR8888, so from here on the
                // pixels must be read through the view.
                row[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
            }
        }
    }
    // The view borrows the pixels and does not free them, so the raster must outlive it. It keeps
    // the raster's pitch, which is how an extra column is skipped.
    return SdlHandle::Surface(SDL_CreateRGBSurfaceWithFormatFrom(
        raster->pixels, width, height, 32, raster->pitch, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

// Finds a fully opaque rectangle around the middle of the picture, or an empty one when the middle
// is not opaque or the result is too small. The search is greedy and does not promise the largest
// rectangle there is.
IntRect SpriteCache::OpaqueCore(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_LockSurface(surface) != 0)
        return {};
    const int w = surface->w;
    const int h = surface->h;
    auto opaque = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return (row[x] >> 24) == 0xFFu;
    };
    const int cx = w / 2;
    const int cy = h / 2;
    IntRect best;
    if (w > 0 && h > 0 && opaque(cx, cy)) {
        // Each row's opaque run through the middle column, then the band of rows about the
        // middle one whose common run makes the largest rectangle.
        std::vector<int> left(static_cast<std::size_t>(h), 0),
            right(static_cast<std::size_t>(h), 0);
        for (int y = 0; y < h; ++y) {
            if (!opaque(cx, y)) {
                // An empty run at the middle column makes the band's width 0 there, so growth
                // cannot cross this row.
                left[y] = right[y] = cx;
                continue;
            }
            int l = cx;
            while (l > 0 && opaque(l - 1, y)) --l;
            int r = cx + 1;
            while (r < w && opaque(r, y)) ++r;
            left[y] = l;
            right[y] = r;
        }
        // Take runs of columns 2-4, 0-6 and 1-5 (end excluded) in a 6x3 picture. The middle row
        // gives area 6. Below leaves 4 columns and above 2, so the band grows down to 4x2 = 8.
        // Adding the top row gives 2x3 = 6, so the best stays 8.
        int top = cy, bottom = cy + 1, l = left[cy], r = right[cy];
        best = {l, top, r - l, 1};
        while (top > 0 || bottom < h) {
            // Grow towards the row that narrows the band the least.
            const int upWidth =
                top > 0 ? std::min(r, right[top - 1]) - std::max(l, left[top - 1]) : -1;
            const int downWidth =
                bottom < h ? std::min(r, right[bottom]) - std::max(l, left[bottom]) : -1;
            // Neither side can grow: a row outside the picture counts as -1, and one sharing no
            // column with the band gives 0 or less.
            if (upWidth <= 0 && downWidth <= 0) break;
            if (upWidth >= downWidth) {
                --top;
                l = std::max(l, left[top]);
                r = std::min(r, right[top]);
            } else {
                l = std::max(l, left[bottom]);
                r = std::min(r, right[bottom]);
                ++bottom;
            }
            const IntRect band{l, top, r - l, bottom - top};
            // The band goes on growing past a smaller result, because more rows may still make up
            // for lost width.
            if (band.Area() > best.Area()) best = band;
        }
    }
    SDL_UnlockSurface(surface);
    // A small core is not worth the extra copies around it.
    if (best.Area() * 3 < static_cast<long long>(w) * h) return {};
    return best;
}

Int2 SpriteCache::RasterSize(const Source& source, int width, int height) {
    const float scale = std::max(static_cast<float>(width) / static_cast<float>(source.width),
                                 static_cast<float>(height) / static_cast<float>(source.height));
    return {std::max(1, static_cast<int>(std::lround(scale * static_cast<float>(source.width)))),
            std::max(1, static_cast<int>(std::lround(scale * static_cast<float>(source.height))))};
}

bool SpriteCache::ExactReadySoon(const std::string& name, int width, int height, Color tint,
                                 int quarterTurns, bool soon) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)name, (void)width, (void)height, (void)tint, (void)quarterTurns, (void)soon;
    return true;  // no threads: made when asked for
#else
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return true;
    const Source& source = Load(name);
    if (!source.ok) return true;
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    const Key key{name, 0, width, height, PackTint(tint), quarterTurns};
    if (textures_.count(key) != 0) return true;
    const Int2 size = RasterSize(source, width, height);
    if (static_cast<long long>(size.x) * size.y < RasteriseAheadPixels) return true;
    auto ahead = ahead_.find(key);
    if (ahead == ahead_.end()) {
        // All of the picture's pixels, and its opaque core: the steps keep no state between
        // calls, so the same pixels come on any thread.
        ahead_.emplace(key, workers_.Run(
                                [source, key] {
                                    Ahead done;
                                    done.pixels = MakeExactFrom(source, key.width, key.height,
                                                                key.tint, key.turns);
                                    done.core = OpaqueCore(done.pixels.surface.get());
                                    return done;
                                },
                                soon));
        return false;
    }
    if (ahead->second.Ready()) return true;
    if (soon) workers_.Hurry(ahead->second);
    return false;
#endif
}

SpriteCache::ExactPixels SpriteCache::MakeExactFrom(const Source& source, int width, int height,
                                                    std::uint32_t tint, int quarterTurns) {
    // Rasterised to cover the size at the sprite's own aspect, then stretched to it exactly, as
    // a bucketed texture would be stretched when drawn; a turned one is turned afterwards.
    ExactPixels made;
    const Int2 size = RasterSize(source, width, height);
    SdlHandle::Surface raster = Rasterise(source.svg, size.x, size.y);
    if (raster == nullptr) return made;
    SdlHandle::Surface exact = InPlaceArgb(raster.get(), width, height);
    if (exact == nullptr) {
        exact.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (exact == nullptr) return made;
        SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(raster.get(), nullptr, exact.get(), nullptr);
        raster.reset();
    }
    Tint(exact.get(), tint);
    exact = Turned(std::move(exact), quarterTurns);
    // Turned into pixels of its own, the picture no longer needs the raster.
    if (raster != nullptr && (exact == nullptr || exact->pixels != raster->pixels)) raster.reset();
    made.backing = std::move(raster);  // the pixels a view over the raster shows
    made.surface = std::move(exact);
    return made;
}

SpriteCache::ExactPixels SpriteCache::MakeExact(const std::string& name, const Source& source,
                                                int width, int height, std::uint32_t tint,
                                                int quarterTurns, IntRect* core) {
    ++rasterCount_;
    auto ahead = ahead_.find({name, 0, width, height, tint, quarterTurns});
    if (ahead == ahead_.end()) {
        ExactPixels made = MakeExactFrom(source, width, height, tint, quarterTurns);
        if (core != nullptr) *core = OpaqueCore(made.surface.get());
        return made;
    }
    Ahead done = ahead->second.Take();  // (made here if no thread has begun it)
    ahead_.erase(ahead);
    if (core != nullptr) *core = done.core;
    return std::move(done.pixels);
}

SDL_Surface* SpriteCache::PremultipliedPixels(const std::string& name, int width, int height,
                                              Color tint, int quarterTurns) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return nullptr;
    const Source& source = Load(name);
    if (!source.ok) return nullptr;
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    const Key key{name, 0, width, height, PackTint(tint), quarterTurns};
    if (auto found = premultiplied_.find(key); found != premultiplied_.end())
        return found->second.get();
    // Few are wanted (a beam's texture frames, each way): a full set is simply started again.
    constexpr std::size_t MostKept = 96;
    if (premultiplied_.size() >= MostKept) ClearPremultiplied();
    ExactPixels pixels = MakeExact(name, source, width, height, key.tint, quarterTurns);
    if (pixels.surface == nullptr) return nullptr;
    // A view over a raster gets pixels of its own to be kept.
    SdlHandle::Surface own = pixels.backing != nullptr
                                 ? SdlHandle::Surface(SDL_DuplicateSurface(pixels.surface.get()))
                                 : std::move(pixels.surface);
    if (own == nullptr) return nullptr;
    for (int y = 0; y < own->h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(own->pixels) + y * own->pitch);
        for (int x = 0; x < own->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            row[x] = a << 24 | ((p >> 16 & 0xFFu) * a / 255) << 16 |
                     ((p >> 8 & 0xFFu) * a / 255) << 8 | (p & 0xFFu) * a / 255;
        }
    }
    premultipliedBytes_ += static_cast<std::size_t>(own->h) * static_cast<std::size_t>(own->pitch);
    SDL_Surface* kept = own.get();
    premultiplied_.emplace(key, std::move(own));
    return kept;
}

void SpriteCache::ClearPremultiplied() {
    premultiplied_.clear();
    premultipliedBytes_ = 0;
}

SpriteCache::Picture SpriteCache::GetExact(const std::string& name, int width, int height,
                                           Color tint, int quarterTurns) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return {};
    const Source& source = Load(name);
    if (!source.ok) return {};
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    Key key{name, 0, width, height, PackTint(tint), quarterTurns};
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        Touch(found->second);
        return {found->second.texture.get(), found->second.core};
    }

    IntRect core;
    ExactPixels pixels = MakeExact(name, source, width, height, key.tint, quarterTurns, &core);
    SDL_Surface* exact = pixels.surface.get();
    if (exact == nullptr) return {};
    const std::size_t bytes =
        static_cast<std::size_t>(exact->w) * static_cast<std::size_t>(exact->h) * 4u;
    SdlHandle::Texture texture(SDL_CreateTextureFromSurface(renderer_, exact));
    pixels = {};  // the pixels are in the texture now
    if (texture == nullptr) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    // The stretched copies that stood in until now are done with, unless still drawn too.
    for (auto it = recent_.begin(); it != recent_.end();) {
        auto entry = textures_.find(*it);
        if (frame_ > 0 && it->side != 0 && it->name == name && entry->second.frame != frame_) {
            bytes_ -= entry->second.bytes;
            textures_.erase(entry);
            it = recent_.erase(it);
        } else {
            ++it;
        }
    }
    return {Keep(key, std::move(texture), bytes, core), core};
}

void SpriteCache::Touch(Entry& entry) {
    // Moves the node to the front without copying it, so the iterator stored in the entry stays
    // valid.
    recent_.splice(recent_.begin(), recent_, entry.use);
    entry.frame = frame_;
    // Made ahead of its first frame, it is kept until that frame has drawn it.
    if (!prewarming_) entry.pinned = false;
}

// Drops textures from the least recently used end until the budget holds or what remains has to
// stay. The total may therefore remain over budget.
void SpriteCache::Evict() {
    // What is still drawn stays even over budget: evicting it would rasterise it again in
    // every frame. So does what was made ahead for a frame to come.
    auto it = recent_.end();
    while (bytes_ > budget_ && it != recent_.begin()) {
        --it;
        if (it == recent_.begin()) break;  // the newest, just asked for, stays
        auto entry = textures_.find(*it);
        // The list is in order of use, so everything nearer the front was used at least as
        // recently and the walk can stop. Before the first frame this test is off.
        if (frame_ > 0 && entry->second.frame >= keptFrom_) break;
        // Passed over, not a reason to stop: an older pinned entry may have unpinned ones in front
        // of it.
        if (entry->second.pinned) continue;
        bytes_ -= entry->second.bytes;
        textures_.erase(entry);
        it = recent_.erase(it);
    }
}

void SpriteCache::DropUndrawn() {
    // Rasters made ahead for a frame that never came (the scene changed again meanwhile).
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->second.Ready())
            it = ahead_.erase(it);
        else
            ++it;
    }
    for (auto it = recent_.begin(); it != recent_.end();) {
        auto entry = textures_.find(*it);
        if (entry->second.frame == frame_ || entry->second.pinned) {
            ++it;
            continue;
        }
        bytes_ -= entry->second.bytes;
        textures_.erase(entry);
        it = recent_.erase(it);
    }
}

}  // namespace Engine::Platform
