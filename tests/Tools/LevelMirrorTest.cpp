/*
 * Checks LevelMirror::Apply from single entries up to whole levels. Table cases pin where one cell
 * and its facing go under a flip, a round trip shows that a flip undoes itself, and teleport pairs
 * are checked apart from entries. The last test joins the parts by solving mirrored boards on
 * BeamModel and replaying the solutions.
 */
#include <gtest/gtest.h>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Support/CaseName.h"
#include "ToolTestLevels.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/LevelMirror.h"

namespace {

using Tolvar::Data::RandomFlipType;

// A BlockInput literal reads row, column, type, facing, colour, in the order of a level record.
struct MirrorCase {
    const char* name;
    RandomFlipType flip;
    BlockInput before;
    BlockInput after;
};

class MirrorEntries : public ::testing::TestWithParam<MirrorCase> {};

// Only entries is set, so the expected cells rely on the layout's default size being six by six: a
// flipped row r lands on 5 - r, a flipped column c on 5 - c.
TEST_P(MirrorEntries, OnASixBySixBoard) {
    const MirrorCase& c = GetParam();
    LevelLayout layout;
    layout.entries = {c.before};
    LevelLayout out = LevelMirror::Apply(layout, c.flip);
    ASSERT_EQ(out.entries.size(), 1u);
    EXPECT_EQ(out.entries[0], c.after);
}

// Facings count clockwise from 0, up. A source facing up turns down (0 to 2) under FlipVertical,
// but an L opens two neighbouring sides and follows another rule: facing 2, down and left, becomes
// 3, left and up. Under FlipHorizontal its facing 1, right and down, becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Entries, MirrorEntries,
    ::testing::Values(
        MirrorCase{"SourceUpBecomesDown",
                   RandomFlipType::FlipVertical,
                   {0, 2, 10, 0, 1},
                   {5, 2, 10, 2, 1}},
        MirrorCase{"LTwoBecomesThreeOnRows",
                   RandomFlipType::FlipVertical,
                   {1, 1, 2, 2, -1},
                   {4, 1, 2, 3, -1}},
        MirrorCase{"OneSidedRightBecomesLeft",
                   RandomFlipType::FlipHorizontal,
                   {3, 0, 1, 1, -1},
                   {3, 5, 1, 3, -1}},
        MirrorCase{"LOneBecomesTwoOnColumns",
                   RandomFlipType::FlipHorizontal,
                   {0, 0, 20, 1, 2},
                   {0, 5, 20, 2, 2}},
        MirrorCase{
            "BothWaysLZeroBecomesTwo", RandomFlipType::FlipAll, {0, 0, 2, 0, -1}, {5, 5, 2, 2, -1}},
        MirrorCase{"SideFacingKeptOnRows",
                   RandomFlipType::FlipVertical,
                   {2, 3, 22, 3, 4},
                   {3, 3, 22, 3, 4}},
        MirrorCase{
            "StraightOnlyMoves", RandomFlipType::FlipAll, {1, 2, 21, 1, 0}, {4, 3, 21, 1, 0}},
        MirrorCase{"CrystalAndBarrierOnlyMove",
                   RandomFlipType::FlipHorizontal,
                   {1, 2, 40, 3, 0},
                   {1, 3, 40, 3, 0}},
        MirrorCase{"NoneLeavesAll", RandomFlipType::None, {1, 2, 2, 1, -1}, {1, 2, 2, 1, -1}},
        // Cells off the board stay put: the board skips them, and mirroring could overflow.
        MirrorCase{"LowestCellsStayPut",
                   RandomFlipType::FlipAll,
                   {-2147483647 - 1, -2147483647 - 1, 10, 1, 0},
                   {-2147483647 - 1, -2147483647 - 1, 10, 1, 0}},
        MirrorCase{"FacingPastTheFourStaysAsWritten",
                   RandomFlipType::FlipAll,
                   {1, 1, 2, 2147483647, -1},
                   {4, 4, 2, 2147483647, -1}},
        MirrorCase{"CellsPastTheEdgeStayPut",
                   RandomFlipType::FlipAll,
                   {6, 2147483647, 0, 0, 1},
                   {6, 2147483647, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<MirrorCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// Found by the catalogue fuzz target: an L block facing 10, which the column mirror turned
// through "mod 4" into a facing that a second mirror did not turn back.
TEST(LevelMirror, MirroringTwiceGivesTheLevelBack) {
    LevelsData data;
    data.LoadFromText(
        std::string("16|6|6|150|3,2,10,2,0;5,2,2,1,-1;5,1,3,3,2,10,2,0;5,2,2,1,-1;5,1,3,0,-1;2,1,0,"
                    "0,0;3,3,10,2,1;2,3,1,3,-1;2,5,2,10,-1;2,1,0,0,0;3,3,10,2,1;2,3,1,3,-1;2,5,2,1,"
                    "-1;0,+5,3,0,-1\xc5\xcd,4,0,0,1|1,0@\x0a"));
    ASSERT_EQ(data.ListLevelData().size(), 1u);
    const LevelLayout layout = LevelLayout::FromLevel(data.ListLevelData()[0]);
    for (RandomFlipType flip :
         {RandomFlipType::FlipHorizontal, RandomFlipType::FlipVertical, RandomFlipType::FlipAll}) {
        // Row 2 goes to 3 and back to 2; a facing outside 0 to 3 has to return unchanged too.
        EXPECT_EQ(LevelMirror::Apply(LevelMirror::Apply(layout, flip), flip).entries,
                  layout.entries)
            << LevelMirror::Name(flip);
    }
}

TEST(LevelMirror, TeleportPairsFollowTheirMirror) {
    LevelLayout layout;
    layout.teleports = {{2, 0}, {0, 2}};
    EXPECT_EQ(LevelMirror::Apply(layout, RandomFlipType::FlipVertical).teleports,
              (std::vector<Engine::Int2>{{5, 0}, {0, 2}}));
    EXPECT_EQ(LevelMirror::Apply(layout, RandomFlipType::FlipHorizontal).teleports,
              (std::vector<Engine::Int2>{{2, 0}, {0, 5}}));
    EXPECT_EQ(LevelMirror::Apply(layout, RandomFlipType::FlipAll).teleports,
              (std::vector<Engine::Int2>{{5, 0}, {0, 5}}));
}

TEST(LevelMirror, MirroredBoardPlaysTheMirroredSolution) {
    // The beam has to go down through the column pair to come back from above. Turns are always
    // clockwise, so a mirror changes how many taps a block needs, not whether the level can be won.
    LevelLayout layout = LayoutOf("0|5|6|300|0,0,10,0,0;0,3,2,0,-1;2,3,40,0,0;3,3,0,0,0|0,4");
    BeamModel plain(layout);
    LevelSolver::Result base = LevelSolver::Solve(plain);
    ASSERT_EQ(base.status, LevelSolver::Status::Solved);
    // Row 0 is the bottom. One tap turns the source from up to right, the other turns the L at
    // (0,3) from facing 0 to 1, which opens down; the barrier at (2,3) closes the direct way up to
    // the crystal.
    EXPECT_EQ(base.taps.size(), 2u);
    for (RandomFlipType flip :
         {RandomFlipType::FlipHorizontal, RandomFlipType::FlipVertical, RandomFlipType::FlipAll}) {
        BeamModel mirrored(LevelMirror::Apply(layout, flip));
        LevelSolver::Result r = LevelSolver::Solve(mirrored);
        // No tap count is compared: under FlipHorizontal the source has to face left, three
        // clockwise turns from up instead of one.
        ASSERT_EQ(r.status, LevelSolver::Status::Solved) << LevelMirror::Name(flip);
        LevelSolver::Replay replay = LevelSolver::Play(mirrored, r.taps);
        EXPECT_TRUE(replay.won) << LevelMirror::Name(flip);
        // A win alone could come by another path; the flag shows that the beam still went through
        // the pair.
        EXPECT_NE(replay.events & BeamModel::EventTeleport, 0u) << LevelMirror::Name(flip);
    }
}

}  // namespace
