#pragma once
// What the keyboard's focus can rest on right now: the buttons and level-list entries a press at
// their centre would reach, and the board's turnable blocks (laser sources and bounce blocks not
// yet done) that a press at their centre would reach. Whatever a popup, the tutorial's overlay
// or a scroll view's edge hides from a finger is left out the same way, so the keyboard can do
// only what a finger could.

#include <optional>
#include <vector>

#include "Engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Tolvar::Keyboard {

struct FocusCandidate {
    Engine::GameObject* object = nullptr;
    Engine::Rect screenRect;  // pixels, origin top-left, y down
    bool isBlock = false;
    // A block in the middle of its turn, or at rest: pressing acts once it rests.
    bool ready = true;
};

class FocusCandidates {
  public:
    // Those whose centre lies on `screen` (pixels, origin top-left), in no set order.
    static std::vector<FocusCandidate> Collect(Engine::Rect screen);
    // `object` as a candidate, when it is one now.
    static std::optional<FocusCandidate> Describe(Engine::GameObject& object, Engine::Rect screen);
    // Whether a press at `screen` reaches `object` (or something inside it) first.
    static bool PressReaches(Engine::Vec2 screen, const Engine::GameObject& object);
};

}  // namespace Tolvar::Keyboard
