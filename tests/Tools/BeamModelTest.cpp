/*
 * Checks the beam model on small boards written as level records, comparing where the beams end,
 * which crystals break and how the board settles with results worked out by hand. A test turns a
 * record into a layout, builds a BeamModel from it, and then calls Trace for one refresh of the
 * beams or Settle for the run of retraces that follows from a state. Trace writes into the broken
 * set and the stop list handed to it, so each test brings its own. The tables cover block shapes
 * and refused entries; the single tests deal mainly with beams affecting each other, turning, and
 * timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"
#include "Support/CaseName.h"
#include "ToolTestLevels.h"

namespace {

using Stop = BeamModel::Stop;
using StopKind = BeamModel::StopKind;

// A block entry reads row, column, type, facing, colour. Rows count upward and facings run
// clockwise from 0: up, right, down, left. So "0,2,10,0,0" is a red source in the bottom row,
// third column, shining up. A teleport entry counts its line from 1 and leaves the other number 0:
// "3,0" joins the two ends of row 2, and "0,3" those of column 2.
struct ShapeCase {
    const char* name;
    const char* record;
    bool won;
    // Bit 0 is the record's first crystal, so 3 means that the first two broke.
    uint64_t broken;  // crystals in entry order of crystals
    bool split;
    // A stop reads colour, row, column, kind. Beams come in the entry order of their sources and
    // the branches of a split in the order they are followed, so a change of order alone fails a
    // case. A beam that leaves the board stops one cell outside it: {1, 5, 1, Wall} lies above
    // column 1 of a board with rows 0 to 4.
    std::vector<Stop> stops;  // of the first trace, in order
};

class BeamShapes : public ::testing::TestWithParam<ShapeCase> {};

// An L (type 2) facing 1 is open to the right and down. In LThroughOpenSideLeavesByTheOther the
// beam rises into the lower opening and leaves right to 2,4, so the crystal at 2,0 stays whole and
// the board is not won. Facing 0 the L is open up and right; a beam from the left then meets a
// closed side and leaves by both openings, up first.
TEST_P(BeamShapes, FirstTraceAndSettle) {
    const ShapeCase& c = GetParam();
    BeamModel model(LayoutOf(c.record));
    // A dropped entry would leave another board than the one the case describes, so nothing after
    // this would mean much.
    ASSERT_TRUE(model.BuildIssues().empty());
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    // The 0 is the set of removed colours: none, so the sources of every colour shine and block.
    BeamModel::TraceResult trace = model.Trace(model.InitialState().facings, broken, 0, &stops);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(broken, c.broken);
    EXPECT_EQ((trace.events & BeamModel::EventSplit) != 0, c.split);
    BeamModel::SettleResult settle = model.Settle(model.InitialState());
    EXPECT_EQ(settle.won, c.won);
    // Settle starts again from the initial state, not from the trace above. The same set is
    // expected from both, so a case belongs in this table only if its later retraces break nothing
    // more.
    EXPECT_EQ(settle.state.broken, c.broken);
}

// Boards of 5 x 5; red is colour 0, blue 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BeamShapes,
    ::testing::Values(ShapeCase{"StraightAlongItsAxisGoesOn",
                                "0|5|5|300|0,2,10,0,0;2,2,3,0,-1;4,2,0,0,0||",
                                true,
                                1,
                                false,
                                {{0, 4, 2, StopKind::Crystal}}},
                      ShapeCase{"StraightAcrossSplitsUpThenDown",
                                "0|5|5|300|2,0,10,1,0;2,2,3,0,-1;4,2,0,0,0;0,2,0,0,0||",
                                true,
                                3,
                                true,
                                {{0, 4, 2, StopKind::Crystal}, {0, 0, 2, StopKind::Crystal}}},
                      ShapeCase{"StraightTurnedServesDownFirst",
                                "0|5|5|300|2,0,10,1,0;2,2,3,2,-1;4,2,0,0,0;0,2,0,0,0||",
                                true,
                                3,
                                true,
                                {{0, 0, 2, StopKind::Crystal}, {0, 4, 2, StopKind::Crystal}}},
                      ShapeCase{"LThroughOpenSideLeavesByTheOther",
                                "0|5|5|300|0,2,10,0,0;2,2,2,1,-1;2,4,0,0,0;2,0,0,0,0||",
                                false,
                                1,
                                false,
                                {{0, 2, 4, StopKind::Crystal}}},
                      ShapeCase{"LThroughClosedSideLeavesByBoth",
                                "0|5|5|300|2,0,10,1,0;2,2,2,0,-1;4,2,0,0,0;2,4,0,0,0||",
                                true,
                                3,
                                true,
                                {{0, 4, 2, StopKind::Crystal}, {0, 2, 4, StopKind::Crystal}}},
                      ShapeCase{"OneSidedAbsorbsThroughItsOpenSide",
                                "0|5|5|300|0,2,10,0,0;2,2,1,2,-1;4,2,0,0,0||",
                                false,
                                0,
                                false,
                                {{0, 2, 2, StopKind::Absorbed}}},
                      ShapeCase{"OneSidedFromAClosedSideLeavesByItsOpenSide",
                                "0|5|5|300|0,2,10,0,0;2,2,1,1,-1;2,4,0,0,0||",
                                true,
                                1,
                                false,
                                {{0, 2, 4, StopKind::Crystal}}},
                      ShapeCase{"FilterOfAnotherColourStops",
                                "0|5|5|300|0,2,10,0,0;2,2,20,1,1;2,4,0,0,0||",
                                false,
                                0,
                                false,
                                {{0, 2, 2, StopKind::FilterRefused}}},
                      ShapeCase{"FilterOfTheBeamsColourPasses",
                                "0|5|5|300|0,2,10,0,0;2,2,20,1,0;2,4,0,0,0||",
                                true,
                                1,
                                false,
                                {{0, 2, 4, StopKind::Crystal}}},
                      ShapeCase{"PlainTypeWithColourIsAFilter",
                                "0|5|5|300|0,2,10,0,0;2,2,2,1,3;2,4,0,0,0||",
                                false,
                                0,
                                false,
                                {{0, 2, 2, StopKind::FilterRefused}}},
                      ShapeCase{"RowPairBringsTheBeamBackFromTheOtherEnd",
                                "0|5|5|300|2,2,10,3,0;2,4,0,0,0|3,0",
                                true,
                                1,
                                false,
                                {{0, 2, 4, StopKind::Crystal}}},
                      ShapeCase{"ColumnPairBringsTheBeamBackFromBelow",
                                "0|5|5|300|2,2,10,0,0;0,2,0,0,0|0,3",
                                true,
                                1,
                                false,
                                {{0, 0, 2, StopKind::Crystal}}},
                      ShapeCase{"BeamThroughAnEmptyPairComesBackToItsSource",
                                "0|5|5|300|2,0,10,1,0;4,4,0,0,0|3,0",
                                false,
                                0,
                                false,
                                {{0, 2, 0, StopKind::Source}}},
                      ShapeCase{"CrystalOfAnotherColourStops",
                                "0|5|5|300|0,2,10,0,0;2,2,0,0,1;4,2,0,0,0||",
                                false,
                                0,
                                false,
                                {{0, 2, 2, StopKind::WrongCrystal}}},
                      ShapeCase{"WallAndBarrierStop",
                                "0|5|5|300|0,2,10,0,0;3,2,40,0,0;0,0,10,3,0;4,4,0,0,0||",
                                false,
                                0,
                                false,
                                {{0, 3, 2, StopKind::Barrier}, {0, 0, -1, StopKind::Wall}}},
                      ShapeCase{"AdjacentSourceStops",
                                "0|5|5|300|0,0,10,1,0;0,1,10,0,1;4,4,0,0,0||",
                                false,
                                0,
                                false,
                                {{0, 0, 1, StopKind::Source}, {1, 5, 1, StopKind::Wall}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// The pass is used up by the colour, not by the source. The first beam rises through the L's lower
// opening and breaks the crystal at 2,4; the second comes from 2,0 on another side and is still
// stopped at 2,2.
TEST(BeamModel, SameColourPassesABounceBlockOncePerRefresh) {
    // Two red sources aim at the same L block; the second beam stops at its edge.
    BeamModel model(LayoutOf("0|5|5|300|0,2,10,0,0;2,0,10,1,0;2,2,2,1,-1;2,4,0,0,0||"));
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    model.Trace(model.InitialState().facings, broken, 0, &stops);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0], (Stop{0, 2, 4, StopKind::Crystal}));
    EXPECT_EQ(stops[1], (Stop{0, 2, 2, StopKind::BlockUsed}));
}

// Here the second source and the crystal are blue. Red leaves the L to the right and stops at the
// blue crystal without breaking it. Blue has its own pass through the block, splits there, and its
// downward branch ends at the red source at 0,2.
TEST(BeamModel, AnotherColourStillPassesTheBlock) {
    BeamModel model(LayoutOf("0|5|5|300|0,2,10,0,0;2,0,10,1,1;2,2,2,1,-1;2,4,0,0,1||"));
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    model.Trace(model.InitialState().facings, broken, 0, &stops);
    // Blue enters the L through its closed left side and leaves right first, then down.
    std::vector<Stop> expected{{0, 2, 4, StopKind::WrongCrystal},
                               {1, 2, 4, StopKind::Crystal},
                               {1, 0, 2, StopKind::Source}};
    EXPECT_EQ(stops, expected);
    EXPECT_EQ(broken, 1u);
}

TEST(BeamModel, FilterRefusalStillTakesTheColoursPass) {
    // A blue filter stops red; a second red beam reaching it later is refused as already passed.
    BeamModel model(LayoutOf("0|5|5|300|0,2,10,0,0;2,0,10,1,0;2,2,22,2,1;4,4,0,0,0||"));
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    model.Trace(model.InitialState().facings, broken, 0, &stops);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0], (Stop{0, 2, 2, StopKind::FilterRefused}));
    // BlockUsed, not a second FilterRefused: the used pass is what stops this beam, before the
    // filter's colour comes into it.
    EXPECT_EQ(stops[1], (Stop{0, 2, 2, StopKind::BlockUsed}));
}

// A red beam crosses the row pair first; the second beam reaches gate Two.
constexpr const char* kSecondBeamAtGate =
    "0|5|5|300|0,0,10,0,0;2,0,1,3,-1;2,4,10,1,{C};4,4,0,0,{C}|3,0";

// Fills in the colour of the second source and of the crystal at 4,4. A number holds no marker, so
// each replacement leaves one fewer and the loop ends.
std::string WithColour(int colour) {
    std::string text = kSecondBeamAtGate;
    for (size_t at; (at = text.find("{C}")) != std::string::npos;)
        text.replace(at, 3, std::to_string(colour));
    return text;
}

// The first beam rises from 0,0, meets the block at 2,0 on a closed side and leaves by its open
// left side, off the board in row 2. The pair brings it back at the right end, where it runs into
// the source at 2,4.
TEST(BeamModel, SecondBeamOfTheSameColourStopsAtEitherGate) {
    BeamModel model(LayoutOf(WithColour(0)));
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    BeamModel::TraceResult trace = model.Trace(model.InitialState().facings, broken, 0, &stops);
    EXPECT_NE(trace.events & BeamModel::EventTeleport, 0u);
    ASSERT_EQ(stops.size(), 2u);
    // The first beam comes back from gate Two and meets the second source.
    EXPECT_EQ(stops[0], (Stop{0, 2, 4, StopKind::Source}));
    // The second source shines right and is stopped at column 5, just outside the board. The first
    // beam went in at the left end, so one crossing uses up both gates for its colour.
    EXPECT_EQ(stops[1], (Stop{0, 2, 5, StopKind::GateUsed}));
}

// The red beam takes the same way as in the test before, so only the blue stop is checked. Blue
// goes out on the right, comes back at column 0 moving right, and meets the block at 2,0, which
// faces left.
TEST(BeamModel, AnotherColourCrossesAUsedPair) {
    BeamModel model(LayoutOf(WithColour(1)));
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    model.Trace(model.InitialState().facings, broken, 0, &stops);
    ASSERT_EQ(stops.size(), 2u);
    // Blue comes back through gate One and enters the one-sided block through its open side.
    EXPECT_EQ(stops[1], (Stop{1, 2, 0, StopKind::Absorbed}));
}

// The source at 0,0 is traced first and breaks the crystal at 2,0. The beam from 2,2 shines left
// over that same cell in the same Trace call and reaches the wall at column -1, so a broken
// crystal stops blocking at once and not at the next refresh.
TEST(BeamModel, BrokenCrystalLetsLaterBeamsThroughInTheSameRefresh) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,0,0;2,0,0,0,0;2,2,10,3,0;4,4,0,0,1||"));
    BeamModel::Crystals broken;
    std::vector<Stop> stops;
    BeamModel::TraceResult trace = model.Trace(model.InitialState().facings, broken, 0, &stops);
    EXPECT_EQ(trace.newlyBroken, 1u);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0], (Stop{0, 2, 0, StopKind::Crystal}));
    EXPECT_EQ(stops[1], (Stop{0, 2, -1, StopKind::Wall}));
}

TEST(BeamModel, FinishedColoursSourcesVanishAndStopBlocking) {
    // The red source stands in the blue beam's way until the red crystal is counted off.
    BeamModel model(LayoutOf("0|5|5|300|2,2,10,0,0;4,2,0,0,0;2,0,10,1,1;2,4,0,0,1||"));
    BeamModel::SettleResult settle = model.Settle(model.InitialState());
    EXPECT_TRUE(settle.won);
    // Red breaks; retrace 0.1 s later (red source still there); red counted off and its source
    // gone; retrace after the shrink breaks blue; one more retrace before blue is counted off.
    EXPECT_EQ(settle.traces, 4);
    // Argument and result are both bit sets: crystal 0 is the only red one, so breaking it
    // finishes colour 0, which is bit 0 of the result.
    EXPECT_EQ(model.RemovedColours(1), 1u);
    // Only facings and broken crystals are given here, so Tappable has to work out from the broken
    // set that the red source is gone.
    BeamModel::State redDone{model.InitialState().facings, 1};
    EXPECT_FALSE(model.Tappable(redDone, model.TapAt(2, 2))) << "a vanished source takes no tap";
    EXPECT_TRUE(model.Tappable(redDone, model.TapAt(2, 0)));
}

// The removed colours are passed by hand, which tests Trace apart from the timing in Settle. A
// single stop shows both effects: red sends no beam of its own, and blue crosses 2,2 instead of
// ending there.
TEST(BeamModel, RemovedSourceIsPassedThrough) {
    BeamModel model(LayoutOf("0|5|5|300|2,2,10,0,0;4,2,0,0,0;2,0,10,1,1;2,4,0,0,1||"));
    BeamModel::Crystals broken = 1;
    std::vector<Stop> stops;
    model.Trace(model.InitialState().facings, broken, /*removedColours=*/1u, &stops);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], (Stop{1, 2, 4, StopKind::Crystal}));
}

