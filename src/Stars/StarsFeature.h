#pragma once
// Stars per level, joined to the game through the events it raises: an attempt's start, each
// move and hint, the win's single write (the stars go into the same batch as the progress and
// the coins), the win popup's opening and the level list's entries. Install once at start-up;
// installing again changes nothing.

namespace Tolvar::Stars {

class StarsFeature {
  public:
    static void Install();
    static void Uninstall();
};

}  // namespace Tolvar::Stars
