// The player's level: every piece the palette offers lands on the board as the catalogue writes
// it, the editor's limits hold, a stored line past them is refused, and a change after a proof
// leaves the level unproven.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Data/BlockInputType.h"
#include "Editor/EditorLevel.h"
#include "Editor/PiecePalette.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Support/CaseName.h"

namespace Tolvar::Editor::Tests {
namespace {

using Kind = PiecePalette::Kind;

// One palette choice and what the written line must show for it. `colour` is -1 for none or 0 to
// 7; `typeNum` and `colourWritten` are the answer, which can differ from the request: a crate
// asked for in colour 3 is still expected with -1.
struct PieceCase {
    Kind kind;
    int colour;
    int typeNum;  // what the catalogue line must hold
    int colourWritten;
};

// Holds no state of its own: the parameter is the whole input, and the test body makes its own
// levels.
class EveryPalettePiece : public ::testing::TestWithParam<PieceCase> {};

// Each kind with no colour and with every colour, at every facing, on a corner and in the middle:
// the line written is the catalogue's own entry and reads back as the same level.
TEST_P(EveryPalettePiece, IsPlacedAsTheCatalogueWritesIt) {
    const PieceCase& c = GetParam();
    for (int facing = 0; facing < 4; ++facing) {
        // Rows and columns count from 0, so on the 6 x 6 board a new level has, (0, 0) and (5, 5)
        // are opposite corners and (3, 2) lies inside.
        for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 0}, {3, 2}, {5, 5}}) {
            // A new level for each cell, because the check below compares the whole line and
            // expects exactly one piece in it.
            EditorLevel level;
            const std::optional<BlockInput> piece =
                PiecePalette::PieceOf(c.kind, c.colour, facing, row, column);
            ASSERT_TRUE(piece.has_value());
            ASSERT_TRUE(level.Place(*piece));
            // A crystal or a crate is written with facing 0 whatever facing was asked for, so a
            // crate asked for at facing 3 on (5, 5) still ends its entry with ",0,-1".
            const bool faces = c.kind != Kind::Crystal && c.kind != Kind::Crate;
            const std::string entry = std::to_string(row) + "," + std::to_string(column) + "," +
                                      std::to_string(c.typeNum) + "," +
                                      std::to_string(faces ? facing : 0) + "," +
                                      std::to_string(c.colourWritten);
            // The fields after the first are columns, rows, countdown, pieces and gate pairs. The
            // trailing bar must stay even with no gates, since a line of five fields is refused.
            EXPECT_EQ(level.CatalogueLine(), "0|6|6|120|" + entry + "|");
            const std::optional<EditorLevel> back =
                EditorLevel::FromCatalogueLine(level.CatalogueLine());
            ASSERT_TRUE(back.has_value()) << level.CatalogueLine();
            EXPECT_EQ(back->pieces, level.pieces);
            // A one-sided, L-shaped or straight block has one type without a colour and another
            // with one, so both types have to lead back to the same kind.
            EXPECT_EQ(PiecePalette::KindOf(*piece), c.kind);
        }
    }
}

