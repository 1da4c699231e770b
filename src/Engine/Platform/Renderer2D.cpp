#include "Engine/Platform/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Layers.h"
#include "Engine/LineRenderer.h"
#include "Engine/ParticleSystem.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Platform/SpriteCache.h"
#include "Engine/Platform/TextCache.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/SkeletonAnimation.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/Transform.h"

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

// Fingerprints of what a renderer looks like: a change of any input changes the value (up to
// the odds of a 64-bit collision).
class Hash {
  public:
    static std::uint64_t Mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    void Add(std::uint64_t v) { value_ = Mix(value_ ^ Mix(v)); }
    void Add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(bool b) { Add(static_cast<std::uint64_t>(b ? 1 : 2)); }
    void Add(const std::string& text) {
        Add(static_cast<std::uint64_t>(std::hash<std::string>()(text)));
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const Transform& t) {
        Add(t.Position());
        Add(t.RotationZ());
        Add(t.LossyScale());
    }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 0x84222325CBF29CE4ull;
};

// The skin a skeleton draws: the chosen one; with none chosen yet the "default" one, else the
// first.
const SkeletonAnimation::Skin* ChosenSkin(const SkeletonAnimation& skeleton) {
    auto found = skeleton.skins.find(skeleton.SkinName());
    if (found == skeleton.skins.end() && skeleton.SkinName().empty()) {
        found = skeleton.skins.find("default");
        if (found == skeleton.skins.end()) found = skeleton.skins.begin();
    }
    return found == skeleton.skins.end() ? nullptr : &found->second;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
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

struct Renderer2D::WorldItem {
    int layer;
    int order;
    int anchor;  // hierarchy index of the SortingGroup, or of the renderer itself
    int innerLayer;
    int innerOrder;
    int index;
    Renderer* renderer;
    auto SortKey() const { return std::tie(layer, order, anchor, innerLayer, innerOrder, index); }
};

struct Renderer2D::CanvasItem {
    int layer;
    int order;
    int index;
    Canvas* canvas;
};

Vec2 Renderer2D::View::ToScreen(Vec3 world) const {
    return {width * 0.5f + (world.x - camera.x) * pixelsPerUnit,
            height * 0.5f - (world.y - camera.y) * pixelsPerUnit};
}

Renderer2D::Renderer2D(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
    sprites_ = std::make_unique<SpriteCache>(display_->Renderer());
    sprites_->SetLinearSampling(!display_->IsSoftware());
    texts_ = std::make_unique<TextCache>(display_->Renderer());
}

Renderer2D::~Renderer2D() {
    DropStaticLayer();
    if (dot_ != nullptr) SDL_DestroyTexture(dot_);
    // The caches' textures go before the renderer that made them.
    sprites_.reset();
    texts_.reset();
}

Int2 Renderer2D::OutputSize() const {
    return display_->OutputSize();
}

void Renderer2D::SyncSize() {
    // Headless, the App's screen size is the truth (tests change it); a window follows the user.
    if (!display_->IsHeadless() || App::Current() == nullptr) return;
    Int2 wanted = App::Current()->ScreenSize();
    if (wanted.x <= 0 || wanted.y <= 0 || wanted == display_->OutputSize()) return;
    // A new surface needs a new software renderer: textures of the old one go first.
    DropStaticLayer();
    if (dot_ != nullptr) SDL_DestroyTexture(dot_);
    dot_ = nullptr;
    sprites_.reset();
    texts_.reset();
    display_->ResizeHeadless(wanted);
    sprites_ = std::make_unique<SpriteCache>(display_->Renderer());
    sprites_->SetLinearSampling(!display_->IsSoftware());
    texts_ = std::make_unique<TextCache>(display_->Renderer());
}

void Renderer2D::RenderFrame() {
    SyncSize();
    DrawFrame();
    if (!display_->IsHeadless()) SDL_RenderPresent(display_->Renderer());
}

void Renderer2D::Collect(GameObject& object, int groupLayer, int groupOrder, int groupIndex,
                         bool grouped, bool insideCanvas, std::vector<WorldItem>& world,
                         std::vector<CanvasItem>& canvases) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    int index = collectIndex_++;
    if (auto* group = object.GetComponent<SortingGroup>(); group != nullptr && group->Enabled()) {
        grouped = true;
        groupLayer = Layers::SortingLayerIndex(group->sortingLayerName);
        groupOrder = group->sortingOrder;
        groupIndex = index;
    }
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
            int layer = Layers::SortingLayerIndex(renderer->sortingLayerName);
            if (grouped) {
                world.push_back({groupLayer, groupOrder, groupIndex, layer, renderer->sortingOrder,
                                 index, renderer});
            } else {
                world.push_back({layer, renderer->sortingOrder, index, 0, 0, index, renderer});
            }
        } else if (auto* canvas = dynamic_cast<Canvas*>(component.get())) {
            if (!insideCanvas || canvas->overrideSorting) {
                canvases.push_back({Layers::SortingLayerIndex(canvas->sortingLayerName),
                                    canvas->sortingOrder, index, canvas});
            }
            insideCanvas = true;
        }
    }
    for (GameObject* child : object.Children()) {
        if (child != nullptr)
            Collect(*child, groupLayer, groupOrder, groupIndex, grouped, insideCanvas, world,
                    canvases);
    }
}

