#pragma once
// Turns the loaded, activated scenes into a frame's draw list: the world through the main camera
// (renderers by sorting layer, order in layer and hierarchy, a SortingGroup ancestor sorting its
// whole subtree as one), then every canvas by sorting layer and order, its UI in hierarchy order
// with CanvasGroup opacity and ScrollRect clipping. Renderers and graphics add their own
// commands (Renderer::AddDrawCommands, Graphic::AddDrawCommands) through the calls below.

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/DrawList.h"
#include "Engine/Math.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Renderer;
class ScrollRect;
class SortingGroup;

class DrawListBuilder {
  public:
    // How the main camera maps the world to the screen.
    struct View {
        Vec2 camera;
        float pixelsPerUnit = 1;
        float width = 0;
        float height = 0;
        Vec2 ToScreen(Vec3 world) const;
    };

    DrawListBuilder() = default;
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    // Fills `list` (cleared first) for a screen of `screenSize` pixels.
    void Build(DrawList& list, Int2 screenSize);
    // The same for the subtree of `root` only, drawn as if it and everything below it were
    // active (what a prefab will look like once shown).
    void BuildSubtree(DrawList& list, Int2 screenSize, GameObject& root);

    // For renderers and graphics: a new command of `source` (part `part` of it, when it draws
    // several) at the current place in the draw order, its clip set; the caller fills in the
    // look and the bounds. A command whose bounds miss the screen or its clip is dropped.
    DrawCommand& Add(const Component& source, DrawKind kind, int part = 0);
    DrawList& List() { return *list_; }
    const View& WorldView() const { return view_; }
    // UI only: the opacity of the canvas groups above, screen pixels per reference pixel, and
    // the layout rectangle of the object whose graphics are being added (null without one).
    float Alpha() const { return alpha_; }
    float CanvasScale() const { return canvasScale_; }
    const RectTransform* UiRect() const { return uiRect_; }

    // The whole pixels a w x h rectangle centred on `centre` and turned `degrees` (clockwise on
    // screen) may touch, with pixels to spare for the rounding of turned copies.
    static IntRect TurnedBounds(Vec2 centre, Vec2 size, float degrees);
    // `point` turned `degrees` (clockwise on screen) about `pivot`.
    static Vec2 Turn(Vec2 point, Vec2 pivot, float degrees);

  private:
    struct WorldItem {
        int layer;
        int order;
        int anchor;  // hierarchy index of the SortingGroup, or of the renderer itself
        int innerLayer;
        int innerOrder;
        int index;
        const Renderer* renderer;
    };
    struct CanvasItem {
        int layer;
        int order;
        int index;
        const Canvas* canvas;
    };

    // What a component is to drawing; found once for each component type, as the list is
    // built every frame.
    enum class Role : std::uint8_t {
        None,
        Renderer,
        Graphic,
        Canvas,
        CanvasGroup,
        ScrollRect,
        SortingGroup,
        RectTransform
    };
    Role RoleOf(const Component& component);
    // The parts of an object drawing looks at (the first of each kind), in one pass.
    struct Parts {
        const SortingGroup* sortingGroup = nullptr;
        const Canvas* canvas = nullptr;
        const CanvasGroup* canvasGroup = nullptr;
        const ScrollRect* scrollRect = nullptr;
        const RectTransform* rect = nullptr;
    };
    Parts PartsOf(const GameObject& object);

    void Begin(DrawList& list, Int2 screenSize, bool ignoreActivity);
    void Collect(GameObject& object, int groupLayer, int groupOrder, int groupIndex, bool grouped,
                 bool insideCanvas);
    void AddWorld();
    void AddCanvas(const CanvasItem& item);
    void AddUi(GameObject& object, float alpha, const IntRect& clip, bool root);
    // Drops commands that cannot be seen and fingerprints the rest.
    void Finish();
    bool Shown(const GameObject& object) const;

    DrawList* list_ = nullptr;
    bool ignoreActivity_ = false;
    View view_;
    bool worldVisible_ = false;
    int collectIndex_ = 0;
    std::vector<WorldItem> world_;
    std::vector<CanvasItem> canvases_;
    // The current sort position and clip of what is being added.
    bool inWorld_ = true;
    int layer_ = 0;
    int order_ = 0;
    IntRect clip_;
    float alpha_ = 1;
    float canvasScale_ = 1;
    const RectTransform* uiRect_ = nullptr;
    std::vector<std::pair<const std::type_info*, Role>> roles_;
};

}  // namespace Engine
