#include "GamePlay/Rules/BoardRuleState.h"

#include <gtest/gtest.h>

#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/HintFinder.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Support/BoardWorld.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardRuleState;

class BoardRuleStateTest : public BoardWorld {
  protected:
    // The hint from the board as it stands, read afresh.
    HintFinder::Hint HintNow() {
        std::optional<BoardRuleState> read = BoardRuleState::Read(*Board());
        EXPECT_TRUE(read.has_value());
        if (!read) return {};
        return HintFinder::Find(read->Model(), read->State());
    }

    // Follows the hints through the real game: each tap leaves one tap fewer, the last wins.
    void PlayByHints() {
        HintFinder::Hint first = HintNow();
        ASSERT_EQ(first.verdict, HintFinder::Verdict::Tap);
        for (int left = first.tapsLeft; left > 0; --left) {
            HintFinder::Hint hint = HintNow();
            ASSERT_EQ(hint.verdict, HintFinder::Verdict::Tap);
            ASSERT_EQ(hint.tapsLeft, left);
            ASSERT_TRUE(ended.empty());
            Tap(hint.cell);
        }
        StepSeconds(1.5f);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].result, LevelResult::Win);
    }
};

TEST_F(BoardRuleStateTest, ACatalogueLevelReadsAsTheCataloguesModel) {
    // Level 23 has a filter and two colours; after two taps its state is the model's.
    const LevelLayout layout = CatalogueLevel(23);
    Play(layout.ToRecord());
    BeamModel model(layout);
    LevelSolver::Result solved = LevelSolver::Solve(model);
    ASSERT_GE(solved.taps.size(), 3u);
    std::vector<Int2> played(solved.taps.begin(), solved.taps.begin() + 2);
    for (const Int2& cell : played) Tap(cell);
    std::optional<BoardRuleState> read = BoardRuleState::Read(*Board());
    ASSERT_TRUE(read.has_value());
    const BeamModel& live = read->Model();
    EXPECT_EQ(live.CrystalCount(), model.CrystalCount());
    EXPECT_EQ(live.Taps().size(), model.Taps().size());
    // Same facing on every turnable cell, same crystals broken (by cell).
    LevelSolver::Replay replay = LevelSolver::Play(model, played);
    for (int tap = 0; tap < static_cast<int>(model.Taps().size()); ++tap) {
        const BeamModel::Piece& p = model.Pieces()[static_cast<size_t>(model.Taps()[tap])];
        int liveTap = live.TapAt(p.row, p.col);
        ASSERT_GE(liveTap, 0);
        EXPECT_EQ(live.Facing(read->State(), liveTap), model.Facing(replay.state, tap));
    }
    for (const BeamModel::Piece& p : model.Pieces()) {
        if (p.kind != BeamModel::Kind::Crystal) continue;
        const BeamModel::Piece& q = live.Pieces()[static_cast<size_t>(live.PieceAt(p.row, p.col))];
        EXPECT_EQ(replay.state.broken.Test(p.crystal), read->State().broken.Test(q.crystal));
    }
}

TEST_F(BoardRuleStateTest, HintsPlayATeleportLevelToItsWinInTheFewestTaps) {
    Play(CatalogueLevel(16).ToRecord());
    BeamModel model(CatalogueLevel(16));
    const int fewest = static_cast<int>(LevelSolver::Solve(model).taps.size());
    EXPECT_EQ(HintNow().tapsLeft, fewest);
    PlayByHints();
}

TEST_F(BoardRuleStateTest, HintsPlayAMirroredRecolouredReplayToItsWin) {
    // The board is built mirrored both ways with colours swapped: the reader sees what the
    // board built, not the catalogue's record.
    Play(CatalogueLevel(73).ToRecord(), Data::RandomFlipType::FlipAll,
         std::array<int, 8>{1, 0, 2, 3, 4, 5, 6, 7});
    PlayByHints();
}

TEST_F(BoardRuleStateTest, ABoardInMotionIsNotRead) {
    Play(CatalogueLevel(5).ToRecord());
    BeamModel model(CatalogueLevel(5));
    Press(LevelSolver::Solve(model).taps.front());
    EXPECT_FALSE(BoardRuleState::Read(*Board()).has_value());  // still turning
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(BoardRuleState::Read(*Board()).has_value());
}

}  // namespace
}  // namespace Tolvar::Tests
