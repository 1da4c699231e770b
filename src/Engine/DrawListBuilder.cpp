/*
 * Builds one frame's command list in two steps: a walk over the object trees that only gathers
 * sort keys, then a drawing pass that visits the sorted results. World renderers go first and
 * canvases after them, so appending alone puts the UI on top. The drawing pass sets the current
 * layer, order, clip, opacity and layout rectangle in members, and Add() and the getters hand
 * these to the renderer or graphic being called, so they hold only during that call. Begin() must
 * run before anything is added, and Finish() last, as it trims, drops and fingerprints what was
 * added.
 */
#include "Engine/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/EngineCore.h"
#include "Engine/GameObject.h"
#include "Engine/Graphic.h"
#include "Engine/Layers.h"
#include "Engine/RectTransform.h"
#include "Engine/Renderer.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"
#include "Engine/Transform.h"

namespace Engine {

namespace {
// Parts of one component share its serial number; the low bits tell them apart.
constexpr int PartBits = 4;
}  // namespace

// The y term is subtracted because world y points up and screen y down. On a 960 pixel high screen
// at 96 pixels per unit, a point 1 unit above the camera lands at 480 - 96 = 384.
Vec2 DrawListBuilder::View::ToScreen(Vec3 world) const {
    return {width * 0.5f + (world.x - camera.x) * pixelsPerUnit,
            height * 0.5f - (world.y - camera.y) * pixelsPerUnit};
}

// The box around a turned rectangle: each half extent is the sum of both sides projected on that
// axis. A 100 x 40 picture turned 90 degrees gets half extents of 20 and 50, plus the spare
// pixels.
IntRect DrawListBuilder::TurnedBounds(Vec2 centre, Vec2 size, float degrees) {
    constexpr float Pi = 3.14159265358979f;
    const float radians = degrees * Pi / 180.0f;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // Only turns near 0 take the exact size with 1 spare pixel; 180 degrees goes through the
    // general formula and gets 2.
    const bool straight = std::abs(degrees) < 0.01f;
    const float halfW = straight ? size.x * 0.5f : (size.x * c + size.y * s) * 0.5f;
    const float halfH = straight ? size.y * 0.5f : (size.x * s + size.y * c) * 0.5f;
    const float spare = straight ? 1.0f : 2.0f;
    return IntRect::Covering(centre.x - halfW - spare, centre.y - halfH - spare,
                             centre.x + halfW + spare, centre.y + halfH + spare);
}

// With y pointing down, the usual rotation formula turns clockwise as seen: an offset of (1, 0)
// turned 90 degrees becomes (0, 1), below the pivot.
Vec2 DrawListBuilder::Turn(Vec2 point, Vec2 pivot, float degrees) {
    constexpr float Pi = 3.14159265358979f;
    const float radians = degrees * Pi / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const Vec2 d = point - pivot;
    return {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
}

// Resets what a previous build left behind. The role table is kept, since a type's role does not
// change between frames.
void DrawListBuilder::Begin(DrawList& list, Int2 screenSize, bool ignoreActivity) {
    list_ = &list;
    ignoreActivity_ = ignoreActivity;
    list.Clear();
    list.size = screenSize;
    Camera* camera = Camera::Main();
    list.background = camera != nullptr ? camera->backgroundColor : Color::Black();
    world_.clear();
    canvases_.clear();
    collectIndex_ = 0;
    view_ = {};
    // The size check also keeps the division below from dividing by zero. Without a usable camera
    // the world is left out, but canvases are still drawn.
    worldVisible_ =
        camera != nullptr && camera->IsActiveAndEnabled() && camera->orthographicSize > 0;
    if (worldVisible_) {
        Vec3 position = camera->transform().Position();
        view_.camera = {position.x, position.y};
        view_.width = static_cast<float>(screenSize.x);
        view_.height = static_cast<float>(screenSize.y);
        // orthographicSize is half the visible height in world units: 960 pixels with a size of 5
        // gives 960 / 10 = 96 pixels per unit.
        view_.pixelsPerUnit = view_.height / (2.0f * camera->orthographicSize);
    }
}

void DrawListBuilder::Build(DrawList& list, Int2 screenSize) {
    const RectTransform::LayoutPass layout;
    Begin(list, screenSize, false);
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (scene == nullptr || !scene->IsActivated()) continue;
        for (GameObject* root : scene->RootObjects()) {
            if (root != nullptr) Collect(*root, 0, 0, 0, false, false);
        }
    }
    AddWorld();
    std::stable_sort(
        canvases_.begin(), canvases_.end(), [](const CanvasItem& a, const CanvasItem& b) {
            // The hierarchy index settles ties, so of two canvases with equal layer and order the
            // one met later is drawn on top.
            return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
        });
    for (const CanvasItem& item : canvases_) AddCanvas(item);
    Finish();
}

void DrawListBuilder::BuildSubtree(DrawList& list, Int2 screenSize, GameObject& root) {
    const RectTransform::LayoutPass layout;
    Begin(list, screenSize, true);
    // Inside a canvas the subtree is UI of that canvas; otherwise it is world.
    const Canvas* canvas = nullptr;
    // The search starts at the root itself, so a subtree whose root carries the canvas counts as
    // UI too.
    for (GameObject* up = &root; up != nullptr && canvas == nullptr; up = up->Parent())
        canvas = PartsOf(*up).canvas;
    if (canvas == nullptr) {
        Collect(root, 0, 0, 0, false, false);
        AddWorld();
    } else {
        inWorld_ = false;
        layer_ = Layers::SortingLayerIndex(canvas->sortingLayerName);
        order_ = canvas->sortingOrder;
        canvasScale_ = canvas->ScaleFactor();
        // Starts from full opacity and the whole screen, so canvas groups and scroll views above
        // the root have no effect here. Passing true keeps a root canvas with overrideSorting from
        // being skipped.
        AddUi(root, 1, list.Screen(), true);
    }
    Finish();
}

// Looks in the component first, then in the table by type, and only then tries the casts, so the
// casts run once per type and the table is searched once per component.
DrawListBuilder::Role DrawListBuilder::RoleOf(const Component& component) {
    // Asked of every component twice a frame: kept in it after the first time.
    if (component.drawRole_ != Component::RoleUnknown)
        return static_cast<Role>(component.drawRole_);
    const std::type_info* type = &typeid(component);
    for (const auto& [known, role] : roles_) {
        if (known != type) continue;
        component.drawRole_ = static_cast<std::uint8_t>(role);
        return role;
    }
    // The casts also recognise derived classes. The first match wins, so the order decides for a
    // type that would fit several.
    Role role = Role::None;
    if (dynamic_cast<const Renderer*>(&component) != nullptr) {
        role = Role::Renderer;
    } else if (dynamic_cast<const Graphic*>(&component) != nullptr) {
        role = Role::Graphic;
    } else if (dynamic_cast<const Canvas*>(&component) != nullptr) {
        role = Role::Canvas;
    } else if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) {
        role = Role::CanvasGroup;
    } else if (dynamic_cast<const ScrollRect*>(&component) != nullptr) {
        role = Role::ScrollRect;
    } else if (dynamic_cast<const SortingGroup*>(&component) != nullptr) {
        role = Role::SortingGroup;
    } else if (dynamic_cast<const RectTransform*>(&component) != nullptr) {
        role = Role::RectTransform;
    }
    roles_.emplace_back(type, role);
    component.drawRole_ = static_cast<std::uint8_t>(role);
    return role;
}

