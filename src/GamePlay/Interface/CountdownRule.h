#pragma once
// Whether a level is played against the clock: asked once as each level starts, so a change
// made during a level applies from the next one. Timed unless a feature installs a query that
// says otherwise; the query lives with the process's other state and goes with its reset.

#include <functional>

namespace Tolvar::Controller {

class CountdownRule {
  public:
    // `untimed` answers true for a level played without a countdown; an empty one means timed.
    static void SetUntimedQuery(std::function<bool()> untimed);
    static bool IsUntimedNow();
};

}  // namespace Tolvar::Controller
