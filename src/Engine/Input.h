#pragma once
// Pointer input (mouse and touch, one kind per pointer). A press goes to the topmost UI element
// that takes presses (a Graphic with raycastTarget under the point, on an interactable
// CanvasGroup chain), otherwise to the topmost world collider under the point; it reaches
// OnPointerDown of the components on that object, then of its parents until one handles it.

#include "Engine/Math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;
    Vec2 screenPosition;  // pixels, origin top-left
    PointerPhase phase = PointerPhase::Down;
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 screenPosition;
    Vec3 worldPosition;  // through the main camera
};

class Input {
public:
    // Fingers (or mouse buttons) currently down.
    static int TouchCount();
    // Where pointer `pointerId` is while it is down.
    static bool GetPointer(int pointerId, Vec2* screenPosition);
    // Feeds one pointer event into the running App; the platform layer and tests call this.
    // Events are dispatched at the start of the next frame.
    static void Inject(const PointerEvent& event);
};

}  // namespace Engine
