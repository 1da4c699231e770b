#pragma once
// The "Reduced motion" switch: stored under its own key ("ReducedMotion", 1 on, 0 off); until the
// player has chosen, it follows what the system prefers. Loading or flipping it sets the engine's
// flag that the screens read.

namespace Tolvar::Access {

class MotionSetting {
  public:
    static constexpr const char* Key = "ReducedMotion";

    // Reads the stored choice (or the system's) into the engine's flag; returns it.
    static bool Load();
    // Stores the opposite of the current setting and applies it; returns the new setting.
    static bool Flip();
    // The label of its row in both settings panels (the program lists the row).
    static constexpr const char* Label = "Reduced motion";
};

}  // namespace Tolvar::Access
