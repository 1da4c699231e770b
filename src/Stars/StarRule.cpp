#include "Stars/StarRule.h"

namespace Tolvar::Stars {

int StarRule::StarsFor(const Win& win) {
    if (!win.fewestTaps) return 1;
    const int fewest = *win.fewestTaps;
    // Fewer taps than the solver's fewest cannot happen on a proven level; should a rating be
    // stale, such a win counts as a win in the fewest.
    if (win.taps <= fewest && !win.usedHint && !win.usedRevive) return MaxStars;
    if (win.taps <= fewest + TwoStarSlack) return 2;
    return 1;
}

}  // namespace Tolvar::Stars
