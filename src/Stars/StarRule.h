#pragma once
// How many stars a win earns: one for the win, two for a win in at most the fewest taps + 2,
// three for a win in the fewest taps with no hint and no revive. A level whose fewest taps are
// not known earns the win's star alone.

#include <optional>

namespace Tolvar::Stars {

class StarRule {
  public:
    static constexpr int MaxStars = 3;
    // Taps over the fewest that still earn two stars.
    static constexpr int TwoStarSlack = 2;

    struct Win {
        int taps = 0;
        std::optional<int> fewestTaps;
        bool usedHint = false;
        bool usedRevive = false;
    };

    static int StarsFor(const Win& win);
};

}  // namespace Tolvar::Stars
