#include "Daily/DailyPuzzle.h"

#include <optional>

#include "Daily/DailyBand.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/BoardGenerator.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/SplitMix.h"

namespace Tolvar::Daily {

namespace {

// The solver's budget per board: a board needing more is passed over, which keeps a day's
// generation bounded (the band's boards rarely need more than a few thousand positions).
constexpr size_t kMaxStates = 20000;
// Boards drawn before giving up on a day. Over the years checked no day needs more than a few
// dozen; the bound only stops a runaway loop, and a day that reached it would fail its golden
// test long before it shipped.
constexpr int kMaxAttempts = 20000;

// Version 1's boards: 6 x 6, two sources of two colours, one gate pair, one filter, one or two
// barriers and 8 to 10 bounce blocks of every shape.
BoardGenerator::Params DrawParams(SplitMix& rng) {
    BoardGenerator::Params p;
    p.rows = 6;
    p.cols = 6;
    p.sources = 2;
    p.colours = 2;
    p.bounce = 8 + rng.Below(3);
    p.barriers = 1 + rng.Below(2);
    p.teleports = 1;
    p.filters = 1;
    p.shapes = {1, 2, 3};
    return p;
}

}  // namespace

uint64_t DailyPuzzle::AttemptSeed(DailyDate date, int version, int attempt) {
    // The day, the version and the attempt each pass through the generator, so neighbouring
    // days or attempts share no run of numbers.
    SplitMix mix(static_cast<uint64_t>(date.DayNumber()) * 0xD1B54A32D192ED03ull ^
                 static_cast<uint64_t>(version) * 0x8CB92BA72F3D8DD7ull);
    const uint64_t day = mix.Next();
    SplitMix attempts(day ^ static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull);
    return attempts.Next();
}

DailyPuzzle::Day DailyPuzzle::ForDate(DailyDate date, int version) {
    Day day;
    day.date = date.Clamp();
    day.version = version;
    if (!Knows(version)) return day;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        day.attempts = attempt + 1;
        SplitMix rng(AttemptSeed(day.date, version, attempt));
        const BoardGenerator::Params params = DrawParams(rng);
        BoardGenerator::Design design;
        std::optional<LevelLayout> layout = BoardGenerator::Build(params, rng, &design);
        // A board whose designed path misses the gate seldom needs it to win: pass over it
        // before the costly solve.
        if (!layout || !design.throughGate) continue;
        std::optional<LevelSolver::Result> solved = BoardGenerator::SolveFair(*layout, kMaxStates);
        if (!solved) continue;
        const BeamModel model(*layout);
        const DailyBand::Verdict verdict = DailyBand::Judge(model, *solved);
        if (!verdict.admitted) continue;
        layout->id = 0;
        layout->timer = BoardGenerator::TimerFor(verdict.fewestTaps);
        day.line = layout->ToRecord();
        day.fewest = verdict.fewestTaps;
        day.hash = HashOf(day.line);
        return day;
    }
    return day;
}

std::string DailyPuzzle::HashOf(const std::string& text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kHex[hash & 0xF];
        hash >>= 4;
    }
    return out;
}

}  // namespace Tolvar::Daily
