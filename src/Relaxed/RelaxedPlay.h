#pragma once
// Untimed play: a level started with the "Relaxed" switch on runs no countdown (its clock shows
// the time played), so it is never lost by time and sells no revive; its win pays as any win.
// The switch is a row of both settings panels.

namespace Tolvar::Relaxed {

class RelaxedPlay {
  public:
    // Lists the row and tells the countdown to ask the switch; once, as the program starts.
    static void Install();
};

}  // namespace Tolvar::Relaxed
