#include "GamePlay/Rules/DifficultyMeasure.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "GamePlay/Rules/TapLowerBound.h"

int DifficultyMeasure::Progress(const BeamModel& model, const BeamModel::State& state) {
    BeamModel::Crystals broken = state.broken;
    const BeamModel::TraceResult trace =
        model.Trace(state.facings, broken, model.RemovedColours(state.broken));
    return 1000 * broken.Count() + trace.facingsRead.Count();
}

double DifficultyMeasure::Combine(const Features& f) {
    // Weights fitted by least squares to the log of the simulated player's effort on generated
    // boards (lumora-levels rate --validate; checked on boards of another seed). Blind taps weigh
    // almost twice a guided one, and a long blind run more again; blocks the solution turns once
    // each cost less than turns piled on few blocks; decoys add in proportion to their log.
    // Splits, gates and filters weighed nothing once these were in, so they do not appear.
    const double guided = std::max(0, f.fewestTaps - f.blindTaps);
    const double m = 0.26 * guided + 0.45 * f.blindTaps + 0.39 * std::log1p(f.decoys) +
                     0.17 * f.longestBlindRun - 0.03 * f.blindRunSquares - 0.15 * f.blocksTurned +
                     0.06 * f.colours;
    return 10.0 * m;
}

DifficultyMeasure::Rating DifficultyMeasure::Rate(const BeamModel& model, size_t maxStates) {
    return Rate(model, LevelSolver::Solve(model, maxStates));
}

DifficultyMeasure::Rating DifficultyMeasure::Rate(const BeamModel& model,
                                                  const LevelSolver::Result& solved) {
    Rating rating;
    rating.status = solved.status;
    rating.statesExplored = solved.statesExplored;
    rating.taps = solved.taps;
    if (solved.status != LevelSolver::Status::Solved) return rating;
    Features& f = rating.features;
    f.fewestTaps = static_cast<int>(solved.taps.size());
    f.crystals = model.CrystalCount();
    for (int c = 0; c < 8; ++c) {
        if (model.CrystalColours() & (1u << c)) ++f.colours;
    }
    std::map<int, int> turns;
    BeamModel::SettleResult now = model.Settle(model.InitialState());
    uint32_t events = now.events;
    int progress = Progress(model, now.state);
    int run = 0;
    auto endRun = [&]() {
        f.longestBlindRun = std::max(f.longestBlindRun, run);
        f.blindRunSquares += run * run;
        run = 0;
    };
    for (int slot : solved.tapSlots) {
        ++turns[slot];
        now = model.Settle(model.Turned(now.state, slot));
        events |= now.events;
        const int after = now.won ? progress + 1 : Progress(model, now.state);
        if (after <= progress) {
            ++f.blindTaps;
            ++run;
        } else {
            endRun();
        }
        progress = after;
    }
    endRun();
    f.turnable = static_cast<int>(model.Taps().size());
    f.blocksTurned = static_cast<int>(turns.size());
    for (const auto& [slot, count] : turns) f.mostTurns = std::max(f.mostTurns, count);
    TapLowerBound bound(model);
    for (int tap = 0; tap < static_cast<int>(model.Taps().size()); ++tap) {
        if (bound.Relevant().Test(tap) && turns.count(tap) == 0) ++f.decoys;
    }
    if (events & BeamModel::EventSplit) ++f.mechanics;
    if (events & BeamModel::EventTeleport) ++f.mechanics;
    if (events & (BeamModel::EventFilterPass | BeamModel::EventFilterStop)) ++f.mechanics;
    rating.measure = Combine(f);
    return rating;
}
