#pragma once
// The "Relaxed" switch: levels played without a countdown. Off on a fresh install (a missing key
// means off); stored under a key of its own beside the player's other switches.

namespace Tolvar::Relaxed {

class RelaxedSetting {
  public:
    static constexpr const char* Key = "RelaxedEnable";
    static constexpr const char* Label = "Relaxed";

    // On only when stored as 1.
    static bool Enabled();
    static void Flip();
};

}  // namespace Tolvar::Relaxed
