// Building a level: geometry, registries, floor tiles, walls, teleport placement, replays and
// the entries that cannot be built.

#include <algorithm>

#include "Data/GameData.h"
#include "Engine/GameObject.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "Support/BoardWorld.h"
#include "Support/CaseName.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {
namespace {

// Neighbouring centres are two units apart: six columns run from x = -5 to 5, and six rows from y
// = -4.85 to 5.15. The rows are therefore centred on y = 0.15, not on 0. GetBlock takes the row
// first and returns null both for a row off the board (6 or -1) and for an empty cell such as (0,
// 0), so null alone does not tell the two apart.
TEST_F(BoardWorld, CellCentresAndBackgroundFollowTheBoardSize) {
    Play("0|6|6|300|||");
    EXPECT_EQ(Board()->GetPositionInTileGrid(0, 0), Engine::Vec3(-5, -4.85f, 0));
    const Engine::Vec3 top = Board()->GetPositionInTileGrid(5, 5);
    EXPECT_FLOAT_EQ(top.x, 5);
    EXPECT_NEAR(top.y, 5.15f, 1e-5);
    EXPECT_EQ(Board()->GetBlock(6, 0), nullptr);
    EXPECT_EQ(Board()->GetBlock(-1, 2), nullptr);
    EXPECT_EQ(Board()->GetBlock(0, 0), nullptr);
}

// A record gives its columns before its rows, so "4|5" means four columns and five rows, while
// Size() puts the rows first and reads (5, 4). The unequal sides make a swapped pair show up,
// which a 6 x 6 board would hide.
TEST_F(BoardWorld, FourColumnsFiveRows) {
    Play("0|4|5|300|0,0,10,0,1||");
    EXPECT_EQ(Board()->Size(), Int2(5, 4));
    EXPECT_EQ(Board()->BlockArr().Rows(), 5);
    EXPECT_EQ(Board()->BlockArr().Cols(), 4);
    // Cells are two units wide, so the background is 4 * 2 plus 0.8 wide and 5 * 2 plus 0.86 high.
    EXPECT_NEAR(Board()->spriteBoardBg->size.x, 8.8f, 1e-5);
    EXPECT_NEAR(Board()->spriteBoardBg->size.y, 10.86f, 1e-5);
    // The tile grid's origin is the lower-left corner of cell (0, 0).
    const Engine::Vec3 origin = Board()->tileGrid->transform().Position();
    // Half of the eight-unit width gives x = -4. Half of the ten-unit height gives -5, and the
    // 0.15 upward shift makes it -4.85.
    EXPECT_FLOAT_EQ(origin.x, -4);
    EXPECT_NEAR(origin.y, -4.85f, 1e-5);
    // Rows 0 and 4 have edge sprites of their own, even with the flag set. On the middle row the
    // flag alone decides between the two sprites.
    EXPECT_EQ(Board()->GetSpriteGrassByCoord(0, 3, true), Board()->spriteGrassBottomDisableOdd);
    EXPECT_EQ(Board()->GetSpriteGrassByCoord(4, 0, true), Board()->spriteGrassTopDisableOdd);
    EXPECT_EQ(Board()->GetSpriteGrassByCoord(2, 0, true), Board()->spriteGrassEnableOdd);
    EXPECT_EQ(Board()->GetSpriteGrassByCoord(2, 0, false), Board()->spriteGrassDisableOdd);
}

// Six walls on each of four sides make 24. Teleport entries count rows and columns from 1, with 0
// for the axis not used, so "3,0" opens board row 2 at both ends: the walls at columns -1 and 6
// go, leaving 22. The wall of the row below must stay, which catches a count that is right with
// the wrong walls removed.
TEST_F(BoardWorld, WallsCloseTheEdgeExceptWhereGatesStand) {
    Play("0|6|6|300|||");
    EXPECT_EQ(Board()->ListWalls().size(), 24u);
    Play("1|6|6|300||3,0");
    ASSERT_EQ(Board()->ListWalls().size(), 22u);
    for (Engine::GameObject* wall : Board()->ListWalls()) {
        EXPECT_NE(wall->Name(), "Wall-2--1");
        EXPECT_NE(wall->Name(), "Wall-2-6");
    }
    const auto& names = Board()->ListWalls();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](Engine::GameObject* w) { return w->Name() == "Wall-1--1"; }));
}

