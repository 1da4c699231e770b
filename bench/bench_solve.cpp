// The solver on the hardest boards of the catalogue: the three levels on boards of 10 x 10 (or
// the largest there are) with the most fewest taps, each solved from the board as built, as
// `lumora-levels check` and the generator do. Goal: a 16-tap level on 10 x 10 within 10 s and
// 1 GB on one core. The peak resident memory of the whole process is reported as peak_MiB.
//
// Run: taskset -c 3 build/bench/bench_solve --benchmark_repetitions=3
//
// Pinned to one core on a shared 15-core machine (median of 3): levels 176 / 194 / 199, all 16
// taps on 10 x 10 with 18-19 turnable blocks, in 593 / 20 / 40 ms (691k / 98k / 86k states),
// peak 54 MiB. Before (breadth first over 64-bit states, the same boards through
// `lumora-levels solve --max-states 50000000`): none of the three found a win within 50 million
// states, in 98 / 74 / 75 s and 5.7 GB each; the model refused boards of more than 32 turnable
// blocks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/CatalogueFile.h"

namespace {

struct Hard {
    LevelLayout layout;
    int fewest = 0;
};

std::vector<Hard> FindHardest() {
    std::vector<Hard> hard;
    std::optional<std::string> text =
        CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt");
    if (!text) return hard;
    LevelsData data;
    data.LoadFromText(*text);
    int largest = 0;
    for (const LevelData& level : data.ListLevelData()) {
        const LevelLayout layout = LevelLayout::FromLevel(level);
        largest = std::max(largest, layout.rows * layout.cols);
    }
    for (const LevelData& level : data.ListLevelData()) {
        const LevelLayout layout = LevelLayout::FromLevel(level);
        if (layout.rows * layout.cols != largest) continue;
        BeamModel model(layout);
        hard.push_back({layout, static_cast<int>(LevelSolver::Solve(model).taps.size())});
    }
    std::stable_sort(hard.begin(), hard.end(),
                     [](const Hard& a, const Hard& b) { return a.fewest > b.fewest; });
    if (hard.size() > 3) hard.resize(3);
    return hard;
}

const std::vector<Hard>& Hardest() {
    static const std::vector<Hard> hardest = FindHardest();
    return hardest;
}

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void BM_SolveHardest(benchmark::State& state) {
    const size_t index = static_cast<size_t>(state.range(0));
    if (index >= Hardest().size()) {
        state.SkipWithError("assets/lumora_levels.txt not found");
        return;
    }
    const Hard& hard = Hardest()[index];
    LevelSolver::Result result;
    for (auto _ : state) {
        BeamModel model(hard.layout);
        result = LevelSolver::Solve(model, 50'000'000);
        benchmark::DoNotOptimize(result);
    }
    state.counters["level"] = hard.layout.id;
    state.counters["turnable"] = static_cast<double>(BeamModel(hard.layout).Taps().size());
    state.counters["fewest"] = static_cast<double>(result.taps.size());
    state.counters["states"] = static_cast<double>(result.statesExplored);
    state.counters["peak_MiB"] = PeakMiB();
}

BENCHMARK(BM_SolveHardest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
