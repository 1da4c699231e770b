// The hint search on the busiest catalogue levels: the three whose own solve explores the most
// states, each from its hardest position (the board as built, or after any one or two taps,
// whichever makes the search explore the most). Every iteration builds the rule model from the
// level, as the game does at a hint press, and searches with the game's cap. Goal: at most 50 ms on
// one core.
//
// Run: build/bench/bench_hint --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
//
// Medians pinned to one core (taskset -c 3) on a shared 15-core machine, hardest positions
// after up to two taps: levels 78 / 74 / 73 at 2 / 31-39 / 26-41 ms (5k / 31k / 30k states).
// The tools' breadth-first solver takes 100-200 ms from the same positions; goal-first with the
// cheap lower bound alone took 5 / 98 / 43 ms (20k / 144k / 79k states).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/HintFinder.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/CatalogueFile.h"

namespace {

struct Busy {
    LevelLayout layout;
    BeamModel::State hardest;
    size_t states = 0;
};

std::vector<Busy> FindBusiest() {
    std::vector<Busy> busiest;
    std::optional<std::string> text =
        CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt");
    if (!text) return busiest;
    LevelsData data;
    data.LoadFromText(*text);
    std::vector<std::pair<size_t, LevelLayout>> solved;
    for (const LevelData& level : data.ListLevelData()) {
        LevelLayout layout = LevelLayout::FromLevel(level);
        BeamModel model(layout);
        solved.emplace_back(LevelSolver::Solve(model).statesExplored, layout);
    }
    std::sort(solved.begin(), solved.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < solved.size() && i < 3; ++i) {
        Busy busy;
        busy.layout = solved[i].second;
        BeamModel model(busy.layout);
        BeamModel::State start = model.Settle(model.InitialState()).state;
        std::vector<BeamModel::State> candidates{start};
        const int taps = static_cast<int>(model.Taps().size());
        for (int first = 0; first < taps; ++first) {
            if (!model.Tappable(start, first)) continue;
            BeamModel::State one = model.Settle(model.Turned(start, first)).state;
            candidates.push_back(one);
            for (int second = 0; second < taps; ++second) {
                if (model.Tappable(one, second))
                    candidates.push_back(model.Settle(model.Turned(one, second)).state);
            }
        }
        for (const BeamModel::State& candidate : candidates) {
            size_t states = HintFinder::Find(model, candidate).statesExplored;
            if (states > busy.states) {
                busy.states = states;
                busy.hardest = candidate;
            }
        }
        busiest.push_back(busy);
    }
    return busiest;
}

const std::vector<Busy>& Busiest() {
    static const std::vector<Busy> busiest = FindBusiest();
    return busiest;
}

void BM_HintSearch(benchmark::State& state) {
    size_t index = static_cast<size_t>(state.range(0));
    if (index >= Busiest().size()) {
        state.SkipWithError("assets/lumora_levels.txt not found");
        return;
    }
    const Busy& busy = Busiest()[index];
    HintFinder::Hint hint;
    for (auto _ : state) {
        BeamModel model(busy.layout);
        hint = HintFinder::Find(model, busy.hardest);
        benchmark::DoNotOptimize(hint);
    }
    state.SetLabel("level " + std::to_string(busy.layout.id));
    state.counters["states"] = static_cast<double>(hint.statesExplored);
    state.counters["taps"] = hint.tapsLeft;
    state.counters["found"] = hint.verdict == HintFinder::Verdict::Tap ? 1 : 0;
}

BENCHMARK(BM_HintSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