// An entry reads row, column, type, facing, colour. Two of the seven are crystals, both of colour
// 2, so the total, the slot for colour 2 and the goal counter must agree.
TEST_F(BoardWorld, BlocksAreRegisteredNamedAndCounted) {
    Play("0|6|6|300|0,3,10,0,1;4,0,0,3,2;4,2,0,0,2;2,0,3,0,-1;3,2,40,0,0;1,1,21,0,-1;1,4,3,1,3||");
    EXPECT_EQ(Board()->ListSourceCoords(), std::vector<Int2>{Int2(0, 3)});
    EXPECT_EQ(Source(0, 3)->gameObject().Name(), "Source-0-3");
    EXPECT_EQ(Crystal(4, 0)->gameObject().Name(), "Plus-4-0");
    EXPECT_EQ(Block(3, 2)->gameObject().Name(), "Barrier-3-2");
    EXPECT_EQ(Board()->CountBlockTarget(), 2);
    EXPECT_EQ(Board()->CountBlockTargetByColor()[2], 2);
    EXPECT_EQ(Target()->GoalAchieveCounter(), 2);
    // The tracker counts on the board's own array.
    EXPECT_EQ(&Target()->CountByColor(), &Board()->CountBlockTargetByColor());
    // A crystal ignores its entry's facing.
    EXPECT_EQ(Crystal(4, 0)->CurrentDirection(), Data::DirectionType::Up);
    ASSERT_EQ(Board()->ListBounceBlocks().size(), 3u);
    // Colour -1 is valid for a bounce block and becomes None, whereas on a source or a crystal it
    // makes the entry bad.
    EXPECT_EQ(Bounce(1, 1)->CurrentColor(), Data::BlockColor::None);
    EXPECT_EQ(Bounce(1, 4)->CurrentColor(), Data::BlockColor::Purple);
    // Sources and bounce blocks have grown in; crystals and barriers stand at scale 1.
    EXPECT_EQ(Source(0, 3)->transform().LocalScale(), Engine::Vec3::One());
    EXPECT_EQ(Block(3, 2)->CurrentType(), Data::BlockType::LaserSource);
}

TEST_F(BoardWorld, FloorTilesCountTheCrystalsBesideThem) {
    // Crystals at (2, 1) and (2, 3): the cell between them touches two; the source at (1, 1)
    // stands next to one and still gets a tile; crystals' own cells get none.
    Play("0|6|6|300|2,1,0,0,0;2,3,0,0,0;1,1,10,3,1||");
    const auto& grass = Board()->GrassBlockArr();
    ASSERT_NE(grass.At(2, 2), nullptr);
    EXPECT_EQ(grass.At(2, 2)->DarkValue(), 2);
    ASSERT_NE(grass.At(1, 1), nullptr);
    EXPECT_EQ(grass.At(1, 1)->DarkValue(), 1);
    EXPECT_EQ(grass.At(2, 1), nullptr);
    EXPECT_EQ(grass.At(2, 3), nullptr);
    // No crystal is next to this corner, so it has no tile at all rather than a tile with a dark
    // value of 0.
    EXPECT_EQ(grass.At(0, 0), nullptr);
    EXPECT_EQ(grass.At(2, 2)->gameObject().Name(), "Grass-2-2");
}