// Builds 54 cases: six kinds without a colour, then the same six in each of eight colours. The
// expected types are spelled out here and not asked of the palette, so a wrong mapping there can't
// hide itself.
std::vector<PieceCase> AllPieces() {
    using T = Data::BlockInputType;
    std::vector<PieceCase> cases;
    // Without a colour these three use their plain types; the loop below expects the filter types
    // for the same kinds.
    cases.push_back({Kind::OneSided, -1, Data::TypeNum(T::Target), -1});
    cases.push_back({Kind::ShapeL, -1, Data::TypeNum(T::ShapeL), -1});
    cases.push_back({Kind::Straight, -1, Data::TypeNum(T::Straight), -1});
    cases.push_back({Kind::Crate, -1, Data::BarrierTypeNum, -1});
    // A source or a crystal always has a colour: with none chosen it is red.
    cases.push_back({Kind::Source, -1, Data::TypeNum(T::SourceOne), 0});
    cases.push_back({Kind::Crystal, -1, Data::TypeNum(T::Ball), 0});
    for (int colour = 0; colour < 8; ++colour) {
        cases.push_back({Kind::Source, colour, Data::TypeNum(T::SourceOne), colour});
        cases.push_back({Kind::Crystal, colour, Data::TypeNum(T::Ball), colour});
        cases.push_back({Kind::OneSided, colour, Data::TypeNum(T::FilterOne), colour});
        cases.push_back({Kind::ShapeL, colour, Data::TypeNum(T::FilterTwoL), colour});
        cases.push_back({Kind::Straight, colour, Data::TypeNum(T::FilterTwoStraight), colour});
        // The crate drops the colour it is given, so all eight of these cases expect the same
        // entry as the uncoloured crate.
        cases.push_back({Kind::Crate, colour, Data::BarrierTypeNum, -1});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Palette, EveryPalettePiece, ::testing::ValuesIn(AllPieces()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so the colour is moved up by one: none (-1) becomes "_0" and
                             // colour 7 becomes "_8". Kind and colour together keep the names
                             // unique.
                             return TestSupport::CaseName(PiecePalette::Label(info.param.kind)) +
                                    "_" + std::to_string(info.param.colour + 1);
                         });

// Between them the palette's kinds make every type the level format knows.
TEST(PiecePalette, CoversEveryTypeOfTheLevelFormat) {
    using T = Data::BlockInputType;
    // A set, because many choices give the same type: all nine crates, for example, leave a single
    // entry.
    std::set<int> made;
    for (Kind kind : PiecePalette::Kinds()) {
        for (int colour = -1; colour < 8; ++colour) {
            // Kinds that are tools and not pieces give an empty result and are passed over here;
            // the last two checks of this test name them.
            if (auto piece = PiecePalette::PieceOf(kind, colour, 0, 0, 0))
                made.insert(piece->typeNum);
        }
    }
    const std::set<int> every{Data::TypeNum(T::Ball),
                              Data::TypeNum(T::Target),
                              Data::TypeNum(T::ShapeL),
                              Data::TypeNum(T::Straight),
                              Data::TypeNum(T::SourceOne),
                              Data::TypeNum(T::FilterTwoL),
                              Data::TypeNum(T::FilterTwoStraight),
                              Data::TypeNum(T::FilterOne),
                              Data::BarrierTypeNum};
    // Equality checks both directions: no type of the format is out of the palette's reach, and
    // the palette makes none outside this list. A type added to the format has to be added to the
    // list too.
    EXPECT_EQ(made, every);
    EXPECT_FALSE(PiecePalette::PieceOf(Kind::GatePair, 0, 0, 0, 0).has_value());
    EXPECT_FALSE(PiecePalette::PieceOf(Kind::Turn, 0, 0, 0, 0).has_value());
}

// A made level is an ordinary level: the rule model solves a small one.
TEST(EditorLevel, AMadeLevelIsSolvedByTheRuleModel) {
    // The source's beam runs along row 0 to the crystal, and the up-down straight block on column
    // 3 stands across it. Turning that block once is the whole solution, hence the single tap
    // expected at the end.
    EditorLevel level;
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Source, 1, 1, 0, 0)));     // faces right
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Straight, -1, 0, 0, 3)));  // up-down
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Crystal, 1, 0, 0, 5)));
    // The gate pair isn't needed for the win; it gives the comparison with `layout.teleports`
    // something to find.
    ASSERT_TRUE(level.ToggleGate({0, 2}));
    const LevelLayout layout = LevelLayout::FromLevel(level.ToLevelData(4));
    EXPECT_EQ(layout.id, 4);
    EXPECT_EQ(layout.entries, level.pieces);
    EXPECT_EQ(layout.teleports, level.gates);
    const LevelSolver::Result result = LevelSolver::Solve(BeamModel(layout), 10000);
    ASSERT_EQ(result.status, LevelSolver::Status::Solved);
    EXPECT_EQ(result.taps.size(), 1u);
}

