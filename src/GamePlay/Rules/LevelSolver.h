#pragma once
// The fewest taps that win a board, found by a goal-first search on the rule model (SolverRun,
// which can also be run a slice at a time).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BeamModel.h"
#include "Engine/Math.h"

class LevelSolver {
  public:
    enum class Status { Solved, Unsolvable, StateCap, Unsupported };

    struct Result {
        Status status = Status::Unsupported;
        std::vector<Engine::Int2> taps;  // cells (row, column) in order
        std::vector<int> tapSlots;       // the same taps as turnable-block indices
        size_t statesExplored = 0;
        BeamModel::Crystals brokenAtStart;  // crystals broken by the board's first trace
        int maxSideUse = 0;                 // over every trace of the search
    };

    static constexpr size_t DefaultMaxStates = 1000000;

    // Searches from the board as built. With prefix taps (cells), they are played first and the
    // search continues from there; an illegal prefix tap leaves the result Unsolvable with no
    // taps.
    static Result Solve(const BeamModel& model, size_t maxStates = DefaultMaxStates,
                        const std::vector<Engine::Int2>& prefix = {});

    // Searches from a board position as it stands between taps (a hint): a settled state gives
    // the fewest taps from there; one that is still settling is settled first. brokenAtStart
    // stays 0.
    static Result SolveFrom(const BeamModel& model, const BeamModel::State& state,
                            size_t maxStates = DefaultMaxStates);

    // Plays taps from the board as built; what the traces saw along the way.
    struct Replay {
        bool legal = true;
        bool won = false;
        uint32_t events = 0;
        int maxSideUse = 0;
        BeamModel::State state;
    };
    static Replay Play(const BeamModel& model, const std::vector<Engine::Int2>& taps);
    static Replay Play(const BeamModel& model, const std::vector<Engine::Int2>& taps,
                       const BeamModel::Timeline& timeline);
};
