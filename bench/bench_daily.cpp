// Generating a day's daily puzzle from its date, over the 365 days of 2027: the median and the
// worst day in milliseconds, the boards drawn per day, and the longest single board when the
// search goes a board at a time. Goal: under a second a day in the
// browser (the web build, no threads); natively a few milliseconds, so the golden test of ten
// years stays cheap.
//
// Run: taskset -c 3 build/bench/bench_daily --benchmark_repetitions=3
//
// Pinned to one core of a shared 15-core machine (median of 3): a day in 1.8 ms at the median
// and 22 ms at the worst (561 boards drawn at the median, 6.4k at the most, most of them given
// up before any solve); a single board at most 3.7 ms of processor time. In the browser
// (bench/web_daily.mjs): 3.2 ms at the median, 41 ms at the worst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"
#include "Daily/DailySearch.h"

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

// This thread's processor time in milliseconds: a single board is short enough that being
// preempted on a busy machine would otherwise decide the worst case.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The same days searched a board at a time, as a screen spreads the search over frames: the
// longest single board (in processor time) is what one frame would carry.
void BM_DailyBoardAtATime(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        for (int i = 0; i < 365; ++i) {
            Tolvar::Daily::DailySearch search(DailyDate::First().Plus(i));
            bool done = false;
            while (!done) {
                const double start = ThreadMs();
                done = search.Step(1);
                worst = std::max(worst, ThreadMs() - start);
            }
            benchmark::DoNotOptimize(search.Result().line.data());
        }
    }
    state.counters["worst_board_ms"] = worst;
}
BENCHMARK(BM_DailyBoardAtATime)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