// Disabled components are returned as well, so callers check Enabled() where it matters. Renderers
// and graphics are not gathered because an object may have several; callers loop over those
// themselves.
DrawListBuilder::Parts DrawListBuilder::PartsOf(const GameObject& object) {
    Parts parts;
    for (const auto& owned : object.Components()) {
        const Component* c = owned.get();
        if (!c->IsAlive()) continue;
        switch (RoleOf(*c)) {
            case Role::SortingGroup:
                if (parts.sortingGroup == nullptr)
                    parts.sortingGroup = static_cast<const SortingGroup*>(c);
                break;
            case Role::Canvas:
                if (parts.canvas == nullptr) parts.canvas = static_cast<const Canvas*>(c);
                break;
            case Role::CanvasGroup:
                if (parts.canvasGroup == nullptr)
                    parts.canvasGroup = static_cast<const CanvasGroup*>(c);
                break;
            case Role::ScrollRect:
                if (parts.scrollRect == nullptr)
                    parts.scrollRect = static_cast<const ScrollRect*>(c);
                break;
            case Role::RectTransform:
                if (parts.rect == nullptr) parts.rect = static_cast<const RectTransform*>(c);
                break;
            default:
                break;
        }
    }
    return parts;
}

// The object's own flag is enough, because both walks go down from the top and stop at a hidden
// parent.
bool DrawListBuilder::Shown(const GameObject& object) const {
    return !object.IsDestroyed() && (ignoreActivity_ || object.ActiveSelf());
}

