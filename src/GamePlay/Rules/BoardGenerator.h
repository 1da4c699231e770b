#pragma once
// Random boards laid out around one designed beam path per source (so a beam can reach each
// crystal), filled with decoys and scrambled. Everything is drawn from a SplitMix and decided in
// integers, so a seed gives the same board on every machine and in the browser: the level tool's
// generator and the daily puzzle both build their boards here.

#include <optional>
#include <vector>

#include "Engine/Math.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/SplitMix.h"

class BoardGenerator {
  public:
    struct Params {
        int rows = 6;
        int cols = 6;
        int sources = 1;
        int colours = 1;
        int bounce = 4;  // bounce blocks in all, path blocks and decoys
        int barriers = 0;
        int teleports = 0;
        int filters = 0;  // path blocks that become filters of their beam's colour
        int crystalsPerSource = 1;
        std::vector<int> shapes{1, 2, 3};     // entry types the bounce blocks may take
        std::vector<Engine::Int2> pressable;  // cells that must hold a turnable block
        bool pressableFilters = false;        // and empty ones among them get colour filters
    };

    // What the designed beam paths of a built board do (before the scramble).
    struct Design {
        bool throughGate = false;  // a designed path crosses a gate pair
    };

    // One board drawn from rng, its blocks scrambled; nothing when the draw does not fit (no
    // free cell, a path that runs into a block). The timer is left at the layout's default.
    // With a design, what the designed paths do is written there.
    static std::optional<LevelLayout> Build(const Params& params, SplitMix& rng,
                                            Design* design = nullptr);

    // The board's solve when it is a fair level: it builds without issues, the solver proves a
    // win within maxStates, no crystal breaks before the first tap, and no trace uses a block's
    // side so often that the game would draw it differently.
    static std::optional<LevelSolver::Result> SolveFair(const LevelLayout& layout,
                                                        size_t maxStates);

    // The countdown a generated level gets for its fewest taps, in whole tens of seconds.
    static int TimerFor(int fewestTaps) { return ((60 + 15 * fewestTaps + 9) / 10) * 10; }
};