void Renderer2D::DrawFrame() {
    stats_ = {};
    ++frame_;
    Int2 out = display_->OutputSize();
    // Enough for a few screens of sprites; what one frame draws is kept even beyond it.
    sprites_->SetBudget(std::max<std::size_t>(
        MinSpriteBudget, SpriteScreens * static_cast<std::size_t>(std::max(0, out.x)) *
                             static_cast<std::size_t>(std::max(0, out.y)) * 4u));
    sprites_->BeginFrame();
    SDL_Renderer* renderer = display_->Renderer();
    SDL_RenderSetClipRect(renderer, nullptr);
    Camera* camera = Camera::Main();
    Color background = camera != nullptr ? camera->backgroundColor : Color::Black();

    world_.clear();
    canvases_.clear();
    collectIndex_ = 0;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (scene == nullptr || !scene->IsActivated()) continue;
        for (GameObject* root : scene->RootObjects()) {
            if (root != nullptr) Collect(*root, 0, 0, 0, false, false, world_, canvases_);
        }
    }

    int drawn = -1;  // world items already on screen through the static layer
    View view;
    bool worldVisible =
        camera != nullptr && camera->IsActiveAndEnabled() && camera->orthographicSize > 0;
    if (worldVisible) {
        Vec3 position = camera->transform().Position();
        view.camera = {position.x, position.y};
        view.width = static_cast<float>(out.x);
        view.height = static_cast<float>(out.y);
        view.pixelsPerUnit = view.height / (2.0f * camera->orthographicSize);
        std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.SortKey() < b.SortKey();
        });
        drawn = DrawStaticLayer(view, background);
    }
    if (drawn < 0) {
        SDL_Color bg = ToSdl(background);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        drawn = 0;
    }
    if (worldVisible) {
        for (std::size_t i = static_cast<std::size_t>(drawn); i < world_.size(); ++i)
            DrawWorldItem(view, *world_[i].renderer);
    }

    std::stable_sort(
        canvases_.begin(), canvases_.end(), [](const CanvasItem& a, const CanvasItem& b) {
            return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
        });
    for (const CanvasItem& item : canvases_) DrawCanvas(item);
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool Renderer2D::Fingerprint(const Renderer& renderer, std::uint64_t* hash) {
    Hash h;
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        h.Add(std::uint64_t{1});
        h.Add(sprite->sprite.Name());
        h.Add(sprite->size);
        h.Add(sprite->color);
        h.Add(sprite->flipX);
        h.Add(sprite->flipY);
        h.Add(sprite->transform());
    } else if (auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
        h.Add(std::uint64_t{2});
        for (const Vec3& p : line->Positions()) h.Add(p);
        h.Add(line->startWidth);
        h.Add(line->endWidth);
        h.Add(line->color);
        h.Add(line->mainTexture.Name());
        h.Add(line->textureLength);
        h.Add(line->additive);
    } else if (auto* skeleton = dynamic_cast<const SkeletonAnimation*>(&renderer)) {
        h.Add(std::uint64_t{3});
        if (const SkeletonAnimation::Skin* skin = ChosenSkin(*skeleton)) {
            h.Add(skin->sprite.Name());
            h.Add(skin->tint);
            h.Add(skin->overlay.Name());
            h.Add(skin->overlayTint);
        }
        SkeletonAnimation::Pose pose = skeleton->CurrentPose();
        h.Add(pose.offset);
        h.Add(pose.rotation);
        h.Add(pose.scale);
        h.Add(skeleton->size);
        h.Add(skeleton->transform());
    } else {
        return false;  // particles move all the time
    }
    // The same look on another renderer is another item.
    h.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&renderer)));
    *hash = h.Value();
    return true;
}

