// The solver's search in slices gives the answer of the search in one call, whatever the slice.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/SolverRun.h"
#include "Stars/LevelRatings.h"
#include "ToolTestLevels.h"
#include "lumora-levels/CatalogueFile.h"
#include "lumora-levels/LevelGenerator.h"

namespace {

using Status = LevelSolver::Status;
using Tolvar::Tests::Catalogue;

// A cap that the catalogue's hardest boards pass, so the cap's answer is compared too.
constexpr size_t kCap = 20000;

// Runs to the end in slices of `budget`, checking what the run tells along the way.
LevelSolver::Result RunInSlices(SolverRun& run, size_t budget) {
    // Read from the run instead of assumed zero, because a new run has already counted its
    // starting position.
    size_t lastStates = run.StatesExplored();
    int lastRuledOut = run.TapsRuledOut();
    int steps = 0;
    while (!run.Step(budget)) {
        ++steps;
        EXPECT_FALSE(run.Done());
        // Equality is allowed here and for the taps ruled out: a slice may end without a new state
        // or a finished depth. Neither figure may fall between slices.
        EXPECT_GE(run.StatesExplored(), lastStates);
        EXPECT_LE(run.StatesExplored(), run.MaxStates());
        EXPECT_GE(run.TapsRuledOut(), lastRuledOut);
        lastStates = run.StatesExplored();
        lastRuledOut = run.TapsRuledOut();
        // Turns a search that makes no progress into a test failure instead of a hang.
        if (steps > 50'000'000) {
            ADD_FAILURE() << "the run does not end";
            break;
        }
    }
    EXPECT_TRUE(run.Done());
    EXPECT_TRUE(run.Step(budget)) << "a finished run stays finished";
    return run.Result();
}

// Compares the effort as well as the answer. Equal taps with a different statesExplored would mean
// that pausing changed the search itself.
void ExpectSame(const LevelSolver::Result& sliced, const LevelSolver::Result& whole,
                const std::string& what) {
    EXPECT_EQ(sliced.status, whole.status) << what;
    EXPECT_EQ(sliced.taps, whole.taps) << what;
    EXPECT_EQ(sliced.tapSlots, whole.tapSlots) << what;
    EXPECT_EQ(sliced.statesExplored, whole.statesExplored) << what;
    EXPECT_EQ(sliced.brokenAtStart, whole.brokenAtStart) << what;
    EXPECT_EQ(sliced.maxSideUse, whole.maxSideUse) << what;
}

TEST(SolverRun, EveryCatalogueLevelInSlicesAsInOneCall) {
    const std::vector<size_t> budgets{1, 3, 17, 256, 4096};
    const Tolvar::Stars::LevelRatings ratings = Tolvar::Stars::LevelRatings::Parse(
        CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_ratings.txt")
            .value_or(""));
    // Stops here when no rating was read, because the comparison with the rated taps below needs
    // them.
    ASSERT_GT(ratings.Count(), 0);
    int capped = 0;
    int solved = 0;
    size_t at = 0;
    for (const LevelData& level : Catalogue().ListLevelData()) {
        BeamModel model(LevelLayout::FromLevel(level));
        const LevelSolver::Result whole = LevelSolver::Solve(model, kCap);
        SolverRun run(model, kCap);
        // Levels take the budgets in rotation: the first level gets 1, the second 3, the fifth
        // 4096 and the sixth 1 again. One pass thus covers every slice size without solving each
        // level five times.
        const size_t budget = budgets[at++ % budgets.size()];
        const LevelSolver::Result sliced = RunInSlices(run, budget);
        ExpectSame(sliced, whole,
                   "level " + std::to_string(level.Id()) + " budget " + std::to_string(budget));
        if (whole.status == Status::StateCap) ++capped;
        // A capped level has been compared by now, but it has no taps to hold against its rating.
        if (whole.status != Status::Solved) continue;
        ++solved;
        // The ratings were proven by the level tool's solver in one call, with no cap to speak of.
        EXPECT_EQ(std::optional<int>(static_cast<int>(whole.taps.size())),
                  ratings.FewestTaps(level.Id()))
            << "level " << level.Id();
        // On a solved board the count of taps ruled out ends at the length of the win, so a
        // three-tap win leaves it at 3.
        EXPECT_EQ(run.TapsRuledOut(), static_cast<int>(whole.taps.size()));
        EXPECT_TRUE(LevelSolver::Play(model, sliced.taps).won) << "level " << level.Id();
    }
    // Both outcomes must occur, or the comparison would cover only one way for a search to end.
    EXPECT_GT(solved, 100);
    EXPECT_GT(capped, 0) << "no level reaches the cap: raise the catalogue's bar or lower kCap";
}

TEST(SolverRun, GeneratedBoardsInSlicesAsInOneCall) {
    struct Case {
        int rows, cols, sources, colours, bounce, barriers, teleports, filters;
        uint64_t seed;
    };
    // Values follow the field order above: the first row is a 5 by 5 board with one source, one
    // colour, four bounce blocks, one barrier, no teleports, no filters and seed 11.
    const std::vector<Case> cases{
        {5, 5, 1, 1, 4, 1, 0, 0, 11},    {6, 6, 2, 2, 6, 1, 1, 1, 12},
        {7, 7, 2, 2, 9, 2, 1, 2, 13},    {8, 8, 3, 3, 12, 2, 1, 2, 14},
        {10, 10, 3, 2, 16, 3, 2, 3, 15},
    };
    int boards = 0;
    for (const Case& c : cases) {
        LevelGenerator::Params p;
        p.rows = c.rows;
        p.cols = c.cols;
        p.sources = c.sources;
        p.colours = c.colours;
        p.bounce = c.bounce;
        p.barriers = c.barriers;
        p.teleports = c.teleports;
        p.filters = c.filters;
        p.minTaps = 2;
        p.maxTaps = 12;
        // The generator works under the same cap as the searches below, which expect to find its
        // fewest taps again.
        p.maxStates = kCap;
        for (const LevelGenerator::Candidate& found :
             LevelGenerator::Generate(p, c.seed, 3, 400, 1)) {
            ++boards;
            BeamModel model(found.layout);
            const LevelSolver::Result whole = LevelSolver::Solve(model, kCap);
            EXPECT_EQ(static_cast<int>(whole.taps.size()), found.fewestTaps);
            for (size_t budget : {size_t{1}, size_t{40}}) {
                // Each budget needs a run of its own, since a finished run stays finished.
                SolverRun run(model, kCap);
                // Room made for the whole cap changes nothing but when memory is taken.
                if (budget > 1) run.ReserveForCap();
                ExpectSame(RunInSlices(run, budget), whole, found.layout.ToRecord());
            }
            // Also from a position part of the way, as a hint searches.
            if (whole.taps.size() >= 2) {
                // With at least two taps in the shortest win, one tap cannot have won yet, so the
                // search from here still has work to do.
                const BeamModel::State midway = LevelSolver::Play(model, {whole.taps[0]}).state;
                SolverRun from(model, midway, kCap);
                ExpectSame(RunInSlices(from, 5), LevelSolver::SolveFrom(model, midway, kCap),
                           "from a position: " + found.layout.ToRecord());
                // Unlike the search from midway, whose taps start at that position, a prefixed
                // search plays the given tap first and counts it in its result.
                SolverRun prefixed(model, kCap, {whole.taps[0]});
                ExpectSame(RunInSlices(prefixed, 5),
                           LevelSolver::Solve(model, kCap, {whole.taps[0]}),
                           "after a prefix: " + found.layout.ToRecord());
            }
        }
    }
    // Five cases asking for three boards each can give 15. The lower bound leaves room for a case
    // that finds fewer, yet fails if the loops compared next to nothing.
    EXPECT_GE(boards, 10);
}

TEST(SolverRun, AnswersThatNeedNoSearchAreReadyAtOnce) {
    struct Case {
        const char* record;
        Status status;
    };
    const std::vector<Case> cases{
        // Won by the board's first trace.
        {"0|5|5|300|0,0,10,0,0;3,0,0,0,0||", Status::Solved},
        // A crystal no beam of its colour can reach.
        {"0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||", Status::Unsolvable},
    };
    for (const Case& c : cases) {
        BeamModel model(LayoutOf(c.record));
        SolverRun run(model);
        // Step has not been called: the constructor alone must settle these boards, with the
        // starting position as the only state counted.
        EXPECT_TRUE(run.Done()) << c.record;
        EXPECT_EQ(run.Status(), c.status) << c.record;
        EXPECT_EQ(run.StatesExplored(), 1u) << c.record;
    }
}

TEST(SolverRun, AZeroBudgetDoesNoWorkAndTheCapStopsTheRun) {
    // The source faces right and the crystal is above it, so the only shortest win is three turns
    // of the source.
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,1,0;3,0,0,0,0||"));
    SolverRun run(model);
    EXPECT_FALSE(run.Done());
    // An unfinished run reports false for an empty slice and must not try even one tap.
    EXPECT_FALSE(run.Step(0));
    EXPECT_EQ(run.TapsTried(), 0u);
    EXPECT_TRUE(run.Step(1000));
    EXPECT_EQ(run.Status(), Status::Solved);
    EXPECT_EQ(run.Result().taps.size(), 3u);

    // The starting position alone fills a cap of 1, so the run ends as StateCap with no taps,
    // although the same board was just won in three.
    SolverRun capped(model, 1);
    EXPECT_TRUE(RunInSlices(capped, 1).status == Status::StateCap);
    EXPECT_TRUE(capped.Result().taps.empty());
}

}  // namespace