// Red has a source but no crystal to finish, so even with all crystals broken the result is 2, the
// bit of blue alone. The red source therefore keeps standing at 2,2, between the blue source and
// its crystal, and the board settles without a win.
TEST(BeamModel, ColourWithoutCrystalsKeepsItsSources) {
    BeamModel model(LayoutOf("0|5|5|300|2,2,10,0,0;2,0,10,1,1;2,4,0,0,1||"));
    EXPECT_EQ(model.RemovedColours(model.AllCrystals()), 2u) << "only blue has crystals";
    EXPECT_FALSE(model.Settle(model.InitialState()).won);
}

// Turned gives back a new state and leaves its argument as it was, which is why each check can
// start from s again. Facing 3 wraps to 0, and 1 becomes 2.
TEST(BeamModel, TurnIsAQuarterClockwiseAndWraps) {
    BeamModel model(LayoutOf("0|5|5|300|0,0,10,3,0;1,1,2,1,-1;4,4,0,0,0||"));
    BeamModel::State s = model.InitialState();
    EXPECT_EQ(model.Facing(s, 0), 3);
    EXPECT_EQ(model.Facing(model.Turned(s, 0), 0), 0);
    EXPECT_EQ(model.Facing(model.Turned(s, 1), 1), 2);
    EXPECT_EQ(model.Facing(model.Turned(s, 1), 0), 3) << "other blocks keep their facing";
}