// Walks parents before children, so the index grows in hierarchy order. The group values and flags
// are passed by value: a change reaches the object's subtree but not its siblings.
void DrawListBuilder::Collect(GameObject& object, int groupLayer, int groupOrder, int groupIndex,
                              bool grouped, bool insideCanvas) {
    if (!Shown(object)) return;
    int index = collectIndex_++;
    const Parts parts = PartsOf(object);
    // A group inside another group replaces the outer one for its subtree, so it sorts by its own
    // layer and order and not within the outer group.
    if (const SortingGroup* group = parts.sortingGroup; group != nullptr && group->Enabled()) {
        grouped = true;
        groupLayer = Layers::SortingLayerIndex(group->sortingLayerName);
        groupOrder = group->sortingOrder;
        groupIndex = index;
    }
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        const Role role = RoleOf(*component);
        if (role == Role::Renderer) {
            const auto* renderer = static_cast<const Renderer*>(component.get());
            int layer = Layers::SortingLayerIndex(renderer->sortingLayerName);
            if (grouped) {
                // The group's key comes first and the renderer's own layer and order only sort
                // within it. In a group on layer 2, a renderer on layer 0 still draws with layer
                // 2.
                world_.push_back({groupLayer, groupOrder, groupIndex, layer, renderer->sortingOrder,
                                  index, renderer});
            } else {
                world_.push_back({layer, renderer->sortingOrder, index, 0, 0, index, renderer});
            }
        } else if (role == Role::Canvas) {
            const auto* canvas = static_cast<const Canvas*>(component.get());
            // A nested canvas without overrideSorting is not listed, since AddUi() reaches it
            // while drawing the canvas around it; listing it too would draw it twice.
            if (!insideCanvas || canvas->overrideSorting) {
                canvases_.push_back({Layers::SortingLayerIndex(canvas->sortingLayerName),
                                     canvas->sortingOrder, index, canvas});
            }
            insideCanvas = true;
        }
    }
    for (GameObject* child : object.Children()) {
        if (child != nullptr)
            Collect(*child, groupLayer, groupOrder, groupIndex, grouped, insideCanvas);
    }
}

void DrawListBuilder::AddWorld() {
    if (!worldVisible_) return;
    // The anchor is compared before the inner keys, so groups with equal layer and order do not
    // interleave: everything anchored at 3 is drawn before anything anchored at 8, whatever the
    // inner orders are.
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        return std::tie(a.layer, a.order, a.anchor, a.innerLayer, a.innerOrder, a.index) <
               std::tie(b.layer, b.order, b.anchor, b.innerLayer, b.innerOrder, b.index);
    });
    inWorld_ = true;
    clip_ = list_->Screen();
    for (const WorldItem& item : world_) {
        layer_ = item.layer;
        order_ = item.order;
        item.renderer->AddDrawCommands(*this);
    }
}

