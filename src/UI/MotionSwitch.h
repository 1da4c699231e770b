#pragma once
// The hook through which the settings panels show and flip the "Reduced motion" switch.

namespace Tolvar::UI {

class MotionSwitch {
  public:
    static bool On();
    // Stores and applies the opposite; returns the new setting.
    static bool Flip();
};

}  // namespace Tolvar::UI
