#pragma once
// The "Reduced motion" row of both settings panels, listed by the program: the switch lives with
// the other ways of playing (src/Access), which the game's screens reach only through the list.

namespace Lumora {

class MotionRow {
  public:
    // Lists the row (again: a row of the same name replaces it).
    static void List();
};

}  // namespace Lumora