void Renderer2D::DropStaticLayer() {
    if (staticTexture_ != nullptr) SDL_DestroyTexture(staticTexture_);
    staticTexture_ = nullptr;
    staticItems_.clear();
}

int Renderer2D::DrawStaticLayer(const View& view, Color background) {
    if (!staticEnabled_ || staticBroken_) return -1;
    Hash viewHash;
    viewHash.Add(view.camera);
    viewHash.Add(view.pixelsPerUnit);
    viewHash.Add(Vec2{view.width, view.height});
    viewHash.Add(background);
    if (viewHash.Value() != viewHash_) {
        viewHash_ = viewHash.Value();
        viewSince_ = frame_;
    }

    // The run: leading items that have looked the same for StaticFrames frames. Items after it
    // are fingerprinted too, so they are ready to join as soon as the run reaches them.
    runItems_.clear();
    bool inRun = frame_ - viewSince_ >= StaticFrames;
    for (const WorldItem& item : world_) {
        std::uint64_t hash = 0;
        if (!Fingerprint(*item.renderer, &hash)) {
            inRun = false;
            continue;
        }
        auto [entry, fresh] = settled_.try_emplace(item.renderer);
        Settled& settled = entry->second;
        // Hidden for a while and shown again counts as a change.
        if (fresh || settled.hash != hash || settled.seen != frame_ - 1) {
            settled.hash = hash;
            settled.since = frame_;
        }
        settled.seen = frame_;
        if (inRun && frame_ - settled.since >= StaticFrames) {
            runItems_.push_back(hash);
        } else {
            inRun = false;
        }
    }
    if (settled_.size() > 2 * world_.size() + 64) {
        for (auto it = settled_.begin(); it != settled_.end();) {
            it = it->second.seen == frame_ ? std::next(it) : settled_.erase(it);
        }
    }
    if (runItems_.empty()) {
        // Nothing static for a while (a screen with no world): the texture's memory goes.
        if (staticTexture_ != nullptr && frame_ - staticUsed_ > StaticFrames * 6) DropStaticLayer();
        return -1;
    }
    staticUsed_ = frame_;

    SDL_Renderer* renderer = display_->Renderer();
    Int2 out = display_->OutputSize();
    if (staticTexture_ == nullptr || staticSize_ != out || staticView_ != viewHash_ ||
        staticItems_ != runItems_) {
        if (staticTexture_ == nullptr || staticSize_ != out) {
            DropStaticLayer();
            staticTexture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, out.x, out.y);
            if (staticTexture_ == nullptr) {
                staticBroken_ = true;
                return -1;
            }
            // Opaque: copied over the whole screen without blending.
            SDL_SetTextureBlendMode(staticTexture_, SDL_BLENDMODE_NONE);
            staticSize_ = out;
        }
        if (SDL_SetRenderTarget(renderer, staticTexture_) != 0) {
            DropStaticLayer();
            staticBroken_ = true;
            return -1;
        }
        SDL_Color bg = ToSdl(background);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Stats before = stats_;
        for (std::size_t i = 0; i < runItems_.size(); ++i) DrawWorldItem(view, *world_[i].renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        staticStats_ = {
            stats_.sprites - before.sprites, stats_.lines - before.lines, 0, 0, 0, 0, false};
        stats_ = before;
        staticItems_ = runItems_;
        staticView_ = viewHash_;
        stats_.staticRedrawn = true;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, staticTexture_, nullptr, nullptr);
    stats_.sprites += staticStats_.sprites;
    stats_.lines += staticStats_.lines;
    stats_.cached = staticStats_.sprites + staticStats_.lines;
    return static_cast<int>(runItems_.size());
}

void Renderer2D::DrawWorldItem(const View& view, Renderer& renderer) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
        DrawSprite(view, *sprite);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
        DrawLine(view, *line);
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer)) {
        DrawParticles(view, *particles);
    } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(&renderer)) {
        DrawSkeleton(view, *skeleton);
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
    SDL_Texture* texture = sprites_->GetExact(name, w, h, tint);
    if (texture == nullptr) return false;
    SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_Rect at{static_cast<int>(std::lround(centre.x - size.x * 0.5f)),
                static_cast<int>(std::lround(centre.y - size.y * 0.5f)), w, h};
    SDL_RenderCopy(display_->Renderer(), texture, nullptr, &at);
    return true;
}