struct IssueCase {
    const char* record;
    const char* issue;  // a piece of the expected text
};

// The expected issue and the record's entries: "off_the_board_Blocks_0_Minus1_1_0_Minus1".
std::string IssueCaseName(const IssueCase& c) {
    // id|columns|rows|timer|blocks|teleports
    std::vector<std::string> fields(1);
    // Empty fields are kept, so the blocks stay at index 4 and the teleports at 5 even in
    // "0|5|5|300||6,0", which has no blocks. The list starts with one empty field so that back()
    // is valid from the first character.
    for (const char* p = c.record; *p != '\0'; ++p) {
        if (*p == '|') {
            fields.emplace_back();
        } else {
            fields.back() += *p;
        }
    }
    // The issue alone would not do as a name: "off the board" occurs twice, and GoogleTest wants
    // distinct names within a suite. The entries added below tell such cases apart.
    std::string name = TestSupport::CaseName(c.issue);
    if (fields.size() > 4 && !fields[4].empty())
        name += "_Blocks_" + TestSupport::SpelledName(fields[4]);
    if (fields.size() > 5 && !fields[5].empty())
        name += "_Gates_" + TestSupport::SpelledName(fields[5]);
    return name;
}

class BeamModelIssues : public ::testing::TestWithParam<IssueCase> {};

