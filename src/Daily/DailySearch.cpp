#include "Daily/DailySearch.h"

#include <optional>

#include "Daily/DailyBand.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/BoardGenerator.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/SplitMix.h"

namespace Tolvar::Daily {

namespace {

// The solver's budget per board: a board needing more is passed over. It keeps one board to a
// few milliseconds (bench_daily's worst_board_ms), which a screen spreading the search over
// frames relies on; the band's boards seldom need more.
constexpr size_t kMaxStates = 5000;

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

DailySearch::DailySearch(DailyDate date, int version) {
    day.date = date.Clamp();
    day.version = version;
    done = !DailyPuzzle::Knows(version);
}

bool DailySearch::Step(int boards) {
    for (int i = 0; i < boards && !done; ++i) {
        day.attempts = next + 1;
        done = TryBoard(next++) || next >= MaxBoards;
    }
    return done;
}

bool DailySearch::TryBoard(int attempt) {
    SplitMix rng(DailyPuzzle::AttemptSeed(day.date, day.version, attempt));
    const BoardGenerator::Params params = DrawParams(rng);
    BoardGenerator::Design design;
    std::optional<LevelLayout> layout = BoardGenerator::Build(params, rng, &design);
    // A board whose designed path misses the gate seldom needs the gate to win: passed over
    // before the costly solve.
    if (!layout || !design.throughGate) return false;
    const std::optional<LevelSolver::Result> solved =
        BoardGenerator::SolveFair(*layout, kMaxStates);
    if (!solved) return false;
    const BeamModel model(*layout);
    const DailyBand::Verdict verdict = DailyBand::Judge(model, *solved);
    if (!verdict.admitted) return false;
    layout->id = 0;
    layout->timer = BoardGenerator::TimerFor(verdict.fewestTaps);
    day.line = layout->ToRecord();
    day.fewest = verdict.fewestTaps;
    day.hash = DailyPuzzle::HashOf(day.line);
    return true;
}

}  // namespace Tolvar::Daily
