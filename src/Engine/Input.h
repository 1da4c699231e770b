#pragma once
// Pointer input (mouse and touch, one kind per pointer). A press goes to the topmost UI element
// that takes presses (a Graphic with raycastTarget under the point, on an interactable
// CanvasGroup chain), otherwise to the topmost world collider under the point; it reaches
// OnPointerDown of the components on that object, then of its parents until one handles it.
// When the pointer goes up again over the object it pressed, without having moved further than
// DragThreshold() on the way, the same object and its parents get OnPointerClick: a list entry
// reacts to a tap, while a drag that starts on it scrolls the list instead. A turn of the mouse
// wheel goes to the object under the mouse and its parents as OnScroll.

#include "Engine/Math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

// Keys the engine knows, whatever the platform calls them: Back is Escape or Backspace on a
// keyboard and the back button of a phone; Undo and Redo are the usual editing keys of a
// keyboard (the platform layer says which). The others are keyboard keys of the same name (Enter
// is also the keypad's); a keyboard lets the whole game be played without a pointer.
enum class Key { Back, Undo, Redo, Left, Right, Up, Down, Space, Enter, H, R };

struct PointerEvent {
    int pointerId = 0;
    Vec2 screenPosition;  // pixels, origin top-left
    PointerPhase phase = PointerPhase::Down;
    // Made by the keyboard standing in for a pointer (a press of what has the keyboard's focus),
    // so that it is not taken for the player reaching for the mouse or the screen.
    bool fromKeyboard = false;
};

// A turn of the mouse wheel (or a scroll gesture on a touchpad) over a screen point. The delta
// is in wheel notches; positive y turns away from the user (the content beneath moves down, as
// when a finger drags it down).
struct ScrollWheelEvent {
    Vec2 screenPosition;  // pixels, origin top-left
    Vec2 delta;
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 screenPosition;
    Vec3 worldPosition;  // through the main camera
    Vec2 scrollDelta;    // OnScroll only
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
    // Feeds one wheel turn into the running App, dispatched at the start of the next frame.
    static void InjectScroll(const ScrollWheelEvent& event);
    // How far (screen pixels) a pointer may move between down and up and still count as a tap:
    // one percent of the screen's shorter side, at least 6 pixels.
    static float DragThreshold();
    // How many presses real pointers (not the keyboard's stand-in) have made since the App
    // started; a change from one frame to the next means a pointer went down in between.
    static int PointerPressCount();

    // Whether `key` went down for this frame: from the frame's input step to the next frame's.
    // A key that went down twice before a frame counts in that frame and in the next, so each
    // press is seen once.
    static bool GetKeyDown(Key key);
    // Feeds one key press into the running App, like Inject.
    static void InjectKey(Key key);
    // The frame's input step: takes this frame's keys from those queued (the App calls it).
    static void TakeQueuedKeys();
    // Whether anything injected waits for the next frame's input step (a pointer, a wheel turn,
    // a key). The App's loop steps that frame at once: input is the one reason a screen at rest
    // has to change, so it never waits for a later frame that something else brings.
    static bool HasQueued();
};

}  // namespace Engine
