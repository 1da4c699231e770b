#pragma once
// Play by keyboard. The arrow keys move a focus ring between what a finger could press now (the
// board's turnable blocks, the HUD's buttons, a popup's buttons, the level list's entries), to
// the nearest in the arrow's direction; Space or Enter presses what has the focus, as a finger
// would at its centre; H presses the hint button and R the reload button while a finger could.
// The first key shows the ring (on what lies nearest the middle of the screen) without moving or
// pressing; the next press of a real pointer hides it again. A press asked for while its target
// is still moving (a turning block, a growing popup) waits until it has come to rest and is then
// made once; a target that goes away first takes no press. An arrow that would leave a scrolled
// list (the level list) while the list goes on that way scrolls it instead, a wheel notch at a
// time, until the next entry shows. Lives with the app-wide managers.

#include <optional>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Keyboard/FocusCandidates.h"
#include "Keyboard/FocusMove.h"

namespace Engine {
class FocusRing;
class ScrollRect;
}  // namespace Engine

namespace Tolvar::Keyboard {

class KeyboardNavigator : public Engine::Component {
  public:
    // The pointer id of the keyboard's presses; no finger or mouse uses it.
    static constexpr int KeyboardPointerId = 900;
    // How long a target must stand still before it takes a press.
    static constexpr float SettleSeconds = 0.05f;
    // A press waits no longer than this for its target to rest: some buttons pulse forever.
    static constexpr int MaxWaitFrames = 45;
    // Wheel notches one arrow may scroll a list to bring the next entry into view.
    static constexpr int MaxScrollSteps = 8;

    static KeyboardNavigator* Instance();

    // What has the focus while the ring shows, else null.
    Engine::GameObject* Focused() const;
    const Engine::FocusRing* Ring() const { return ring; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    // The focused candidate in `candidates`, or -1.
    int IndexOfFocus(const std::vector<FocusCandidate>& candidates) const;
    // Focus on the candidate nearest `point`; false when there is none.
    bool FocusNearest(const std::vector<FocusCandidate>& candidates, Engine::Vec2 point);
    void PressNamed(const std::vector<FocusCandidate>& candidates, const char* name);
    // Holds a press for `target` until it rests.
    void Await(const FocusCandidate& target);
    static void PressAt(Engine::Vec2 screen);
    // Moves the focus `direction` from candidate `index`; in a list that goes on that way past
    // what shows, scrolls it instead and moves once the next entry shows. The new index.
    int Move(const std::vector<FocusCandidate>& candidates, int index, Direction direction);
    static Engine::ScrollRect* ListAround(const Engine::GameObject& object);
    Engine::Rect Screen() const;

    Engine::FocusRing* ring = nullptr;
    bool active = false;  // the ring is wanted: a key came after the last pointer press
    int pointerPresses = 0;
    Engine::Ref<Engine::GameObject> focus;
    Engine::Vec2 focusPoint;  // where the focus last was, to pick the nearest when it goes

    Engine::Ref<Engine::GameObject> pending;  // a press waiting for its target to rest
    Engine::Rect pendingRect;                 // where it stood when it last moved
    float pendingStill = 0;                   // seconds since
    int pendingFrames = 0;

    std::optional<Direction> moveAfterScroll;  // an arrow waiting for its list to scroll
    int scrollSteps = 0;
};

}  // namespace Tolvar::Keyboard
