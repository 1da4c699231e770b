/*
 * Finds what lies under a pointer and calls the pointer hooks of the components there. Dispatch
 * empties the pointer queue, then the wheel queue; TargetAt searches the UI first and the world
 * second, and Bubble offers the event to the target's components and then to its ancestors'. A
 * down event leaves a record in state.presses, from which the matching up event decides whether
 * there was a click. Hooks may destroy objects while an event is being handled, so targets are
 * held as Ref across those calls.
 */
#include "Engine/PointerDispatcher.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/Graphic.h"
#include "Engine/Layers.h"
#include "Engine/Log.h"
#include "Engine/Physics2D.h"
#include "Engine/RectTransform.h"
#include "Engine/Renderer.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"

namespace Engine {

namespace {

// A disabled or inactive canvas counts as none, so graphics below it belong to the next active
// canvas above.
const Canvas* ActiveCanvas(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) return canvas;
    }
    return nullptr;
}

bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (ActiveCanvas(*p) != nullptr) return true;
    }
    return false;
}

// Presses pass through groups that ignore them, and through what a scroll view clips away.
bool TakesPressAt(const GameObject& object, Vec2 screen) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsAlive() || !c->Enabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                // One such group anywhere from the object up to the root is enough to refuse the
                // press.
                if (!group->interactable || !group->blocksRaycasts) return false;
            }
            // A scroll view clips what is below it, not graphics on its own object.
            if (o != &object) {
                if (dynamic_cast<const ScrollRect*>(c.get()) != nullptr) {
                    const RectTransform* viewport = o->GetComponent<RectTransform>();
                    if (viewport != nullptr && !viewport->ScreenRect().Contains(screen))
                        return false;
                }
            }
        }
    }
    return true;
}

// Graphics that are sorted as one block: those of an outermost canvas, or of a nested one that
// overrides sorting.
struct SortingCanvas {
    const Canvas* canvas = nullptr;
    int layer = 0;
    int order = 0;
    std::size_t index = 0;                 // hierarchy position
    std::vector<const Graphic*> graphics;  // draw order
};

// Declared ahead because CollectGraphics and VisitChildren call each other down the tree.
void CollectGraphics(const GameObject& object, SortingCanvas& into, std::vector<SortingCanvas>& all,
                     std::size_t& counter, bool isCanvasRoot);

void VisitChildren(const GameObject& object, SortingCanvas& into, std::vector<SortingCanvas>& all,
                   std::size_t& counter) {
    for (const GameObject* child : object.Children()) {
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        const Canvas* nested = ActiveCanvas(*child);
        if (nested != nullptr && nested->overrideSorting) {
            // Its own layer and order: a separate entry.
            SortingCanvas entry;
            entry.canvas = nested;
            entry.layer = Layers::SortingLayerIndex(nested->sortingLayerName);
            entry.order = nested->sortingOrder;
            // The index is taken before going deeper, so a canvas nested inside this one gets a
            // higher index and lies above it when layer and order are equal.
            entry.index = counter++;
            CollectGraphics(*child, entry, all, counter, true);
            all.push_back(std::move(entry));
        } else {
            // Plain objects and nested canvases without their own sorting add to the enclosing
            // canvas's list.
            CollectGraphics(*child, into, all, counter, false);
        }
    }
}

void CollectGraphics(const GameObject& object, SortingCanvas& into, std::vector<SortingCanvas>& all,
                     std::size_t& counter, bool) {
    ++counter;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* graphic = dynamic_cast<const Graphic*>(c.get())) into.graphics.push_back(graphic);
    }
    // An object's own graphics go in before its children's, so children count as drawn over their
    // parent and later siblings over earlier ones.
    VisitChildren(object, into, all, counter);
}

}  // namespace

