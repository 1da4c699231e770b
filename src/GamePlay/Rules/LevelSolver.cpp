/*
 * Offers one-call entry points over the rule model: Play replays given taps, while Solve and
 * SolveFrom hand the search to a SolverRun and return its result. Play settles the board before
 * the first tap and after each one, gathering events and the highest side use.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <cstdint>

#include "GamePlay/Rules/SolverRun.h"

LevelSolver::Replay LevelSolver::Play(const BeamModel& model,
                                      const std::vector<Engine::Int2>& taps) {
    return Play(model, taps, BeamModel::Timeline());
}

LevelSolver::Replay LevelSolver::Play(const BeamModel& model, const std::vector<Engine::Int2>& taps,
                                      const BeamModel::Timeline& timeline) {
    Replay replay;
    BeamModel::SettleResult first = model.Settle(model.InitialState(), timeline);
    replay.events = first.events;
    replay.maxSideUse = first.maxSideUse;
    replay.state = first.state;
    replay.won = first.won;
    for (const Engine::Int2& cell : taps) {
        int tap = model.TapAt(cell.x, cell.y);
        // A tap left over after the win is illegal too. The replay then keeps the state reached
        // before it; an empty list stays legal.
        if (replay.won || !model.Tappable(replay.state, tap)) {
            replay.legal = false;
            return replay;
        }
        BeamModel::SettleResult next = model.Settle(model.Turned(replay.state, tap), timeline);
        replay.events |= next.events;
        replay.maxSideUse = std::max(replay.maxSideUse, next.maxSideUse);
        replay.state = next.state;
        replay.won = next.won;
    }
    return replay;
}

// Both searches run to their end in one call.
LevelSolver::Result LevelSolver::Solve(const BeamModel& model, size_t maxStates,
                                       const std::vector<Engine::Int2>& prefix) {
    SolverRun run(model, maxStates, prefix);
    // The slice is unlimited, so maxStates is the only bound passed to the search.
    run.Step(SIZE_MAX);
    return run.Result();
}

LevelSolver::Result LevelSolver::SolveFrom(const BeamModel& model, const BeamModel::State& state,
                                           size_t maxStates) {
    SolverRun run(model, state, maxStates);
    run.Step(SIZE_MAX);
    return run.Result();
}