TEST(EditorLevel, KeepsItsLimits) {
    EditorLevel level;
    // This crate is put on the far corner so that narrowing the board later has something to drop,
    // while the one on (1, 1) survives.
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Crate, -1, 0, 5, 5)));
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Crate, -1, 0, 1, 1)));
    EXPECT_FALSE(level.Place(*PiecePalette::PieceOf(Kind::Crystal, 2, 0, 1, 1)))
        << "one piece a cell";
    EXPECT_FALSE(level.Place(*PiecePalette::PieceOf(Kind::Crystal, 2, 0, 6, 0))) << "off the board";
    // A gate pair names a row in its first number or a column in its second, counted from 1, with
    // 0 for the other. So {6, 0} is the last row here, {7, 0} is past it, and {1, 1} names both
    // and is refused.
    ASSERT_TRUE(level.ToggleGate({6, 0}));
    ASSERT_TRUE(level.ToggleGate({0, 2}));
    EXPECT_FALSE(level.ToggleGate({7, 0}));
    EXPECT_FALSE(level.ToggleGate({1, 1}));

    // The arguments are columns, then rows. With 4 columns and 10 rows the crate on column 5 has
    // no cell left, while gate row 6 and gate column 2 still fit.
    EXPECT_TRUE(level.Resize(3, 40));  // held to 4 and 10
    EXPECT_EQ(level.columns, 4);
    EXPECT_EQ(level.rows, 10);
    EXPECT_EQ(level.pieces.size(), 1u) << "the crate past the new edge went";
    EXPECT_EQ(level.gates, std::vector<Engine::Int2>({{6, 0}, {0, 2}}));
    // The result tells whether the level changed, so asking for the size it already has gives
    // false. Going down to 4 rows then removes the gate on row 6 and leaves the one on column 2.
    EXPECT_FALSE(level.Resize(4, 10));
    EXPECT_TRUE(level.Resize(4, 4));
    EXPECT_EQ(level.gates, std::vector<Engine::Int2>({{0, 2}}));

    // A value out of range is moved to the nearest limit and still counts as a change: 5 becomes
    // 30 and 9999 becomes 600. Asking for 600 again changes nothing and gives false.
    EXPECT_TRUE(level.SetTimer(5));
    EXPECT_EQ(level.timer, 30);
    EXPECT_TRUE(level.SetTimer(9999));
    EXPECT_EQ(level.timer, 600);
    EXPECT_FALSE(level.SetTimer(600));
}

TEST(EditorLevel, TurnsWhatFacesAndLeavesTheRest) {
    EditorLevel level;
    // Facings run 0 up, 1 right, 2 down, 3 left. Starting at 3 makes the first turn wrap round to
    // 0, and the second shows that it then goes on to 1.
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::ShapeL, 3, 3, 0, 0)));
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Crystal, 3, 0, 0, 1)));
    ASSERT_TRUE(level.Turn(0, 0));
    EXPECT_EQ(level.PieceAt(0, 0)->directionNum, 0) << "Left turns to Up";
    ASSERT_TRUE(level.Turn(0, 0));
    EXPECT_EQ(level.PieceAt(0, 0)->directionNum, 1);
    EXPECT_FALSE(level.Turn(0, 1)) << "a crystal has no facing";
    EXPECT_FALSE(level.Turn(2, 2)) << "nothing there";
}

// `name` becomes the test's name, so it may hold only letters, digits and underscores; `line` is
// handed to the reader as it stands.
struct RefusedLine {
    const char* name;
    const char* line;
};

class ARefusedLine : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(ARefusedLine, ReadsAsNoLevel) {
    EXPECT_FALSE(EditorLevel::FromCatalogueLine(GetParam().line).has_value());
}

