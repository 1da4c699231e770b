#pragma once
// A player simulated on the rule model, to measure the effort a level takes without the solver's
// knowledge: it looks one tap ahead, prefers taps that break more crystals (then taps that carry
// the beams through more blocks), avoids boards it has already seen in this attempt, explores at
// random now and then, and starts the level again after a long run without progress (a dead
// end). Seeded, so an effort can be reproduced.

#include <cstdint>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"

class SimulatedPlayer {
  public:
    static constexpr int DefaultTapCap = 4000;

    // Taps to a win with one seed; the cap when it gives up.
    static int Play(const BeamModel& model, uint64_t seed, int tapCap = DefaultTapCap);
    // The median of Play over seeds 1..seeds: the level's effort.
    static double Effort(const BeamModel& model, int seeds = 20, int tapCap = DefaultTapCap);
};
