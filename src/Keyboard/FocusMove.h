#pragma once
// Where an arrow key takes the keyboard's focus: among the centres of what can be pressed, the
// one nearest in the arrow's direction, a sideways step costing twice a step ahead, so the
// next block of the same row or column wins over a nearer one off to the side. Screen space,
// y down.

#include <vector>

#include "Engine/Math.h"

namespace Tolvar::Keyboard {

enum class Direction { Left, Right, Up, Down };

class FocusMove {
  public:
    // The index of the centre nearest `from` going `direction`, or -1 when none lies that way.
    static int Nearest(const std::vector<Engine::Vec2>& centres, Engine::Vec2 from,
                       Direction direction);
    // The index of the centre nearest `point` in any direction, or -1 when there is none.
    static int Closest(const std::vector<Engine::Vec2>& centres, Engine::Vec2 point);
};

}  // namespace Tolvar::Keyboard