void Renderer2D::DrawSprite(const View& view, SpriteRenderer& sprite) {
    if (!sprite.sprite.IsValid() || sprite.color.a <= 0) return;
    Transform& t = sprite.transform();
    Vec3 scale = t.LossyScale();
    Vec2 size{std::abs(sprite.size.x * scale.x) * view.pixelsPerUnit,
              std::abs(sprite.size.y * scale.y) * view.pixelsPerUnit};
    if (size.x < 0.25f || size.y < 0.25f) return;
    Vec2 centre = view.ToScreen(t.Position());
    float reach = (size.x + size.y) * 0.5f;
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > view.width ||
        centre.y - reach > view.height)
        return;
    Color flat;
    float degrees = -t.RotationZ();
    bool flipX = sprite.flipX != (scale.x < 0);
    bool flipY = sprite.flipY != (scale.y < 0);
    if (std::abs(degrees) < 0.01f && !flipX && !flipY &&
        DrawExact(sprite.sprite.Name(), centre, size, sprite.color, false)) {
        ++stats_.sprites;
        return;
    }
    if (std::abs(degrees) < 0.01f && sprites_->IsSolid(sprite.sprite.Name(), &flat)) {
        // A plain rectangle: filled, not copied.
        SDL_Color c = ToSdl({sprite.color.r * flat.r, sprite.color.g * flat.g,
                             sprite.color.b * flat.b, sprite.color.a * flat.a});
        SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        SDL_SetRenderDrawColor(display_->Renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(display_->Renderer(), &dst);
        ++stats_.sprites;
        return;
    }
    SDL_Texture* texture = sprites_->Get(sprite.sprite.Name(), size.x, size.y);
    DrawTexturedQuad(texture, centre, size, degrees, flipX, flipY, sprite.color, false);
    ++stats_.sprites;
}

void Renderer2D::DrawSkeleton(const View& view, SkeletonAnimation& skeleton) {
    const SkeletonAnimation::Skin* chosen = ChosenSkin(skeleton);
    if (chosen == nullptr) return;
    const SkeletonAnimation::Skin& skin = *chosen;
    Transform& t = skeleton.transform();
    SkeletonAnimation::Pose pose = skeleton.CurrentPose();
    Vec3 scale = t.LossyScale();
    Vec2 size{std::abs(skeleton.size.x * scale.x * pose.scale.x) * view.pixelsPerUnit,
              std::abs(skeleton.size.y * scale.y * pose.scale.y) * view.pixelsPerUnit};
    if (size.x < 0.25f || size.y < 0.25f) return;
    Vec3 position = t.Position() + Vec3(pose.offset.x, pose.offset.y, 0);
    Vec2 centre = view.ToScreen(position);
    float degrees = -(t.RotationZ() + pose.rotation);
    for (const auto& [layer, tint] :
         {std::pair{&skin.sprite, skin.tint}, std::pair{&skin.overlay, skin.overlayTint}}) {
        if (!layer->IsValid() || tint.a <= 0) continue;
        if (std::abs(degrees) < 0.01f && scale.x >= 0 && scale.y >= 0 &&
            DrawExact(layer->Name(), centre, size, tint, false)) {
            ++stats_.sprites;
            continue;
        }
        SDL_Texture* texture = sprites_->Get(layer->Name(), size.x, size.y);
        DrawTexturedQuad(texture, centre, size, degrees, scale.x < 0, scale.y < 0, tint, false);
        ++stats_.sprites;
    }
}

