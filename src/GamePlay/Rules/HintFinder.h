#pragma once
// The hint: the next tap of a fewest-taps winning sequence from the board as it stands, found on
// the rule model within a bounded search.

#include <cstddef>

#include "Engine/Math.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"

class HintFinder {
  public:
    enum class Verdict {
        Tap,         // `cell` is the next tap of a shortest win
        AlreadyWon,  // nothing is left to break
        NoWin,       // no sequence of taps wins from here
        TooHard,     // the search reached its cap: no hint, and no verdict either
    };

    struct Hint {
        Verdict verdict = Verdict::TooHard;
        Engine::Int2 cell{-1, -1};  // (row, column) of the block to tap
        int tapsLeft = 0;           // taps of the whole shortest sequence, this one included
        size_t statesExplored = 0;
    };

    // The busiest catalogue level's hardest state needs about a third of this.
    static constexpr size_t DefaultMaxStates = LevelSolver::DefaultMaxStates;

    static Hint Find(const BeamModel& model, const BeamModel::State& state,
                     size_t maxStates = DefaultMaxStates);
};