GameObject* PointerDispatcher::UiTarget(Vec2 screen) {
    std::vector<SortingCanvas> canvases;
    std::size_t counter = 0;
    EngineCore::ForEachObject(
        [&](GameObject& object) {
            // Canvases below another active canvas are reached by the descent from the outermost
            // one; starting from them here as well would list their graphics twice.
            if (!object.ActiveInHierarchy() || HasCanvasAbove(object)) return;
            const Canvas* canvas = ActiveCanvas(object);
            if (canvas == nullptr) return;
            SortingCanvas entry;
            entry.canvas = canvas;
            entry.layer = Layers::SortingLayerIndex(canvas->sortingLayerName);
            entry.order = canvas->sortingOrder;
            entry.index = counter++;
            CollectGraphics(object, entry, canvases, counter, true);
            canvases.push_back(std::move(entry));
        },
        false);
    // Layer decides first, then order, then index: (0, 5, 0) sorts after (0, 0, 9), so the topmost
    // canvas ends up last.
    std::stable_sort(
        canvases.begin(), canvases.end(), [](const SortingCanvas& a, const SortingCanvas& b) {
            return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
        });
    // Both lists run from bottom to top, so walking them backwards makes the first graphic that
    // accepts the press the topmost one. A graphic that fails a test does not block: the search
    // goes on to what lies beneath it.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        for (auto it = canvas->graphics.rbegin(); it != canvas->graphics.rend(); ++it) {
            const Graphic* graphic = *it;
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
            const RectTransform* rect = graphic->GetComponent<RectTransform>();
            if (rect == nullptr || !rect->ScreenRect().Contains(screen)) continue;
            if (!TakesPressAt(graphic->gameObject(), screen)) continue;
            return &graphic->gameObject();
        }
    }
    return nullptr;
}

std::tuple<int, int> PointerDispatcher::SortingKey(const GameObject& object) {
    // Stays at the lowest possible pair when no enabled renderer is found, so such an object loses
    // to one that has a real key.
    std::tuple<int, int> best{INT_MIN, INT_MIN};
    // A sorting group above the object decides for everything below it.
    for (const GameObject* p = &object; p != nullptr; p = p->Parent()) {
        // The walk starts at the object itself, and the nearest active group wins over those
        // further up.
        if (const SortingGroup* group = p->GetComponent<SortingGroup>()) {
            if (group->IsActiveAndEnabled()) {
                return {Layers::SortingLayerIndex(group->sortingLayerName), group->sortingOrder};
            }
        }
    }
    for (const Renderer* r : object.GetComponentsInChildren<Renderer>()) {
        if (!r->Enabled()) continue;
        std::tuple<int, int> key{Layers::SortingLayerIndex(r->sortingLayerName), r->sortingOrder};
        // Between the renderer and the object, the nearest active group replaces the renderer's
        // own key. The object itself is left out, as the loop above has already found no active
        // group there.
        for (const GameObject* p = &r->gameObject(); p != &object && p != nullptr;
             p = p->Parent()) {
            if (const SortingGroup* group = p->GetComponent<SortingGroup>()) {
                if (group->IsActiveAndEnabled()) {
                    key = {Layers::SortingLayerIndex(group->sortingLayerName), group->sortingOrder};
                    break;
                }
            }
        }
        // The object ranks by its frontmost renderer; layer outweighs order, so (1, 0) beats (0,
        // 50).
        best = std::max(best, key);
    }
    return best;
}

GameObject* PointerDispatcher::WorldTarget(Vec2 world) {
    GameObject* best = nullptr;
    std::tuple<int, int, std::uint64_t> bestKey{};
    for (BoxCollider2D* collider : Physics2D::OverlapPointAll(world)) {
        GameObject& object = collider->gameObject();
        const auto [layer, order] = SortingKey(object);
        std::tuple<int, int, std::uint64_t> key{layer, order, EngineCore::Serial(object)};
        // The null test lets the first collider in whatever its key: bestKey starts as (0, 0, 0),
        // and an object at (0, -1, 7) would otherwise never be chosen. Equal layer and order are
        // settled by the higher serial.
        if (best == nullptr || key > bestKey) {
            best = &object;
            bestKey = key;
        }
    }
    return best;
}

namespace {

PointerEventData MakeData(int pointerId, Vec2 screen) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.screenPosition = screen;
    // Without a main camera worldPosition keeps its default value.
    if (Camera* camera = Camera::Main()) data.worldPosition = camera->ScreenToWorld(screen);
    return data;
}

}  // namespace

GameObject* PointerDispatcher::TargetAt(Vec2 screen) {
    GameObject* target = UiTarget(screen);
    if (target == nullptr) {
        if (Camera* camera = Camera::Main())
            target = WorldTarget(camera->ScreenToWorld(screen).XY());
    }
    return target;
}