TEST_P(BeamModelIssues, EntriesTheBoardWouldNotKeep) {
    BeamModel model(LayoutOf(GetParam().record));
    // Exactly one: a board with a lone source and no crystal is not itself an issue, only the bad
    // entry is.
    ASSERT_EQ(model.BuildIssues().size(), 1u);
    EXPECT_NE(model.BuildIssues()[0].find(GetParam().issue), std::string::npos)
        << model.BuildIssues()[0];
}

// Several cases sit just past a limit. Row 5 is the first outside rows 0 to 4, and facing 4 the
// first after left. A teleport line counts from 1, so 6 is one too far on five rows; "1,1" names a
// row and a column at once, and "0,0" names neither.
INSTANTIATE_TEST_SUITE_P(
    Issues, BeamModelIssues,
    ::testing::Values(IssueCase{"0|5|5|300|5,0,10,0,0||", "off the board"},
                      IssueCase{"0|5|5|300|0,-1,1,0,-1||", "off the board"},
                      IssueCase{"0|5|5|300|0,0,35,0,0||", "unknown type"},
                      IssueCase{"0|5|5|300|0,0,11,0,0||", "unknown type"},
                      IssueCase{"0|5|5|300|0,0,4,0,0||", "unknown type"},
                      IssueCase{"0|5|5|300|0,0,10,0,8||", "colour"},
                      IssueCase{"0|5|5|300|0,0,0,0,-1||", "colour"},
                      IssueCase{"0|5|5|300|0,0,3,0,9||", "filter colour"},
                      IssueCase{"0|5|5|300|0,0,2,4,-1||", "facing"},
                      IssueCase{"0|5|5|300|0,0,10,0,0;0,0,1,0,-1||", "already holds"},
                      IssueCase{"0|5|5|300||6,0", "form"}, IssueCase{"0|5|5|300||1,1", "form"},
                      IssueCase{"0|5|5|300||0,0", "form"},
                      IssueCase{"0|5|5|300||2,0;2,0", "same line"}),
    [](const ::testing::TestParamInfo<IssueCase>& info) { return IssueCaseName(info.param); });

}  // namespace