// Each line strays from an acceptable one in a single place, mostly by the smallest step past a
// limit: 3 columns where 4 is the least, 11 rows where 10 is the most, countdowns of 29 and 601
// around 30 to 600, colour 8 after 7, facing 4 after 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, ARefusedLine,
    ::testing::Values(
        RefusedLine{"Empty", ""}, RefusedLine{"FiveFields", "0|6|6|120|"},
        RefusedLine{"SevenFields", "0|6|6|120|||"}, RefusedLine{"TooNarrow", "0|3|6|120||"},
        RefusedLine{"TooTall", "0|6|11|120||"}, RefusedLine{"ShortCountdown", "0|6|6|29||"},
        RefusedLine{"LongCountdown", "0|6|6|601||"}, RefusedLine{"NotANumber", "0|6|x|120||"},
        RefusedLine{"OffTheBoard", "0|6|6|120|6,0,40,0,0|"},
        RefusedLine{"TwoOnACell", "0|6|6|120|1,1,40,0,0;1,1,0,0,2|"},
        RefusedLine{"UnknownType", "0|6|6|120|1,1,30,0,0|"},
        RefusedLine{"CrystalWithoutColour", "0|6|6|120|1,1,0,0,-1|"},
        RefusedLine{"ColourPastTheTable", "0|6|6|120|1,1,2,0,8|"},
        RefusedLine{"FacingPastLeft", "0|6|6|120|1,1,10,4,1|"},
        RefusedLine{"GateOffTheBoard", "0|6|6|120||7,0"},
        RefusedLine{"GateOnBothSides", "0|6|6|120||1,1"},
        RefusedLine{"SameGateTwice", "0|6|6|120||2,0;2,0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A proof is about one board: any change leaves it behind, and going back to that board (by
// undoing) finds it again.
TEST(EditorLevel, AChangedLevelLosesItsProof) {
    EditorLevel level;
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Source, 0, 1, 0, 0)));
    ASSERT_TRUE(level.Place(*PiecePalette::PieceOf(Kind::Crystal, 0, 0, 0, 4)));
    // The proof is written by hand, without running the solver: a verdict, the fewest taps and the
    // catalogue line it belongs to. That line ties the proof to the board, so it is taken after
    // the pieces are placed.
    level.proof = {EditorLevel::Verdict::Proven, 0, level.CatalogueLine()};
    EXPECT_TRUE(level.IsProven());
    EXPECT_EQ(level.ProofText(), "Proven: 0 taps");

    using Change = std::function<bool(EditorLevel&)>;
    // Each change must really alter this level, as its result is asserted true: (3, 3) is free,
    // (0, 4) holds the crystal, the source on (0, 0) can turn, and 7 x 6 and 200 differ from 6 x 6
    // and 120.
    const std::vector<std::pair<const char*, Change>> changes{
        {"place", [](EditorLevel& l) { return l.Place(BlockInput(3, 3, 40, 0, -1)); }},
        {"remove", [](EditorLevel& l) { return l.Remove(0, 4); }},
        {"turn", [](EditorLevel& l) { return l.Turn(0, 0); }},
        {"gate",
         [](EditorLevel& l) {
             return l.ToggleGate({2, 0});
         }},
        {"size", [](EditorLevel& l) { return l.Resize(7, 6); }},
        {"countdown", [](EditorLevel& l) { return l.SetTimer(200); }},
    };
    for (const auto& [name, change] : changes) {
        // A copy for each change, so that one change alone has to undo the proof and none builds
        // on the one before.
        EditorLevel changed = level;
        ASSERT_TRUE(change(changed)) << name;
        EXPECT_FALSE(changed.IsProven()) << name;
        EXPECT_EQ(changed.ProofText(), "Not proven") << name;
    }
    // The other verdicts are tied to their board in the same way: their text shows while the line
    // matches, and a new countdown turns it into "Not proven".
    for (const auto& [verdict, text] : std::vector<std::pair<EditorLevel::Verdict, std::string>>{
             {EditorLevel::Verdict::NoWin, "No way to win"},
             {EditorLevel::Verdict::TooHard, "Too hard to prove"}}) {
        EditorLevel other = level;
        other.proof = {verdict, 0, other.CatalogueLine()};
        EXPECT_FALSE(other.IsProven());
        EXPECT_EQ(other.ProofText(), text);
        ASSERT_TRUE(other.SetTimer(45));
        EXPECT_EQ(other.ProofText(), "Not proven");
    }
}

}  // namespace
}  // namespace Tolvar::Editor::Tests
