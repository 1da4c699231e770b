// Time of a full catalogue check (every level solved, the last twenty in every mirror).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "lumora-levels/CatalogueChecker.h"
#include "lumora-levels/CatalogueFile.h"

namespace {

const std::string& Catalogue() {
    static const std::string text =
        CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt")
            .value_or(std::string());
    return text;
}

void BM_CheckCatalogue(benchmark::State& state) {
    if (Catalogue().empty()) {
        state.SkipWithError("assets/lumora_levels.txt not found");
        return;
    }
    CatalogueChecker::Options options;
    options.threads = static_cast<unsigned>(state.range(0));
    int problems = 0;
    for (auto _ : state) {
        CatalogueChecker::Report report = CatalogueChecker::Check(Catalogue(), options);
        problems = report.ProblemCount();
        benchmark::DoNotOptimize(report);
    }
    state.counters["problems"] = problems;
}

// Two threads stand for the 2-core machine the check must fit on; one shows the serial cost.
BENCHMARK(BM_CheckCatalogue)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
