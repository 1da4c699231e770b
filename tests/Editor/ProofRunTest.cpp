// Proving a level a slice at a time: the solver's answer, said as the player reads it, for the
// board it was given; cancel stops the search.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/ProofRun.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {
namespace {

using Editor::ProofOutcome;
using Editor::ProofRun;
using Kind = ProofOutcome::Kind;

// Runs proofs in small steps and checks that the answer matches the one LevelSolver gives for the
// same board in a single call. Levels come from short text records or from the catalogue; a
// ProofRun is then stepped until it reports that it is done, and its outcome is read. Other tests
// cancel a run before or after it has an answer, give it slices of almost no time, and ask whether
// an outcome still holds for a changed board.
LevelData LevelOf(const std::string& record) {
    LevelsData data;
    data.LoadFromText(record);
    EXPECT_EQ(data.ListLevelData().size(), 1u) << record;
    return data.ListLevelData().empty() ? LevelData(0) : data.ListLevelData()[0];
}

// The reference points into the catalogue, so nothing is copied. An unknown id is reported as a
// failure and the first level stands in, because a reference has to refer to something.
const LevelData& CatalogueRecord(int id) {
    for (const LevelData& level : Catalogue().ListLevelData()) {
        if (level.Id() == id) return level;
    }
    ADD_FAILURE() << "no level " << id;
    return Catalogue().ListLevelData().front();
}

// Steps the run until Step returns true, checking that progress stays below 1 until then and is
// exactly 1 at the end. A board that is answered at once never enters the loop body.
ProofOutcome ProveInSteps(ProofRun& run, size_t budget) {
    for (int steps = 0; !run.Step(budget); ++steps) {
        EXPECT_LT(run.Progress(), 1.0f);
        // Turns a search that never finishes into a failed test instead of a hang.
        if (steps > 10'000'000) {
            ADD_FAILURE() << "the proof does not end";
            break;
        }
    }
    EXPECT_EQ(run.Progress(), 1.0f);
    return run.Outcome();
}

TEST(ProofRun, AnswersAsTheSolverDoes) {
    struct Case {
        const char* name;
        std::string record;
        size_t cap;
        Kind kind;
        const char* text;
        // False unless a row says otherwise, so only the board without a crystal has to name it.
        bool noCrystal = false;
    };
    // The first two rows and the first one won at the start share a layout and differ in the
    // source's fourth number. At 1 it takes three taps, at 3 it takes one, and at 0 the crystal
    // breaks before any tap. The cap of 2 is kept tiny so that the search gives up on a small
    // board.
    const std::vector<Case> cases{
        {"three turns of the source", "0|5|5|300|0,0,10,1,0;3,0,0,0,0||", 1000, Kind::Proven,
         "Proven: 3 taps"},
        {"one turn of the source", "0|5|5|300|0,0,10,3,0;3,0,0,0,0||", 1000, Kind::Proven,
         "Proven: 1 tap"},
        {"a crystal walled in", "0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||",
         1000, Kind::NoWayToWin, "No way to win"},
        {"too big for its cap", "0|5|5|300|0,0,10,0,0;2,0,2,3,-1;2,3,1,2,-1;4,3,0,0,0||", 2,
         Kind::TooHard, "Too hard to prove"},
        // Won before any tap: no puzzle, never "Proven: 0 taps".
        {"no crystal at all", "0|5|5|300|0,0,10,1,0;2,2,2,0,-1||", 1000, Kind::WonAtStart,
         "Nothing to solve: no crystal to break", true},
        {"the first beam breaks the crystal", "0|5|5|300|0,0,10,0,0;3,0,0,0,0||", 1000,
         Kind::WonAtStart, "Already won before the first tap"},
        {"the first beams break both crystals",
         "0|5|5|300|0,0,10,0,0;3,0,0,0,0;0,4,10,0,1;4,4,0,0,1||", 1000, Kind::WonAtStart,
         "Already won before the first tap"},
    };
    for (const Case& c : cases) {
        const LevelData level = LevelOf(c.record);
        // The solver gets the same cap as the run, otherwise the two could stop at different
        // points and their counts would not be comparable.
        const LevelSolver::Result solved =
            LevelSolver::Solve(BeamModel(LevelLayout::FromLevel(level)), c.cap);
        ProofRun run(level, c.cap);
        // A budget of 1 interrupts the search as often as possible, so state lost between steps
        // would show up as a different answer.
        const ProofOutcome outcome = ProveInSteps(run, 1);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(ProofRun::Text(outcome), c.text) << c.name;
        // A board without a crystal is answered before any search.
        if (!c.noCrystal) {
            EXPECT_EQ(outcome.statesExplored, solved.statesExplored) << c.name;
        }
        EXPECT_EQ(outcome.taps, solved.taps) << c.name;
        // Only a proven outcome has a number of taps; the other kinds must hold -1, so that 0 is
        // not read as a result.
        EXPECT_EQ(outcome.fewest,
                  c.kind == Kind::Proven ? static_cast<int>(solved.taps.size()) : -1)
            << c.name;
        EXPECT_EQ(outcome.board, ProofRun::BoardOf(level)) << c.name;
        EXPECT_EQ(outcome.noCrystal, c.noCrystal) << c.name;
        EXPECT_EQ(outcome.IsProven(), c.kind == Kind::Proven) << c.name;
    }
}

TEST(ProofRun, CatalogueLevelsProveTheirFewestTaps) {
    // Small and large boards, among them one of 16 taps on 10 x 10.
    for (int id : {0, 5, 21, 60, 120, 194}) {
        const LevelData& level = CatalogueRecord(id);
        const LevelSolver::Result solved =
            LevelSolver::Solve(BeamModel(LevelLayout::FromLevel(level)));
        // Checked first, because the solver's taps are a yardstick only if it solved the level.
        ASSERT_EQ(solved.status, LevelSolver::Status::Solved) << id;
        ProofRun run(level);
        // A far larger budget than the 1 used above: the size of a step must not change the
        // answer.
        const ProofOutcome outcome = ProveInSteps(run, 5000);
        EXPECT_EQ(outcome.kind, Kind::Proven) << id;
        EXPECT_EQ(outcome.fewest, static_cast<int>(solved.taps.size())) << id;
        EXPECT_EQ(outcome.taps, solved.taps) << id;
    }
}

TEST(ProofRun, CancelStopsTheSearchAtOnce) {
    ProofRun run(CatalogueRecord(176));
    // The run must still be unfinished after these 20 steps, since a finished one would keep its
    // answer and cancelling would prove nothing.
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(run.Step(50));
    // The count at the moment of cancelling; it must be the same after the later calls, which
    // report done without searching.
    const size_t met = run.StatesExplored();
    EXPECT_GT(met, 1u);
    run.Cancel();
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(run.Outcome().kind, Kind::Cancelled);
    EXPECT_FALSE(run.Outcome().IsProven());
    EXPECT_EQ(run.Outcome().fewest, -1);
    // Nothing more is searched, whatever is asked of it.
    EXPECT_TRUE(run.Step(100000));
    EXPECT_TRUE(run.Slice(0.05));
    EXPECT_EQ(run.StatesExplored(), met);
    EXPECT_EQ(run.Outcome().kind, Kind::Cancelled);
}

TEST(ProofRun, AnAnswerStandsAfterCancel) {
    ProofRun run(LevelOf("0|5|5|300|0,0,10,1,0;3,0,0,0,0||"));
    ASSERT_TRUE(run.Step(1000));
    // The answer was already there, so cancelling must leave it alone: still proven with 3 taps,
    // not turned into a cancelled outcome.
    run.Cancel();
    EXPECT_EQ(run.Outcome().kind, Kind::Proven);
    EXPECT_EQ(run.Outcome().fewest, 3);
}

TEST(ProofRun, ASliceAlwaysMovesTheSearchOn) {
    ProofRun run(CatalogueRecord(176));
    const size_t before = run.StatesExplored();
    // A slice of no time still does the least unit of work (a position taken off the queue,
    // or a tap tried): a few of them meet new positions.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(run.Slice(0));
    EXPECT_GT(run.StatesExplored(), before);
    float last = run.Progress();
    for (int i = 0; i < 5; ++i) {
        run.Slice(0.001);
        // Equal is allowed, as a millisecond may bring no visible gain, but progress must not go
        // back.
        EXPECT_GE(run.Progress(), last);
        last = run.Progress();
    }
    EXPECT_GT(last, 0.0f);
}

TEST(ProofRun, AChangedBoardIsNotTheOneProven) {
    const std::string record = "0|5|5|300|0,0,10,1,0;3,0,0,0,0||";
    ProofRun run(LevelOf(record));
    ASSERT_TRUE(run.Step(1000));
    const ProofOutcome outcome = run.Outcome();
    ASSERT_TRUE(outcome.IsProven());
    struct Case {
        const char* name;
        std::string record;
        bool stillProven;
    };
    // The id going from 0 to 7 and the countdown from 300 to 60 leave the proof standing, as
    // neither is part of the board compared. A piece, its turn, the size or a gate each makes it
    // another board.
    const std::vector<Case> cases{
        {"the same level", record, true},
        {"another id and countdown", "7|5|5|60|0,0,10,1,0;3,0,0,0,0||", true},
        {"the source turned", "0|5|5|300|0,0,10,2,0;3,0,0,0,0||", false},
        {"the crystal moved", "0|5|5|300|0,0,10,1,0;4,0,0,0,0||", false},
        {"a piece added", "0|5|5|300|0,0,10,1,0;3,0,0,0,0;2,2,40,0,0||", false},
        {"a wider board", "0|6|5|300|0,0,10,1,0;3,0,0,0,0||", false},
        {"a gate pair added", "0|5|5|300|0,0,10,1,0;3,0,0,0,0|1,2|", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome.Proves(ProofRun::BoardOf(LevelOf(c.record))), c.stillProven) << c.name;
    }
    // Keeps the same board and changes only the kind, which shows that a matching board is not
    // enough: the outcome must itself be proven.
    ProofOutcome notProven = outcome;
    notProven.kind = Kind::TooHard;
    EXPECT_FALSE(notProven.Proves(outcome.board));
}

}  // namespace
}  // namespace Tolvar::Tests
