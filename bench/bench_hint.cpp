// The hint search on the busiest catalogue levels: the three with the longest shortest wins in
// assets/lumora_ratings.txt (the more measured of equals), each from its hardest position (the
// board as built, or after any one tap, whichever makes the search explore the most). Every
// iteration builds the rule model from the level, as the game does at a hint press, and searches
// with the game's cap. Goal: at most 50 ms on one core. (The set-up runs a search from each
// such position, about twenty a level: seconds, not the minutes of solving every level first
// and trying every two taps.)
//
// Run: build/bench/bench_hint --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
//
// Medians pinned to one core (taskset -c 3) on a shared 15-core machine, whole run 20 s with 5
// repetitions: levels 199 / 194 / 176 at 235 / 81 / 864 ms (350k / 362k states; level 176 after
// one tap reaches the cap of 1000k states and finds no hint).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/HintFinder.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/CatalogueFile.h"
#include "lumora-levels/PackFile.h"

namespace {

struct Busy {
    LevelLayout layout;
    BeamModel::State hardest;
    size_t states = 0;
};

std::vector<Busy> FindBusiest() {
    std::vector<Busy> busiest;
    const std::string path = std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt";
    std::optional<std::string> text = CatalogueFile::Read(path);
    std::optional<std::string> ratingsText = CatalogueFile::Read(PackFile::RatingsPathBeside(path));
    if (!text || !ratingsText) return busiest;
    std::string error;
    std::optional<std::vector<PackFile::Rating>> ratings =
        PackFile::ParseRatings(*ratingsText, error);
    if (!ratings) return busiest;
    // The longest shortest wins first (the deepest searches), the higher measure among equals.
    std::sort(ratings->begin(), ratings->end(), [](const auto& a, const auto& b) {
        return a.fewest != b.fewest ? a.fewest > b.fewest : a.measure > b.measure;
    });
    LevelsData data;
    data.LoadFromText(*text);
    for (const PackFile::Rating& rating : *ratings) {
        if (busiest.size() == 3) break;
        const LevelData* level = nullptr;
        for (const LevelData& candidate : data.ListLevelData()) {
            if (candidate.Id() == rating.id) level = &candidate;
        }
        if (level == nullptr) continue;
        Busy busy;
        busy.layout = LevelLayout::FromLevel(*level);
        BeamModel model(busy.layout);
        BeamModel::State start = model.Settle(model.InitialState()).state;
        std::vector<BeamModel::State> candidates{start};
        const int taps = static_cast<int>(model.Taps().size());
        for (int tap = 0; tap < taps; ++tap) {
            if (model.Tappable(start, tap))
                candidates.push_back(model.Settle(model.Turned(start, tap)).state);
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
        state.SkipWithError("assets/lumora_levels.txt or lumora_ratings.txt not found");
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