// The walk up starts at the parent, because AddUi() applies the canvas object's own group;
// starting at the root would count it twice. Opacities multiply: two ancestors at 0.5 leave 0.25.
void DrawListBuilder::AddCanvas(const CanvasItem& item) {
    GameObject& root = item.canvas->gameObject();
    IntRect clip = list_->Screen();
    float alpha = 1;
    // A nested canvas on its own layer still takes the opacity and clipping of its ancestors.
    for (GameObject* up = root.Parent(); up != nullptr; up = up->Parent()) {
        const Parts parts = PartsOf(*up);
        if (const CanvasGroup* group = parts.canvasGroup; group != nullptr && group->Enabled())
            alpha *= group->alpha;
        if (const ScrollRect* scroll = parts.scrollRect; scroll != nullptr && scroll->Enabled()) {
            if (const RectTransform* rect = parts.rect) {
                Rect r = rect->ScreenRect();
                clip = clip.Intersect(IntRect::Covering(r.x, r.y, r.x + r.w, r.y + r.h));
            }
        }
    }
    if (alpha <= 0 || clip.Empty()) return;
    inWorld_ = false;
    layer_ = item.layer;
    order_ = item.order;
    canvasScale_ = item.canvas->ScaleFactor();
    AddUi(root, alpha, clip, true);
}

// Draws an object's own graphics before its children, so children appear on top of their parent
// and later siblings on top of earlier ones.
void DrawListBuilder::AddUi(GameObject& object, float alpha, const IntRect& clip, bool root) {
    if (!Shown(object)) return;
    const Parts parts = PartsOf(object);
    // A nested canvas that sorts on its own is drawn in its own turn.
    if (!root && parts.canvas != nullptr && parts.canvas->Enabled() &&
        parts.canvas->overrideSorting)
        return;
    if (const CanvasGroup* group = parts.canvasGroup; group != nullptr && group->Enabled())
        alpha *= group->alpha;
    if (alpha <= 0) return;
    // Set just before the object's graphics run and used up before the recursion below, which
    // overwrites these members. Children get their values from the parameters instead.
    alpha_ = alpha;
    clip_ = clip;
    uiRect_ = parts.rect;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (RoleOf(*component) == Role::Graphic)
            static_cast<const Graphic*>(component.get())->AddDrawCommands(*this);
    }
    uiRect_ = nullptr;
    if (object.Children().empty()) return;
    // A scroll view clips only what is below it; its own graphics, already added above, keep the
    // clip that was passed in.
    IntRect childClip = clip;
    if (const ScrollRect* scroll = parts.scrollRect; scroll != nullptr && scroll->Enabled()) {
        if (const RectTransform* rect = parts.rect) {
            Rect r = rect->ScreenRect();
            childClip = clip.Intersect(IntRect::Covering(r.x, r.y, r.x + r.w, r.y + r.h));
        }
        if (childClip.Empty()) return;
    }
    for (GameObject* child : object.Children()) {
        if (child != nullptr) AddUi(*child, alpha, childClip, false);
    }
}

// The reference points into the command vector, so it is valid only until the next Add(): fill in
// one command before asking for another.
DrawCommand& DrawListBuilder::Add(const Component& source, DrawKind kind, int part) {
    DrawCommand& command = list_->commands.emplace_back();
    command.kind = kind;
    // The serial number moves up 4 bits to make room for the part: serial 5, part 2 gives 5 * 16 +
    // 2 = 82. Parts must stay within 0 to 15, as 16 would wrap to 0 and share an id with the
    // first.
    command.id = (EngineCore::Serial(source) << PartBits) |
                 static_cast<std::uint64_t>(part & ((1 << PartBits) - 1));
    command.world = inWorld_;
    command.layer = layer_;
    command.order = order_;
    command.clip = clip_;
    return command;
}

void DrawListBuilder::Finish() {
    DrawList& list = *list_;
    const IntRect screen = list.Screen();
    auto unseen = [&](DrawCommand& c) {
        // Bounds are cut to the clip and the screen here, so callers of Add() may give the full
        // extent of what they draw.
        c.bounds = c.bounds.Intersect(c.clip).Intersect(screen);
        return c.bounds.Empty() || c.color.a <= 0;
    };
    // Only commands are removed. Their points and particles stay in the side arrays, so the first
    // and count of the remaining commands still fit.
    list.commands.erase(std::remove_if(list.commands.begin(), list.commands.end(), unseen),
                        list.commands.end());
    // Runs after the trimming, so the fingerprint is taken from the final bounds and no work goes
    // into dropped commands.
    for (DrawCommand& c : list.commands) c.look = list.LookOf(c);
}

}  // namespace Engine