void PointerDispatcher::Bubble(GameObject* target, const PointerEventData& data,
                               bool (Component::*hook)(const PointerEventData&),
                               const char* hookName) {
    // Up the hierarchy until a component takes it.
    for (Ref<GameObject> object(target); object; object = Ref<GameObject>(object->Parent())) {
        // A copy of the list, since a hook may add or remove components while it is being walked;
        // the Refs show which of them are gone by their turn.
        std::vector<Ref<Component>> components;
        for (const auto& c : object->Components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (c == nullptr || !c->IsActiveAndEnabled() || !EngineCore::IsAwake(*c)) continue;
            try {
                if ((c->*hook)(data)) return;
            } catch (const std::exception& e) {
                Log::Error(std::string(hookName) + " of '" + object->Name() +
                           "' threw: " + e.what());
                // A hook that throws ends the event as if it had handled it, so no ancestor reacts
                // to a half-handled press.
                return;
            }
        }
        // If a hook destroyed the object, its parent can no longer be asked for and the walk ends.
        if (!object) return;
    }
}

GameObject* PointerDispatcher::Press(const PointerEvent& event) {
    GameObject* target = TargetAt(event.screenPosition);
    Ref<GameObject> pressed(target);
    Bubble(target, MakeData(event.pointerId, event.screenPosition), &Component::OnPointerDown,
           "OnPointerDown");
    // Null when a hook destroyed the target; otherwise the target itself, even if an ancestor
    // handled the press.
    return pressed.Get();
}

void PointerDispatcher::Release(EngineState& state, const PointerEvent& event) {
    auto found = state.presses.find(event.pointerId);
    if (found == state.presses.end()) return;
    const EngineState::PressRecord record = found->second;
    // Erased before the checks, so the press is over whether or not it becomes a click.
    state.presses.erase(found);
    GameObject* pressed = record.target.Get();
    if (pressed == nullptr || record.moved || !pressed->ActiveInHierarchy()) return;
    // The up position is tested as well, because the pointer may have jumped without a move event
    // in between. A distance of exactly the threshold still clicks.
    if ((event.screenPosition - record.downAt).Length() > Input::DragThreshold()) return;
    // Released over what it pressed (or something inside it), not over another object.
    GameObject* under = TargetAt(event.screenPosition);
    bool inside = false;
    // Pressing a button and releasing over its label clicks the button; pressing the label and
    // releasing over the button's bare area does not click the label.
    for (GameObject* o = under; o != nullptr; o = o->Parent()) inside = inside || o == pressed;
    if (!inside) return;
    Bubble(pressed, MakeData(event.pointerId, event.screenPosition), &Component::OnPointerClick,
           "OnPointerClick");
}

void PointerDispatcher::Dispatch(EngineState& state) {
    // Taken out first, so pointer events queued by a hook wait for the next Dispatch instead of
    // changing the list being walked.
    std::vector<PointerEvent> events = std::move(state.queuedPointerEvents);
    state.queuedPointerEvents.clear();
    for (const PointerEvent& event : events) {
        switch (event.phase) {
            case PointerPhase::Down: {
                // A pointer already down (mouse and touch for one finger) does not press twice.
                const bool fresh = state.pointersDown.count(event.pointerId) == 0;
                // Set before the press is delivered, so hooks already find the pointer down.
                state.pointersDown[event.pointerId] = event.screenPosition;
                if (fresh) {
                    if (!event.fromKeyboard) ++state.pointerPressCount;
                    EngineState::PressRecord record;
                    record.downAt = event.screenPosition;
                    record.target = Ref<GameObject>(Press(event));
                    state.presses[event.pointerId] = record;
                }
                break;
            }
            case PointerPhase::Move: {
                auto it = state.pointersDown.find(event.pointerId);
                if (it != state.pointersDown.end()) it->second = event.screenPosition;
                auto press = state.presses.find(event.pointerId);
                // Measured from where the press began, and never reset: with a threshold of 10, a
                // pointer that goes 12 away and comes back to 3 has still moved and will not
                // click.
                if (press != state.presses.end() &&
                    (event.screenPosition - press->second.downAt).Length() >
                        Input::DragThreshold()) {
                    press->second.moved = true;
                }
                break;
            }
            case PointerPhase::Up:
                // Removed before Release, so a click hook finds the pointer already up.
                state.pointersDown.erase(event.pointerId);
                Release(state, event);
                break;
        }
    }

    std::vector<ScrollWheelEvent> wheels = std::move(state.queuedScrollEvents);
    state.queuedScrollEvents.clear();
    for (const ScrollWheelEvent& wheel : wheels) {
        PointerEventData data = MakeData(-1, wheel.screenPosition);
        data.scrollDelta = wheel.delta;
        // The target is looked up for each wheel event, as an earlier scroll may have moved what
        // lies under the point.
        Bubble(TargetAt(wheel.screenPosition), data, &Component::OnScroll, "OnScroll");
    }
}

}  // namespace Engine