void Renderer2D::DrawLine(const View& view, LineRenderer& line) {
    const std::vector<Vec3>& points = line.Positions();
    if (points.size() < 2 || line.color.a <= 0) return;
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += (points[i].XY() - points[i - 1].XY()).Length();
    if (total <= 0) return;
    float ppu = view.pixelsPerUnit;
    float averageWidth = (line.startWidth + line.endWidth) * 0.5f;
    float repeat = line.textureLength > 0 ? line.textureLength : total;
    SDL_Texture* texture = nullptr;
    if (line.mainTexture.IsValid())
        texture = sprites_->Get(line.mainTexture.Name(), repeat * ppu, averageWidth * ppu);
    SDL_Color c = ToSdl(line.color);

    vertices_.clear();
    indices_.clear();
    float travelled = 0;
    float maxPiece = std::max(12.0f, 1.5f * std::max(line.startWidth, line.endWidth) * ppu) / ppu;
    auto widthAt = [&](float distance) {
        return Lerp(line.startWidth, line.endWidth, distance / total) * ppu;
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec2 a = points[i - 1].XY();
        Vec2 b = points[i].XY();
        float length = (b - a).Length();
        if (length <= 0) continue;
        Vec2 along = (b - a) * (1.0f / length);
        // Screen y points down: the side normal flips with it.
        Vec2 normal{-along.y, along.x};
        float start = travelled;
        float end = travelled + length;
        // One quad per texture repeat, so u stays within 0..1.
        float pieceStart = start;
        while (pieceStart < end - 1e-5f) {
            float cycle = std::floor(pieceStart / repeat + 1e-5f);
            // Short pieces as well: the software rasteriser walks each triangle's bounding box,
            // which for a long slanted segment is mostly empty.
            float pieceEnd = std::min({end, (cycle + 1) * repeat, pieceStart + maxPiece});
            float u0 = texture != nullptr ? pieceStart / repeat - cycle : 0;
            float u1 = texture != nullptr ? pieceEnd / repeat - cycle : 1;
            Vec2 p0 = a + along * (pieceStart - start);
            Vec2 p1 = a + along * (pieceEnd - start);
            Vec2 s0 = view.ToScreen({p0.x, p0.y, 0});
            Vec2 s1 = view.ToScreen({p1.x, p1.y, 0});
            Vec2 n{normal.x, -normal.y};
            float w0 = widthAt(pieceStart) * 0.5f;
            float w1 = widthAt(pieceEnd) * 0.5f;
            int base = static_cast<int>(vertices_.size());
            vertices_.push_back(Vertex(s0 + n * w0, c, u0, 0));
            vertices_.push_back(Vertex(s1 + n * w1, c, u1, 0));
            vertices_.push_back(Vertex(s1 - n * w1, c, u1, 1));
            vertices_.push_back(Vertex(s0 - n * w0, c, u0, 1));
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
            pieceStart = pieceEnd;
        }
        travelled = end;
    }
    DrawGeometry(texture, vertices_, indices_, line.additive);
    ++stats_.lines;
}

void Renderer2D::DrawParticles(const View& view, ParticleSystem& system) {
    const auto& particles = system.Particles();
    if (particles.empty()) return;
    float largest = 0;
    for (const auto& p : particles) largest = std::max(largest, p.size);
    SDL_Texture* texture = nullptr;
    if (system.material.IsValid()) {
        texture = sprites_->Get(system.material.Name(), largest * view.pixelsPerUnit,
                                largest * view.pixelsPerUnit);
    } else {
        if (dot_ == nullptr) dot_ = MakeDot(display_->Renderer());
        texture = dot_;
    }
    if (texture == nullptr) return;
    vertices_.clear();
    indices_.clear();
    for (const auto& p : particles) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        Vec2 centre = view.ToScreen(p.position);
        float half = p.size * view.pixelsPerUnit * 0.5f;
        if (centre.x + half < 0 || centre.y + half < 0 || centre.x - half > view.width ||
            centre.y - half > view.height)
            continue;
        float radians = -p.rotation * Pi / 180.0f;
        float cs = std::cos(radians) * half;
        float sn = std::sin(radians) * half;
        SDL_Color c = ToSdl(p.color);
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back(Vertex({centre.x - cs + sn, centre.y - sn - cs}, c, 0, 0));
        vertices_.push_back(Vertex({centre.x + cs + sn, centre.y + sn - cs}, c, 1, 0));
        vertices_.push_back(Vertex({centre.x + cs - sn, centre.y + sn + cs}, c, 1, 1));
        vertices_.push_back(Vertex({centre.x - cs - sn, centre.y - sn + cs}, c, 0, 1));
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        ++stats_.particles;
    }
    DrawGeometry(texture, vertices_, indices_, system.additive);
}

void Renderer2D::ApplyClip(Rect clip) {
    SDL_Rect rect{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                  static_cast<int>(std::ceil(clip.x + clip.w) - std::floor(clip.x)),
                  static_cast<int>(std::ceil(clip.y + clip.h) - std::floor(clip.y))};
    SDL_RenderSetClipRect(display_->Renderer(), &rect);
}

