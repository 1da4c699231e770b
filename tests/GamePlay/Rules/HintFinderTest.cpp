#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/HintFinder.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/TapLowerBound.h"
#include "Tools/ToolTestLevels.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

using Tolvar::Tests::Catalogue;
using Tolvar::Tests::CatalogueIds;
using Tolvar::Tests::CatalogueLevel;
using Verdict = HintFinder::Verdict;
using Cells = std::vector<Engine::Int2>;

// The fewest taps that win after `prefix`, by the tools' breadth-first solver.
int FewestAfter(const BeamModel& model, const Cells& prefix) {
    LevelSolver::Result r = LevelSolver::Solve(model, LevelSolver::DefaultMaxStates, prefix);
    EXPECT_EQ(r.status, LevelSolver::Status::Solved);
    return static_cast<int>(r.taps.size() - prefix.size());
}

// From the board after `prefix`: the hint names a block whose tap leaves one tap fewer to go,
// its count of taps left is the solver's, and the lower bound stays at or below it.
void ExpectHintKeepsAShortestWin(const BeamModel& model, const Cells& prefix) {
    SCOPED_TRACE(::testing::Message() << "after " << prefix.size() << " taps");
    LevelSolver::Replay replay = LevelSolver::Play(model, prefix);
    ASSERT_TRUE(replay.legal);
    ASSERT_FALSE(replay.won);
    const int fewest = FewestAfter(model, prefix);
    HintFinder::Hint hint = HintFinder::Find(model, replay.state);
    ASSERT_EQ(hint.verdict, Verdict::Tap);
    EXPECT_EQ(hint.tapsLeft, fewest);
    EXPECT_LE(TapLowerBound(model).Estimate(replay.state), fewest);
    EXPECT_LE(TapLowerBound(model).EstimateWithPaths(replay.state), fewest);
    Cells next = prefix;
    next.push_back(hint.cell);
    if (fewest == 1) {
        EXPECT_TRUE(LevelSolver::Play(model, next).won);
    } else {
        EXPECT_EQ(FewestAfter(model, next), fewest - 1);
    }
}

class HintAlongSolution : public ::testing::TestWithParam<int> {};

TEST_P(HintAlongSolution, EveryStateOfTheSolversOwnSolution) {
    BeamModel model(CatalogueLevel(GetParam()));
    LevelSolver::Result solved = LevelSolver::Solve(model);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    for (size_t n = 0; n < solved.taps.size(); ++n) {
        ExpectHintKeepsAShortestWin(model, Cells(solved.taps.begin(), solved.taps.begin() + n));
    }
}

// Turning only (2), a split (5), a barrier (12), a teleport (16), a filter (23), three colours
// (62), and the level whose search is the largest (78).
INSTANTIATE_TEST_SUITE_P(Catalogue, HintAlongSolution, ::testing::Values(2, 5, 12, 16, 23, 62, 78),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class HintFromBoardAsBuilt : public ::testing::TestWithParam<int> {};

TEST_P(HintFromBoardAsBuilt, CountsTheSolversTaps) {
    BeamModel model(CatalogueLevel(GetParam()));
    LevelSolver::Result solved = LevelSolver::Solve(model);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    BeamModel::State start = model.Settle(model.InitialState()).state;
    EXPECT_LE(TapLowerBound(model).Estimate(start), static_cast<int>(solved.taps.size()));
    EXPECT_LE(TapLowerBound(model).EstimateWithPaths(start), static_cast<int>(solved.taps.size()));
    HintFinder::Hint hint = HintFinder::Find(model, start);
    ASSERT_EQ(hint.verdict, Verdict::Tap);
    EXPECT_EQ(hint.tapsLeft, static_cast<int>(solved.taps.size()));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HintFromBoardAsBuilt, ::testing::ValuesIn(CatalogueIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(HintFinder, AfterWrongTapsTheHintStillLeadsAShortestWay) {
    // Every block of a mid-catalogue level tapped once first, then two taps of the same block
    // against the grain of the solution.
    BeamModel model(CatalogueLevel(45));
    LevelSolver::Result solved = LevelSolver::Solve(model);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    for (int tap = 0; tap < static_cast<int>(model.Taps().size()); ++tap) {
        const BeamModel::Piece& p = model.Pieces()[static_cast<size_t>(model.Taps()[tap])];
        if (Engine::Int2(p.row, p.col) == solved.taps.front()) continue;
        ExpectHintKeepsAShortestWin(model, {{p.row, p.col}});
    }
    Cells wrong = {solved.taps[0], solved.taps[1]};
    const BeamModel::Piece& last = model.Pieces()[static_cast<size_t>(model.Taps().back())];
    wrong.push_back({last.row, last.col});
    wrong.push_back({last.row, last.col});
    ExpectHintKeepsAShortestWin(model, wrong);
}

TEST(HintFinder, WalledInCrystalIsNoWinWithoutASearch) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||"));
    HintFinder::Hint hint = HintFinder::Find(model, model.InitialState());
    EXPECT_EQ(hint.verdict, Verdict::NoWin);
    EXPECT_EQ(hint.statesExplored, 1u);
}

TEST(HintFinder, ExhaustedSearchIsNoWin) {
    // Column 0 from the bottom: a blue source, a red source, a blue crystal, a red crystal.
    // Red reaches its crystal only once the blue one is gone, blue reaches its crystal only once
    // the red source is gone, which needs the red crystal: a deadlock that only the search sees.
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,1;1,0,10,0,0;2,0,0,0,1;3,0,0,0,0||"));
    ASSERT_EQ(TapLowerBound(model).Unreachable(), 0u);
    HintFinder::Hint hint = HintFinder::Find(model, model.InitialState());
    EXPECT_EQ(hint.verdict, Verdict::NoWin);
    EXPECT_EQ(hint.statesExplored, 16u);  // every facing of both sources
}

TEST(HintFinder, StateCapGivesNoHintAndNoVerdict) {
    BeamModel model(CatalogueLevel(78));
    HintFinder::Hint hint = HintFinder::Find(model, model.InitialState(), 50);
    EXPECT_EQ(hint.verdict, Verdict::TooHard);
    EXPECT_EQ(hint.cell, Engine::Int2(-1, -1));
}

TEST(HintFinder, BoardWithEveryCrystalBrokenIsWon) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,1,0;3,0,0,0,0||"));
    BeamModel::State state = model.InitialState();
    state.broken = model.AllCrystals();
    EXPECT_EQ(HintFinder::Find(model, state).verdict, Verdict::AlreadyWon);
}

TEST(HintFinder, StateStillSettlingIsSettledFirst) {
    // The board as built, before its first trace: the source already faces its crystal.
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;3,0,0,0,0;4,4,10,2,1;4,0,0,0,1||"));
    HintFinder::Hint hint = HintFinder::Find(model, model.InitialState());
    ASSERT_EQ(hint.verdict, Verdict::Tap);
    EXPECT_EQ(hint.cell, Engine::Int2(4, 4));
    EXPECT_EQ(hint.tapsLeft, 1);
}

}  // namespace