// The tile starts at 2 and loses one for each different crystal reported. The source stands in
// column 0 facing up, away from both crystals, so the counts change through the direct calls
// alone.
TEST_F(BoardWorld, TileBetweenTwoCrystalsFadesOnlyAfterTheSecond) {
    Play("0|6|6|300|2,1,0,0,0;2,3,0,0,0;0,0,10,0,3||");
    // The pointer stays usable to the end because a faded tile is switched off, not destroyed.
    Controller::BlockGrass* tile = Board()->GrassBlockArr().At(2, 2);
    Board()->CheckRelatedBlock(Int2(2, 1));
    EXPECT_EQ(tile->DarkValue(), 1);
    Board()->CheckRelatedBlock(Int2(2, 1));  // the same crystal twice counts once
    EXPECT_EQ(tile->DarkValue(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(tile->gameObject().ActiveSelf());
    Board()->CheckRelatedBlock(Int2(2, 3));
    EXPECT_EQ(tile->DarkValue(), 0);
    // 24 frames, enough for the fade to finish and switch the tile off.
    StepSeconds(0.4f);
    EXPECT_FALSE(tile->gameObject().ActiveSelf());
}

// Types 35, -1 and 41 are dropped silently, unlike the bad entries below, which log a warning. The
// source at the end shows that loading carries on after them.
TEST_F(BoardWorld, EntriesTheBoardIgnoresLeaveNoTraceOrWarning) {
    Play("0|6|6|300|1,1,35,0,0;1,2,-1,0,0;1,3,41,0,0;0,0,10,0,1||");
    EXPECT_EQ(Block(1, 1), nullptr);
    EXPECT_EQ(Block(1, 2), nullptr);
    EXPECT_EQ(Block(1, 3), nullptr);
    EXPECT_NE(Source(0, 0), nullptr);
    EXPECT_TRUE(logged.Warnings().empty());
}

// The name labels the generated test, the entry is pasted into a record, and the last field is
// text the warning must contain.
struct BadEntryCase {
    const char* name;
    const char* entry;
    const char* mentions;
};

class BadEntries : public BoardWorld, public ::testing::WithParamInterface<BadEntryCase> {};

TEST_P(BadEntries, AreSkippedWithOneWarningNamingLevelAndEntry) {
    const BadEntryCase& c = GetParam();
    // The bad entry stands between a source and a crystal in opposite corners, so stopping at it
    // would lose the crystal.
    Play(std::string("7|6|6|300|0,0,10,0,1;") + c.entry + ";5,5,0,0,1||");
    // This has to be an ASSERT, since the lines below index the first warning.
    ASSERT_EQ(logged.Warnings().size(), 1u) << c.entry;
    EXPECT_NE(logged.Warnings()[0].find("level 7"), std::string::npos) << logged.Warnings()[0];
    EXPECT_NE(logged.Warnings()[0].find(c.mentions), std::string::npos) << logged.Warnings()[0];
    // Everything else of the level loads.
    EXPECT_NE(Source(0, 0), nullptr);
    EXPECT_NE(Crystal(5, 5), nullptr);
    EXPECT_EQ(Board()->CountBlockTarget(), 1);
    // The whole grid is counted, so a bad entry that was moved to some other cell would be caught
    // as a third block.
    int blocks = 0;
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) blocks += Block(x, y) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(blocks, 2);
}

// Each case breaks one thing and keeps the rest valid. Entries off the board are quoted whole in
// the warning, while the others are named by the offending colour or type. Colours run from 0 to
// 7, which makes 8 the first one too high.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadEntries,
    ::testing::Values(BadEntryCase{"RowOffBoard", "6,1,1,0,-1", "6,1,1,0,-1"},
                      BadEntryCase{"ColumnOffBoard", "2,-1,40,0,0", "2,-1,40,0,0"},
                      BadEntryCase{"CrystalColourEight", "3,3,0,0,8", "colour 8"},
                      BadEntryCase{"CrystalWithoutColour", "3,3,0,0,-1", "colour -1"},
                      BadEntryCase{"SourceColourNine", "3,3,10,0,9", "colour 9"},
                      BadEntryCase{"SourceWithoutColour", "3,3,10,0,-1", "colour -1"},
                      BadEntryCase{"FilterColourMinusTwo", "3,3,22,0,-2", "colour -2"},
                      BadEntryCase{"SourceTypeWithoutTemplate", "3,3,15,0,1", "type 15"},
                      BadEntryCase{"BounceTypeWithoutTemplate", "3,3,5,0,1", "type 5"},
                      BadEntryCase{"FilterTypeWithoutTemplate", "3,3,25,0,1", "type 25"}),
    [](const ::testing::TestParamInfo<BadEntryCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// Five of the six entries are bad: both axes set, column 7 and row 7 on a board of six, neither
// axis set, and a negative row. The last one, "0,2", is good and takes away two walls, hence 24 -
// 2 = 22.
TEST_F(BoardWorld, BadTeleportEntriesAreSkippedAndTheirWallsStay) {
    Play("3|6|6|300|0,0,10,0,1|2,3;0,7;7,0;0,0;-1,0;0,2");
    EXPECT_EQ(logged.Warnings().size(), 5u);
    for (const std::string& w : logged.Warnings())
        EXPECT_NE(w.find("level 3"), std::string::npos) << w;
    ASSERT_EQ(Board()->ListTeleportGroups().size(), 1u);
    EXPECT_EQ(Board()->ListWalls().size(), 22u);
}

TEST_F(BoardWorld, FacingOutsideTheFourTurnsLikeUp) {
    Play("2|6|6|300|0,0,10,-1,1;2,2,2,7,-1||");
    ASSERT_EQ(logged.Warnings().size(), 2u);
    EXPECT_EQ(Source(0, 0)->CurrentDirection(), Data::DirectionType::Up);
    // An L facing Up opens Up and Right, so this pair shows that the replacement facing also
    // reaches the directions derived from it.
    EXPECT_EQ(
        Bounce(2, 2)->CurrentActivatedDirection(),
        (std::vector<Data::DirectionType>{Data::DirectionType::Up, Data::DirectionType::Right}));
}

// The barrier comes first and the bounce block second. Bounce() gives null for any other kind of
// block, so a non-null result proves that the later entry holds the cell.
TEST_F(BoardWorld, TwoEntriesOnOneCellLeaveTheLaterInTheGrid) {
    Play("0|6|6|300|3,3,40,0,0;3,3,1,0,-1||");
    EXPECT_NE(Bounce(3, 3), nullptr);
}

// On six rows, row r goes to 5 - r: 0 to 5, 1 to 4 and 3 to 2, with columns unchanged. Up becomes
// Down and Right stays Right. An L facing 2 opens Down and Left, which mirrors to Up and Left, the
// L facing 3.
TEST_F(BoardWorld, ReplayMirrorsRowsAndRecoloursWithoutTouchingTheRecord) {
    // The recorded colour is the index and the value is the colour played, so 1 becomes 5 and 0
    // becomes 3.
    const std::array<int, 8> colors{3, 5, 0, 1, 4, 6, 7, 2};
    Play("9|6|6|300|0,2,10,0,1;1,1,2,2,-1;3,0,1,1,0|2,0;0,3", Data::RandomFlipType::FlipVertical,
         colors);
    ASSERT_NE(Source(5, 2), nullptr);
    EXPECT_EQ(Source(5, 2)->CurrentDirection(), Data::DirectionType::Down);
    EXPECT_EQ(Source(5, 2)->CurrentColor(), Data::BlockColor::Orange);  // colors[1]
    ASSERT_NE(Bounce(4, 1), nullptr);
    EXPECT_EQ(Bounce(4, 1)->CurrentDirection(), Data::DirectionType::Left);
    ASSERT_NE(Bounce(2, 0), nullptr);
    EXPECT_EQ(Bounce(2, 0)->CurrentDirection(), Data::DirectionType::Right);
    EXPECT_EQ(Bounce(2, 0)->CurrentColor(), Data::BlockColor::Purple);  // colors[0]
    // The row pair of entry (2, 0) now lies on board row 4 and keeps its name.
    const auto& pairs = Board()->ListTeleportGroups();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0]->gameObject().Name(), "Teleport-2-0");
    EXPECT_NEAR(pairs[0]->teleportItemOne->transform().Position().y,
                Board()->GetPositionInTileGrid(4, 0).y, 1e-5);
    // The mirrored copy is what gets built. The stored record must still hold row 0, facing 0 and
    // colour 1, or a second replay would start from changed data.
    const LevelData* record = Data::GameData::CurrentLevelData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ListBlockInputs()[0], BlockInput(0, 2, 10, 0, 1));
}

