// Proving a level a slice at a time, as the proof popup does between frames: how long each
// slice of ProofRun::Slice() really takes (goal: 3-4 ms, so a frame with its drawing stays
// inside 8.3 ms), how many frames a proof spans, and how long a cancel takes once pressed.
// The levels are the catalogue's hardest (16 taps on 10 x 10) and a middling one.
//
// Run: taskset -c 3 build/bench/bench_proof --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "Editor/ProofRun.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/CatalogueFile.h"

namespace {

using Clock = std::chrono::steady_clock;

const LevelsData& Catalogue() {
    static const LevelsData data = [] {
        LevelsData loaded;
        loaded.LoadFromText(
            CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt")
                .value_or(""));
        return loaded;
    }();
    return data;
}

const LevelData* Level(int id) {
    for (const LevelData& level : Catalogue().ListLevelData()) {
        if (level.Id() == id) return &level;
    }
    return nullptr;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// This thread's processor time: on a shared machine the wall clock also counts the moments
// another process had the core.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, size_t percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

void BM_ProofSlices(benchmark::State& state) {
    const LevelData* level = Level(static_cast<int>(state.range(0)));
    if (level == nullptr) {
        state.SkipWithError("level not in assets/lumora_levels.txt");
        return;
    }
    std::vector<double> slices;
    std::vector<double> cpu;
    double setUp = 0;
    for (auto _ : state) {
        slices.clear();
        cpu.clear();
        const Clock::time_point made = Clock::now();
        Tolvar::Editor::ProofRun run(*level);
        setUp = Ms(Clock::now() - made);
        while (!run.Done()) {
            const Clock::time_point start = Clock::now();
            const double cpuStart = CpuMs();
            run.Slice();
            cpu.push_back(CpuMs() - cpuStart);
            slices.push_back(Ms(Clock::now() - start));
        }
        benchmark::DoNotOptimize(run.Outcome());
    }
    state.counters["slices"] = static_cast<double>(slices.size());
    state.counters["setup_ms"] = setUp;
    state.counters["max_slice_ms"] = Percentile(slices, 100);
    state.counters["p99_slice_ms"] = Percentile(slices, 99);
    state.counters["max_slice_cpu_ms"] = Percentile(cpu, 100);
    state.counters["p99_slice_cpu_ms"] = Percentile(cpu, 99);
}

void BM_ProofCancel(benchmark::State& state) {
    const LevelData* level = Level(static_cast<int>(state.range(0)));
    if (level == nullptr) {
        state.SkipWithError("level not in assets/lumora_levels.txt");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tolvar::Editor::ProofRun run(*level);
        for (int i = 0; i < 100 && !run.Done(); ++i) run.Slice();  // well into the search
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        run.Cancel();
        worst = std::max(worst, Ms(Clock::now() - start));
    }
    state.counters["worst_cancel_ms"] = worst;
}

BENCHMARK(BM_ProofSlices)->Arg(176)->Arg(194)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProofCancel)->Arg(176)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