namespace {

TEST(BeamModel, CountOffLandsBetweenTheRetracesThatFollowABreak) {
    // Blue is traced first and stops at the red crystal, which red breaks; 0.1 s later blue
    // passes and breaks its crystal. Red is counted off just before the retrace that follows,
    // so the green beam already passes the vanished red source then.
    BeamModel model(
        LayoutOf("0|5|5|300|0,0,10,0,1;2,2,10,3,0;4,2,10,2,4;2,0,0,0,0;3,0,0,0,1;"
                 "0,2,0,0,4|"));
    // The first trace breaks the red crystal at 2,0, while green, shining down from 4,2, stops at
    // the red source. The second lets blue through to 3,0. The third finds the red source gone, so
    // green reaches 0,2, and a fourth closes the run.
    BeamModel::SettleResult settle = model.Settle(model.InitialState());
    EXPECT_TRUE(settle.won);
    EXPECT_EQ(settle.traces, 4);
    // Were the count-off a frame later, green would wait for the retrace after the shrink.
    BeamModel::SettleResult racy = model.Settle(model.InitialState(), BeamModel::Timeline::Racy());
    EXPECT_TRUE(racy.won);
    // The timeline changes the number of retraces, 5 instead of 4, but not the outcome.
    EXPECT_EQ(racy.traces, 5);
}

}  // namespace