void Renderer2D::DrawCanvas(const CanvasItem& item) {
    GameObject& root = item.canvas->gameObject();
    Int2 out = display_->OutputSize();
    Rect clip{0, 0, static_cast<float>(out.x), static_cast<float>(out.y)};
    float alpha = 1;
    // A nested canvas on its own layer still takes the opacity and clipping of its ancestors.
    for (GameObject* up = root.Parent(); up != nullptr; up = up->Parent()) {
        if (auto* group = up->GetComponent<CanvasGroup>(); group != nullptr && group->Enabled())
            alpha *= group->alpha;
        if (auto* scroll = up->GetComponent<ScrollRect>(); scroll != nullptr && scroll->Enabled()) {
            if (auto* rect = up->GetComponent<RectTransform>())
                clip = Intersect(clip, rect->ScreenRect());
        }
    }
    if (alpha <= 0 || clip.w <= 0 || clip.h <= 0) return;
    ApplyClip(clip);
    DrawUi(root, alpha, clip, item.canvas->ScaleFactor(), true);
    SDL_RenderSetClipRect(display_->Renderer(), nullptr);
}

void Renderer2D::DrawUi(GameObject& object, float alpha, Rect clip, float canvasScale, bool root) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    if (!root) {
        // A nested canvas that sorts on its own is drawn in its own turn.
        if (auto* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->Enabled() && canvas->overrideSorting)
            return;
    }
    if (auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled())
        alpha *= group->alpha;
    if (alpha <= 0) return;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            DrawImage(*image, alpha);
        } else if (auto* text = dynamic_cast<Text*>(component.get())) {
            DrawText(*text, alpha, canvasScale);
        }
    }
    if (object.Children().empty()) return;
    Rect childClip = clip;
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll != nullptr && scroll->Enabled()) {
        if (auto* rect = object.GetComponent<RectTransform>())
            childClip = Intersect(clip, rect->ScreenRect());
        if (childClip.w <= 0 || childClip.h <= 0) return;
        ApplyClip(childClip);
    }
    for (GameObject* child : object.Children()) {
        if (child != nullptr) DrawUi(*child, alpha, childClip, canvasScale, false);
    }
    if (!(childClip == clip)) ApplyClip(clip);
}

