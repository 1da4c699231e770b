#include <gtest/gtest.h>

#include <algorithm>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "ToolTestLevels.h"

namespace {

using Status = LevelSolver::Status;

TEST(LevelSolver, FindsTheOnlyShortestSequence) {
    // The source faces right; the crystal is above it: three quarter turns.
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,1,0;3,0,0,0,0||"));
    LevelSolver::Result r = LevelSolver::Solve(model);
    ASSERT_EQ(r.status, Status::Solved);
    EXPECT_EQ(r.taps, (std::vector<Engine::Int2>{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(r.statesExplored, 3u);
}

TEST(LevelSolver, ShortestOverTwoBlocks) {
    // Source up into an L at (2,0) that must open up and right (one turn from facing 3), then
    // a one-sided block at (2,3) that must open up (facing 0 from 2: two turns) to reach (4,3).
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;2,0,2,3,-1;2,3,1,2,-1;4,3,0,0,0||"));
    LevelSolver::Result r = LevelSolver::Solve(model);
    ASSERT_EQ(r.status, Status::Solved);
    ASSERT_EQ(r.taps.size(), 3u);
    EXPECT_EQ(std::count(r.taps.begin(), r.taps.end(), Engine::Int2(2, 0)), 1);
    EXPECT_EQ(std::count(r.taps.begin(), r.taps.end(), Engine::Int2(2, 3)), 2);
    LevelSolver::Replay replay = LevelSolver::Play(model, r.taps);
    EXPECT_TRUE(replay.legal);
    EXPECT_TRUE(replay.won);
}

TEST(LevelSolver, PrefixIsPlayedFirst) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;2,0,2,3,-1;2,3,1,2,-1;4,3,0,0,0||"));
    LevelSolver::Result r = LevelSolver::Solve(model, LevelSolver::DefaultMaxStates, {{2, 3}});
    ASSERT_EQ(r.status, Status::Solved);
    ASSERT_EQ(r.taps.size(), 3u);
    EXPECT_EQ(r.taps[0], Engine::Int2(2, 3));
    // A prefix tap on a crystal is not a tap.
    LevelSolver::Result bad = LevelSolver::Solve(model, LevelSolver::DefaultMaxStates, {{4, 3}});
    EXPECT_EQ(bad.status, Status::Unsolvable);
    EXPECT_TRUE(bad.taps.empty());
}

TEST(LevelSolver, UnreachableCrystalIsUnsolvable) {
    // Barriers close the crystal in: no beam reaches it in any facing of anything, which the
    // search sees before it takes a step.
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||"));
    LevelSolver::Result r = LevelSolver::Solve(model);
    EXPECT_EQ(r.status, Status::Unsolvable);
    EXPECT_EQ(r.statesExplored, 1u);
}

TEST(LevelSolver, StateCapIsNotAVerdict) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,1,0;3,0,0,0,0||"));
    LevelSolver::Result r = LevelSolver::Solve(model, 1);
    EXPECT_EQ(r.status, Status::StateCap);
    EXPECT_TRUE(r.taps.empty());
}

TEST(LevelSolver, BoardSolvedByItsFirstTraceNeedsNoTap) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;3,0,0,0,0||"));
    LevelSolver::Result r = LevelSolver::Solve(model);
    EXPECT_EQ(r.status, Status::Solved);
    EXPECT_TRUE(r.taps.empty());
    EXPECT_EQ(r.brokenAtStart, 1u);
}

TEST(LevelSolver, VanishedSourcesAreNotTapped) {
    // Red is done at once; only blue's source may be turned afterwards.
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;2,0,0,0,0;4,4,10,2,1;4,0,0,0,1||"));
    LevelSolver::Result r = LevelSolver::Solve(model);
    ASSERT_EQ(r.status, Status::Solved);
    EXPECT_EQ(r.taps, (std::vector<Engine::Int2>{{4, 4}}));
    EXPECT_EQ(r.brokenAtStart, 1u);
}

TEST(LevelSolver, UnsupportedModelIsReported) {
    // A board the catalogue cannot hold (the parser refuses it) and the model does not take.
    LevelLayout layout;
    layout.rows = 5;
    layout.cols = 0;
    BeamModel model(layout);
    EXPECT_EQ(LevelSolver::Solve(model).status, Status::Unsupported);
}

}  // namespace
