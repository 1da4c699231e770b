// Beams traced on real boards: every point worked out by hand from the board geometry (2-unit
// cells, cell (0, 0) of a 6 x 6 board centred at (-5, -4.85); walls' inner edges at y 6.15 and
// -5.75, x -6 and 6; blocks 1.2 across; a source's first ray starts 0.7 in front of it).

#include "Engine/GameObject.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "Support/BoardWorld.h"
#include "Support/CaseName.h"
#include "Utils/Utils.h"

namespace Tolvar::Tests {
namespace {

constexpr BeamPoint P(float x, float y, int line, int dir) {
    return BeamPoint(x, y, static_cast<float>(line), static_cast<float>(dir));
}

// Facings 0..3 point up, right, down and left.
std::string FacingName(int facing) {
    static const char* const names[] = {"Up", "Right", "Down", "Left"};
    return facing >= 0 && facing < 4 ? names[facing] : "Other";
}

struct WallCase {
    int facing;
    BeamPoint stop;
};

class SourceFacingWall : public BoardWorld, public ::testing::WithParamInterface<WallCase> {};

TEST_P(SourceFacingWall, StopsAtTheWallsInnerEdge) {
    const WallCase& c = GetParam();
    Play("0|6|6|300|2,2,10," + std::to_string(c.facing) + ",1||");
    ExpectPoints(Source(2, 2)->ListPoint(), {P(-1, -0.85f, 0, 0), c.stop});
}

INSTANTIATE_TEST_SUITE_P(
    AllFacings, SourceFacingWall,
    ::testing::Values(WallCase{0, P(-1, 6.15f, 0, 0)}, WallCase{1, P(6, -0.85f, 0, 1)},
                      WallCase{2, P(-1, -5.75f, 0, 2)}, WallCase{3, P(-6, -0.85f, 0, 3)}),
    [](const ::testing::TestParamInfo<WallCase>& info) {
        return "Facing" + std::to_string(info.param.facing) + "_" + FacingName(info.param.facing);
    });

TEST_F(BoardWorld, SourceOneCellFromTheWallHasOneStopPoint) {
    Play("0|6|6|300|5,0,10,0,1||");
    ExpectPoints(Source(5, 0)->ListPoint(), {P(-5, 5.15f, 0, 0), P(-5, 6.15f, 0, 0)});
    // One straight segment, drawn from the source's centre to the wall.
    const auto& lines = Source(5, 0)->ListLaserLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(lines[0]);
    EXPECT_TRUE(lines[0]->gameObject().ActiveSelf());
    EXPECT_EQ(lines[0]->GetPosition(0), Engine::Vec3(-5, 5.15f, 0));
    EXPECT_NEAR(lines[0]->GetPosition(1).y, 6.15f, 1e-4);
}

// A blue source at (0, 2) facing up meets a block at (2, 2); C = (-1, -0.85) is the turning
// point level with the block's centre.
struct BounceCase {
    const char* name;
    int type;
    int facing;
    int color;
    std::vector<BeamPoint> points;
};

class BounceShapes : public BoardWorld, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceShapes, RouteTheBeamThroughTheirOpenSides) {
    const BounceCase& c = GetParam();
    Play("0|6|6|300|0,2,10,0,1;2,2," + std::to_string(c.type) + "," + std::to_string(c.facing) +
         "," + std::to_string(c.color) + "||");
    ExpectPoints(Source(0, 2)->ListPoint(), c.points);
}

const BeamPoint S = P(-1, -4.85f, 0, 0);
const float Cy = -0.85f;

INSTANTIATE_TEST_SUITE_P(
    EnteredFromBelow, BounceShapes,
    ::testing::Values(
        BounceCase{"OneSidedOpenDownAbsorbs", 1, 2, -1, {S, P(-1, Cy, 0, 0)}},
        BounceCase{"OneSidedOpenUpPasses", 1, 0, -1, {S, P(-1, Cy, 0, 0), P(-1, 6.15f, 0, 0)}},
        BounceCase{"OneSidedOpenRightTurns", 1, 1, -1, {S, P(-1, Cy, 0, 0), P(6, Cy, 0, 1)}},
        BounceCase{"LClosedSidesSplitInServingOrder",
                   2,
                   0,
                   -1,
                   {S, P(-1, Cy, 0, 0), P(-1, 6.15f, 0, 0), P(-1, Cy, 1, 0), P(6, Cy, 1, 1)}},
        BounceCase{"LEnteredThroughSecondOpenSide",
                   2,
                   1,
                   -1,
                   {S, P(-1, Cy, 0, 0), P(6, Cy, 0, 1), P(-1, Cy, 1, 0)}},
        BounceCase{"LEnteredThroughFirstOpenSide",
                   2,
                   2,
                   -1,
                   {S, P(-1, Cy, 0, 0), P(-1, Cy, 1, 0), P(-6, Cy, 1, 3)}},
        BounceCase{"StraightAlongItsAxis",
                   3,
                   0,
                   -1,
                   {S, P(-1, Cy, 0, 0), P(-1, 6.15f, 0, 0), P(-1, Cy, 1, 0)}},
        BounceCase{"StraightAcrossSplitsBothWays",
                   3,
                   1,
                   -1,
                   {S, P(-1, Cy, 0, 0), P(6, Cy, 0, 1), P(-1, Cy, 1, 0), P(-6, Cy, 1, 3)}},
        BounceCase{
            "FilterOfTheBeamsColourPasses", 22, 0, 1, {S, P(-1, Cy, 0, 0), P(-1, 6.15f, 0, 0)}},
        BounceCase{"PlainTypeWithAColourFilters", 3, 0, 0, {S, P(-1, -1.45f, 0, 0)}},
        BounceCase{"FilterOfAnotherColourStopsAtItsEdge", 20, 0, 0, {S, P(-1, -1.45f, 0, 0)}}),
    [](const ::testing::TestParamInfo<BounceCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

TEST_F(BoardWorld, RefusedFilterStillCountsTheBeamOnItsEntrySide) {
    Play("0|6|6|300|0,2,10,0,1;2,2,21,0,3||");
    BlockBounce* filter = Bounce(2, 2);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->ConnectCount()[static_cast<int>(Data::DirectionType::Down)], 1);
    EXPECT_TRUE(filter->IsColorConnect()[1]);
    EXPECT_EQ(filter->listFilterSprites[0]->color,
              Base::Utils::GetHexFilterColor(Data::BlockColor::Purple));
}

TEST_F(BoardWorld, UnfilteredBlockKeepsItsTemplateTint) {
    Play("0|6|6|300|0,2,10,0,1;2,2,21,0,-1||");
    EXPECT_EQ(Bounce(2, 2)->listFilterSprites[0]->color.a, 0.0f);
    EXPECT_EQ(Bounce(2, 2)->CurrentColor(), Data::BlockColor::None);
}

TEST_F(BoardWorld, SecondBeamOfTheSameColourStopsAtTheBlockEdge) {
    // Red A enters the straight block from below and leaves left and right; red B comes from
    // the right and is refused at the block's right edge.
    Play("0|6|6|300|0,2,10,0,0;2,2,3,1,-1;2,5,10,3,0||");
    ExpectPoints(Source(0, 2)->ListPoint(),
                 {S, P(-1, Cy, 0, 0), P(4.4f, Cy, 0, 1), P(-1, Cy, 1, 0), P(-6, Cy, 1, 3)});
    ExpectPoints(Source(2, 5)->ListPoint(), {P(5, Cy, 0, 0), P(-0.4f, Cy, 0, 3)});
}

TEST_F(BoardWorld, FirstSegmentShiftsIntoTheNextSlotOfASharedSide) {
    // Red leaves the straight block at (3, 2) up and down; blue then comes straight from its
    // source through the bottom side that red already used, so its whole first segment, the
    // source point included, runs 0.2 to the right; its exit up takes the next slot too.
    Play("0|6|6|300|3,0,10,1,0;3,2,3,0,-1;0,2,10,0,1||");
    ExpectPoints(Source(3, 0)->ListPoint(),
                 {P(-5, 1.15f, 0, 0), P(-1, 1.15f, 0, 1), P(-1, 6.15f, 0, 0), P(-1, 1.15f, 1, 1),
                  P(-1, -4.25f, 1, 2)});
    ExpectPoints(Source(0, 2)->ListPoint(), {P(-0.8f, -4.85f, 0, 0), P(-0.8f, 1.15f, 0, 0),
                                             P(-0.8f, 6.15f, 0, 0), P(-0.8f, 1.15f, 1, 0)});
}

TEST(SideOffset, FollowsTheSeriesThenGrowsByTheSpacing) {
    const float expected[] = {0, 0.2f, -0.2f, 0.4f, -0.4f, 0.6f, -0.6f, 1.4f, 1.6f};
    for (int n = 0; n < 9; ++n) EXPECT_FLOAT_EQ(BlockBounce::SideOffset(n), expected[n]) << n;
}

TEST_F(BoardWorld, TeleportJumpOpensANewLineAtTheRelatedGate) {
    // Column pair on column 2. Red runs down out of the board, comes back from the top gate
    // and stops at the blue source; blue runs up into the top gate, comes back from the bottom
    // gate 0.2 to the right (the pair's second beam) and stops under the red source.
    Play("0|6|6|300|3,2,10,2,0;5,2,10,0,1|0,3");
    ExpectPoints(Source(3, 2)->ListPoint(),
                 {P(-1, 1.15f, 0, 0), P(-1, -5.75f, 0, 2), P(-1, 6.35f, 1, 0), P(-1, 5.75f, 1, 2)});
    ExpectPoints(Source(5, 2)->ListPoint(), {P(-1, 5.15f, 0, 0), P(-1, 6.05f, 0, 0),
                                             P(-1, -6.05f, 1, 0), P(-0.8f, 0.55f, 1, 0)});
}

TEST_F(BoardWorld, SameColourStopsAtEitherGateOfAPairItAlreadyCrossed) {
    Play("0|6|6|300|3,2,10,2,0;5,2,10,0,0|0,3");
    ExpectPoints(Source(5, 2)->ListPoint(), {P(-1, 5.15f, 0, 0), P(-1, 6.05f, 0, 0)});
    auto* groups = &Board()->ListTeleportGroups();
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_TRUE((*groups)[0]->teleportItemTwo->ColorConnect()[0]);
}

TEST_F(BoardWorld, RowPairSendsTheBeamBackFromTheOtherEnd) {
    // Row pair on row 2: a beam running left leaves by gate One and comes back from gate Two,
    // travelling left, its ray starting 0.3 in front of the gate.
    Play("0|6|6|300|2,3,10,3,4;2,5,40,0,0|3,0");
    ExpectPoints(Source(2, 3)->ListPoint(), {P(1, -0.85f, 0, 0), P(-5.9f, -0.85f, 0, 3),
                                             P(6.2f, -0.85f, 1, 0), P(5.6f, -0.85f, 1, 3)});
    Controller::TeleportGroup* pair = Board()->ListTeleportGroups().at(0);
    EXPECT_EQ(pair->teleportItemTwo->DirectionActivate(), Data::DirectionType::Left);
    EXPECT_NEAR(pair->teleportItemTwo->RayStartPos().x, 5.9f, 1e-4);
    EXPECT_FLOAT_EQ(pair->teleportItemOne->transform().LocalRotationZ(), 90.0f);
}

}  // namespace
}  // namespace Tolvar::Tests
