/*
 * Searches for boards by drawing one per seed, solving it and dropping those outside the wanted
 * limits. Generate hands numbered attempts to a group of threads in batches, Attempt builds and if
 * need be adjusts a single board, and Keep decides whether it passes. Threads share only an
 * attempt counter and a result array in which each writes its own slots. Results are collected in
 * attempt order after the threads have joined, which keeps the output repeatable.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "CpuCores.h"
#include "Data/BlockInputType.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/SplitMix.h"
#include "LevelMirror.h"

using Tolvar::Data::RandomFlipType;

namespace {

using Tolvar::Data::BarrierTypeNum;

constexpr int kCrystal = Tolvar::Data::TypeNum(Tolvar::Data::BlockInputType::Ball);

// The solve of a board that meets the wanted range and mirror rules, or nothing.
std::optional<LevelSolver::Result> Keep(const LevelGenerator::Params& params,
                                        const LevelLayout& layout) {
    // Runs before the mirrors are tried, so a board that fails the basic solve or the tap range
    // costs no further solving.
    std::optional<LevelSolver::Result> fair = BoardGenerator::SolveFair(layout, params.maxStates);
    if (!fair) return std::nullopt;
    const LevelSolver::Result& solved = *fair;
    int taps = static_cast<int>(solved.taps.size());
    if (taps < params.minTaps || taps > params.maxTaps) return std::nullopt;
    if (params.mirrorSafe || params.sameInMirrors) {
        for (RandomFlipType flip : {RandomFlipType::FlipHorizontal, RandomFlipType::FlipVertical,
                                    RandomFlipType::FlipAll}) {
            BeamModel mirrored(LevelMirror::Apply(layout, flip));
            LevelSolver::Result m = LevelSolver::Solve(mirrored, params.maxStates);
            // A mirror has to be solved within the same state limit, and one whose maxSideUse
            // reaches 6 is refused even though it has a solution.
            if (m.status != LevelSolver::Status::Solved || m.maxSideUse >= 6) return std::nullopt;
            if (params.sameInMirrors && m.taps.size() != solved.taps.size()) return std::nullopt;
        }
    }
    return solved;
}

}  // namespace

// Draws the board and the later random turns from one SplitMix, so the order of the rng calls is
// part of the result: adding or moving a call changes which boards a seed gives.
std::optional<LevelGenerator::Candidate> LevelGenerator::Attempt(const Params& params,
                                                                 uint64_t seed) {
    SplitMix rng(seed);
    std::optional<LevelLayout> built = BoardGenerator::Build(params, rng);
    if (!built) return std::nullopt;
    LevelLayout layout = std::move(*built);

    std::optional<LevelSolver::Result> kept;
    // Without sameInMirrors one try; with it, a few, each turning one block at random.
    const int tries = params.sameInMirrors ? 24 : 1;
    // Turns add up: each try starts from the layout the previous one left, not from the board
    // first built. The first try tests that board unchanged.
    for (int attempt = 0; attempt < tries && !kept; ++attempt) {
        if (attempt > 0) {
            // Crystals and barriers are left out, so the random turn goes only to the other
            // entries.
            std::vector<size_t> turnable;
            for (size_t i = 0; i < layout.entries.size(); ++i) {
                const int type = layout.entries[i].typeNum;
                if (type != kCrystal && type != BarrierTypeNum) turnable.push_back(i);
            }
            BlockInput& e = layout.entries[turnable[static_cast<size_t>(
                rng.Below(static_cast<int>(turnable.size())))]];
            // Adds one to three quarter turns, never zero or four, so the block's direction really
            // changes: 3 + 1 + 0 wraps to 0.
            e.directionNum = (e.directionNum + 1 + rng.Below(3)) % 4;
        }
        kept = Keep(params, layout);
    }
    if (!kept) return std::nullopt;
    const LevelSolver::Result& solved = *kept;
    const int taps = static_cast<int>(solved.taps.size());
    // Built from the layout as it stands after the turns, the one that the kept taps solve.
    BeamModel model(layout);
    Candidate candidate;
    candidate.layout = layout;
    candidate.layout.timer = BoardGenerator::TimerFor(taps);
    candidate.fewestTaps = taps;
    candidate.states = solved.statesExplored;
    candidate.taps = solved.taps;
    candidate.events = LevelSolver::Play(model, solved.taps).events;
    return candidate;
}

std::vector<LevelGenerator::Candidate> LevelGenerator::Generate(const Params& params, uint64_t seed,
                                                                int count, int maxAttempts,
                                                                unsigned threads) {
    std::vector<Candidate> kept;
    threads = CpuCores::Bound(threads);
    // The batch grows with the thread count: 4 threads take 128 attempts at a time, so a limit of
    // 300 runs as 128, 128 and 44. Whether enough boards were kept is tested only between batches.
    const int batch = 32 * static_cast<int>(threads);
    for (int first = 0; first < maxAttempts && static_cast<int>(kept.size()) < count;
         first += batch) {
        int n = std::min(batch, maxAttempts - first);
        std::vector<std::optional<Candidate>> results(static_cast<size_t>(n));
        std::atomic<int> next{0};
        auto worker = [&]() {
            // The atomic increment gives each index to exactly one thread, so the result slots
            // need no lock.
            for (int i = next++; i < n; i = next++) {
                // Each attempt has its own seed: the output does not depend on the thread count.
                SplitMix mix(seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(first + i + 1)));
                results[static_cast<size_t>(i)] = Attempt(params, mix.Next());
            }
        };
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works too; with one thread no other is started.
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
        // The results may be read only after the joins; worker also refers to locals of this loop
        // pass, which must outlive the threads.
        for (std::thread& t : pool) t.join();
        // Goes by attempt number, not by finishing time, and drops what exceeds count. A larger
        // batch may therefore do surplus work but does not change which boards are returned.
        for (auto& r : results) {
            if (r && static_cast<int>(kept.size()) < count) kept.push_back(std::move(*r));
        }
    }
    return kept;
}
