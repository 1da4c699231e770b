// Generating a day's daily puzzle from its date, over the 365 days of 2027: the median and the
// worst day in milliseconds, and the boards drawn per day. Goal: under a second a day in the
// browser (the web build, no threads); natively a few milliseconds, so the golden test of ten
// years stays cheap.
//
// Run: taskset -c 3 build/bench/bench_daily --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"

namespace {

using Tolvar::Daily::DailyDate;
using Tolvar::Daily::DailyPuzzle;

void BM_DailyYear(benchmark::State& state) {
    std::vector<double> ms;
    std::vector<int> attempts;
    for (auto _ : state) {
        ms.clear();
        attempts.clear();
        for (int i = 0; i < 365; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const DailyPuzzle::Day day = DailyPuzzle::ForDate(DailyDate::First().Plus(i));
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(day.line.data());
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            attempts.push_back(day.attempts);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(attempts.begin(), attempts.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["median_boards"] = attempts[attempts.size() / 2];
    state.counters["most_boards"] = attempts.back();
}
BENCHMARK(BM_DailyYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