void Renderer2D::DrawImage(Image& image, float alpha) {
    auto* rt = image.GetComponent<RectTransform>();
    if (rt == nullptr) return;
    Color color = image.color;
    color.a *= alpha;
    if (color.a <= 0) return;
    float fill = Clamp01(image.fillAmount);
    if (image.fillMethod != Image::FillMethod::None && fill <= 0) return;
    Rect rect = rt->ScreenRect();
    if (rect.w < 0.5f || rect.h < 0.5f) return;

    SDL_Texture* texture = nullptr;
    bool solid = false;
    const Color tint = color;
    if (image.sprite.IsValid()) {
        Color flat;
        if (sprites_->IsSolid(image.sprite.Name(), &flat)) {
            solid = true;
            color = {color.r * flat.r, color.g * flat.g, color.b * flat.b, color.a * flat.a};
            if (color.a <= 0) return;
        }
        if (image.preserveAspect) {
            float aspect = sprites_->Aspect(image.sprite.Name());
            float w = std::min(rect.w, rect.h * aspect);
            float h = w / aspect;
            rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
        }
    }

    float degrees = -image.transform().RotationZ();
    SDL_Color c = ToSdl(color);
    if (image.fillMethod != Image::FillMethod::Radial360 && std::abs(degrees) <= 0.01f) {
        // Straight and unturned: a (partial) copy or a filled rectangle, which the software
        // renderer blits several times faster than triangles.
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            x0 = image.fillOrigin == 1 ? 1 - fill : 0;
            x1 = image.fillOrigin == 1 ? 1 : fill;
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            y0 = image.fillOrigin == 1 ? 0 : 1 - fill;
            y1 = image.fillOrigin == 1 ? fill : 1;
        }
        SDL_FRect dst{rect.x + x0 * rect.w, rect.y + y0 * rect.h, (x1 - x0) * rect.w,
                      (y1 - y0) * rect.h};
        SDL_BlendMode mode = image.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (image.sprite.IsValid() && display_->IsSoftware()) {
            int w = static_cast<int>(std::lround(rect.w));
            int h = static_cast<int>(std::lround(rect.h));
            if (SDL_Texture* exact = sprites_->GetExact(image.sprite.Name(), w, h, tint)) {
                SDL_Rect src{static_cast<int>(std::lround(x0 * static_cast<float>(w))),
                             static_cast<int>(std::lround(y0 * static_cast<float>(h))), 0, 0};
                src.w = static_cast<int>(std::lround(x1 * static_cast<float>(w))) - src.x;
                src.h = static_cast<int>(std::lround(y1 * static_cast<float>(h))) - src.y;
                if (src.w <= 0 || src.h <= 0) return;
                SDL_Rect at{static_cast<int>(std::lround(rect.x)) + src.x,
                            static_cast<int>(std::lround(rect.y)) + src.y, src.w, src.h};
                SDL_SetTextureBlendMode(exact, mode);
                SDL_RenderCopy(display_->Renderer(), exact, &src, &at);
                ++stats_.images;
                return;
            }
        }
        if (image.sprite.IsValid() && !solid)
            texture = sprites_->Get(image.sprite.Name(), rect.w, rect.h);
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(display_->Renderer(), mode);
            SDL_SetRenderDrawColor(display_->Renderer(), c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(display_->Renderer(), &dst);
            SDL_SetRenderDrawBlendMode(display_->Renderer(), SDL_BLENDMODE_BLEND);
        } else {
            Int2 size = SpriteCache::TextureSize(texture);
            SDL_Rect src{static_cast<int>(std::lround(x0 * static_cast<float>(size.x))),
                         static_cast<int>(std::lround(y0 * static_cast<float>(size.y))), 0, 0};
            src.w = static_cast<int>(std::lround(x1 * static_cast<float>(size.x))) - src.x;
            src.h = static_cast<int>(std::lround(y1 * static_cast<float>(size.y))) - src.y;
            if (src.w <= 0 || src.h <= 0) return;
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopyF(display_->Renderer(), texture, &src, &dst);
        }
        ++stats_.images;
        return;
    }

    // The filled part as a polygon in the rectangle's unit square (y down).
    std::vector<Vec2>& polygon = polygon_;
    polygon.clear();
    switch (image.fillMethod) {
        case Image::FillMethod::None:
            polygon.assign({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            break;
        case Image::FillMethod::Horizontal: {
            float x0 = image.fillOrigin == 1 ? 1 - fill : 0;
            float x1 = image.fillOrigin == 1 ? 1 : fill;
            polygon.assign({{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}});
            break;
        }
        case Image::FillMethod::Vertical: {
            float y0 = image.fillOrigin == 1 ? 0 : 1 - fill;
            float y1 = image.fillOrigin == 1 ? fill : 1;
            polygon.assign({{0, y0}, {1, y0}, {1, y1}, {0, y1}});
            break;
        }
        case Image::FillMethod::Radial360: {
            // Clockwise from the origin side (0 top, 1 right, 2 bottom, 3 left); the boundary is
            // straight between corners, so the corners and both ends are all the points needed.
            float startDeg = static_cast<float>(((image.fillOrigin % 4) + 4) % 4) * 90.0f;
            float endDeg = startDeg + fill * 360.0f;
            auto boundary = [](float degrees) {
                float r = degrees * Pi / 180.0f;
                float dx = std::sin(r);
                float dy = -std::cos(r);
                float t = std::min(std::abs(dx) > 1e-6f ? 0.5f / std::abs(dx) : 1e9f,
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

    if (image.sprite.IsValid() && !solid)
        texture = sprites_->Get(image.sprite.Name(), rect.w, rect.h);
    float radians = degrees * Pi / 180.0f;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    Vec2 pivot{rect.x + rt->pivot.x * rect.w, rect.y + (1 - rt->pivot.y) * rect.h};
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : polygon) {
        Vec2 screen{rect.x + p.x * rect.w, rect.y + p.y * rect.h};
        if (std::abs(degrees) > 0.01f) {
            Vec2 d = screen - pivot;
            screen = {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
        }
        vertices_.push_back(Vertex(screen, c, p.x, p.y));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    DrawGeometry(texture, vertices_, indices_, image.additive);
    ++stats_.images;
}

void Renderer2D::DrawText(Text& text, float alpha, float canvasScale) {
    if (text.text.empty()) return;
    auto* rt = text.GetComponent<RectTransform>();
    if (rt == nullptr) return;
    Color color = text.color;
    color.a *= alpha;
    if (color.a <= 0) return;
    Rect rect = rt->ScreenRect();
    Vec2 layoutSize = rt->Size();
    float scale = layoutSize.x > 0.5f ? rect.w / layoutSize.x : canvasScale;
    if (scale <= 0) return;

    std::vector<std::string>& lines = textLines_;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        std::size_t end = text.text.find('\n', start);
        if (count == lines.size()) lines.emplace_back();
        lines[count++].assign(text.text, start,
                              end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    lines.resize(count);

    int pixels =
        std::max(TextCache::MinPixelSize, static_cast<int>(std::lround(text.fontSize * scale)));
    auto measure = [&](int size, float* width, float* height) {
        *width = 0;
        for (const std::string& line : lines)
            *width = std::max(*width, static_cast<float>(texts_->Get(line, size, text.bold).width));
        *height = static_cast<float>(texts_->LineSkip(size, text.bold)) *
                  static_cast<float>(lines.size());
    };
    float width = 0;
    float height = 0;
    measure(pixels, &width, &height);
    if (height <= 0) return;  // no font
    // Fitted in its rectangle: a text too large is rendered again at the size that fits.
    float fit = std::min(rect.w > 0 && width > rect.w ? rect.w / width : 1.0f,
                         rect.h > 0 && height > rect.h * 1.15f ? rect.h * 1.15f / height : 1.0f);
    if (fit < 1.0f) {
        pixels = std::max(TextCache::MinPixelSize,
                          static_cast<int>(std::floor(static_cast<float>(pixels) * fit)));
        measure(pixels, &width, &height);
    }
    float skip = static_cast<float>(texts_->LineSkip(pixels, text.bold));
    float y = rect.y + (rect.h - height) * 0.5f;
    float shadowOffset = std::max(1.0f, std::round(static_cast<float>(pixels) * 0.05f));
    for (const std::string& content : lines) {
        TextCache::Line line = texts_->Get(content, pixels, text.bold);
        if (line.texture != nullptr) {
            float w = static_cast<float>(line.width);
            float x = text.alignment == Text::Align::Left    ? rect.x
                      : text.alignment == Text::Align::Right ? rect.x + rect.w - w
                                                             : rect.x + (rect.w - w) * 0.5f;
            SDL_FRect dst{std::round(x), std::round(y), w, static_cast<float>(line.height)};
            // Pre-tinted lines, once steady, take the software renderer's fastest copy.
            auto copy = [&](const SDL_FRect& at, Color tint) {
                SDL_Color mod = ToSdl(tint);
                if (display_->IsSoftware()) {
                    TextCache::Line tinted =
                        texts_->GetTinted(content, pixels, text.bold, SpriteCache::PackTint(tint));
                    if (tinted.texture != nullptr) {
                        // A white line is the plain texture, which the shadow may just have
                        // been drawn with under a dark tint.
                        SDL_SetTextureColorMod(tinted.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(tinted.texture, 255);
                        SDL_Rect exact{static_cast<int>(at.x), static_cast<int>(at.y), tinted.width,
                                       tinted.height};
                        SDL_RenderCopy(display_->Renderer(), tinted.texture, nullptr, &exact);
                        return;
                    }
                }
                SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(line.texture, mod.r, mod.g, mod.b);
                SDL_SetTextureAlphaMod(line.texture, mod.a);
                SDL_RenderCopyF(display_->Renderer(), line.texture, nullptr, &at);
            };
            if (text.shadow) {
                SDL_FRect shadow{dst.x + shadowOffset, dst.y + shadowOffset, dst.w, dst.h};
                copy(shadow, Color(0, 0, 0, color.a * 0.45f));
            }
            copy(dst, color);
        }
        y += skip;
    }
    ++stats_.texts;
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
    SyncSize();
    if (display_->IsHeadless()) return SavePng(display_->Surface(), path);
    // A presented frame cannot be read back: draw it again without presenting.
    DrawFrame();
    Int2 size = display_->OutputSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    bool ok = SDL_RenderReadPixels(display_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   surface->pixels, surface->pitch) == 0 &&
              SavePng(surface, path);
    SDL_FreeSurface(surface);
    return ok;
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
        DrawFrame();
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(display_->Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    return {static_cast<float>((pixel >> 16) & 0xFF) / 255.0f,
            static_cast<float>((pixel >> 8) & 0xFF) / 255.0f,
            static_cast<float>(pixel & 0xFF) / 255.0f,
            static_cast<float>((pixel >> 24) & 0xFF) / 255.0f};
}

}  // namespace Engine::Platform
