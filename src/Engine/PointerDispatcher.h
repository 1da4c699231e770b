#pragma once
// Internal: turns the pointer and wheel events queued since the last frame into pointer state,
// presses, clicks and scrolls. Each goes to the topmost UI graphic that takes presses, else to
// the topmost world collider under the point, and bubbles up the hierarchy until a component
// handles it.

#include <tuple>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"

namespace Engine {

struct EngineState;

class PointerDispatcher {
  public:
    static void Dispatch(EngineState& state);
    // The UI object a press at `screen` would reach first, or nullptr.
    static GameObject* UiTarget(Vec2 screen);
    // The world object a press at `world` would reach first, or nullptr.
    static GameObject* WorldTarget(Vec2 world);
    // Draw order key of an object's renderers: (sorting layer, order); lowest when it has none.
    static std::tuple<int, int> SortingKey(const GameObject& object);

  private:
    // The UI target at `screen`, else the world target under it.
    static GameObject* TargetAt(Vec2 screen);
    static void Bubble(GameObject* target, const PointerEventData& data,
                       bool (Component::*hook)(const PointerEventData&), const char* hookName);
    // Returns the object the press went to (before bubbling), or nullptr.
    static GameObject* Press(const PointerEvent& event);
    static void Release(EngineState& state, const PointerEvent& event);
};

}  // namespace Engine
