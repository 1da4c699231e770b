/*
 * Runs one capped search from the given board state and translates its outcome into a hint,
 * keeping just the first tap of the winning sequence.
 */
#include "GamePlay/Rules/HintFinder.h"

#include "GamePlay/Rules/LevelSolver.h"

HintFinder::Hint HintFinder::Find(const BeamModel& model, const BeamModel::State& state,
                                  size_t maxStates) {
    Hint hint;
    LevelSolver::Result result = LevelSolver::SolveFrom(model, state, maxStates);
    hint.statesExplored = result.statesExplored;
    switch (result.status) {
        case LevelSolver::Status::Solved:
            // A three-tap win gives 3 here; an empty sequence gives 0 and leaves the cell at (-1,
            // -1).
            hint.tapsLeft = static_cast<int>(result.taps.size());
            if (result.taps.empty()) {
                hint.verdict = Verdict::AlreadyWon;
            } else {
                hint.verdict = Verdict::Tap;
                hint.cell = result.taps.front();
            }
            break;
        case LevelSolver::Status::Unsolvable:
            hint.verdict = Verdict::NoWin;
            break;
        // Neither outcome proves the board lost, so both stay apart from NoWin.
        case LevelSolver::Status::StateCap:
        case LevelSolver::Status::Unsupported:
            hint.verdict = Verdict::TooHard;
            break;
    }
    return hint;
}
