// Time of a full catalogue check as `lumora-levels check` runs it: every level solved on the rule
// model, the last twenty in every mirror, and every solution replayed through the real game in
// worker processes. The model-only figure shows what the replays add.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "lumora-levels/CatalogueChecker.h"
#include "lumora-levels/CatalogueFile.h"
#include "lumora-levels/GameConfirmer.h"

namespace {

const std::string& Catalogue() {
    static const std::string text =
        CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt")
            .value_or(std::string());
    return text;
}

void RunCheck(benchmark::State& state, bool replays) {
    if (Catalogue().empty()) {
        state.SkipWithError("assets/lumora_levels.txt not found");
        return;
    }
    CatalogueChecker::Options options;
    options.threads = static_cast<unsigned>(state.range(0));
    options.confirmWorkers = options.threads;
    if (replays) options.confirmer = &GameConfirmer::Confirm;
    int problems = 0;
    for (auto _ : state) {
        CatalogueChecker::Report report = CatalogueChecker::Check(Catalogue(), options);
        problems = report.ProblemCount();
        benchmark::DoNotOptimize(report);
    }
    state.counters["problems"] = problems;
}

void BM_CheckCatalogue(benchmark::State& state) {
    RunCheck(state, true);
}

void BM_CheckCatalogueModelOnly(benchmark::State& state) {
    RunCheck(state, false);
}

// Two threads (and two replay processes) stand for the 2-core machine the check must fit on;
// one shows the serial cost.
BENCHMARK(BM_CheckCatalogue)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckCatalogueModelOnly)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