// With both mirrors, cell (r, c) goes to (5 - r, 5 - c), so (3, 0) lands on (2, 5).
TEST_F(BoardWorld, ReplayMirrorsColumnsAndBothWays) {
    Play("9|6|6|300|3,0,1,1,-1;1,1,2,1,-1;2,2,2,0,-1|0,2", Data::RandomFlipType::FlipAll);
    // A single-facing block keeps Right under the row mirror, then turns Left.
    EXPECT_EQ(Bounce(2, 5)->CurrentDirection(), Data::DirectionType::Left);
    // An L facing 1 goes 1 -> 0 (rows), then 0 -> 3 (columns); one facing 0 goes 0 -> 1 -> 2.
    EXPECT_EQ(Bounce(4, 4)->CurrentDirection(), Data::DirectionType::Left);
    EXPECT_EQ(Bounce(3, 3)->CurrentDirection(), Data::DirectionType::Down);
    // Column pair (0, 2) moves to column 6 - 2 + 1 = 5, board column 4.
    EXPECT_NEAR(Board()->ListTeleportGroups()[0]->teleportItemOne->transform().Position().x,
                Board()->GetPositionInTileGrid(0, 4).x, 1e-5);
}

}  // namespace
}  // namespace Tolvar::Tests

namespace Tolvar::Tests {
namespace {

TEST_F(BoardWorld, ColourZoomSkipsACellWhoseSourceWasReplaced) {
    // The later entry takes the cell: the source's registered cell now holds a bounce block.
    Play("0|6|6|300|3,3,10,0,1;3,3,1,0,1;0,0,10,0,1||");
    // All three entries have colour 1, so the colour cannot tell the bounce block from a source.
    // The block found in the registered cell has to be checked for its kind as well.
    Board()->ZoomOutSourceWithColor(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Bounce(3, 3)->CurrentState(), BlockState::Idle);
    EXPECT_TRUE(Bounce(3, 3)->gameObject().ActiveSelf());
    // The source that still holds its own cell is zoomed out and switched off, so the replaced one
    // does not stop the pass.
    EXPECT_EQ(Source(0, 0)->CurrentState(), BlockState::Complete);
    EXPECT_FALSE(Source(0, 0)->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Tolvar::Tests
