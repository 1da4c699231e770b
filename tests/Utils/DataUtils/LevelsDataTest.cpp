/*
 * Checks how a level catalogue in text form becomes a list of levels, and what happens to the
 * parts that cannot be used. Records are split at "@", fields at "|", entries at ";" and numbers
 * at ","; a record holds id, columns, rows, timer, blocks and teleports. Tables of cases feed text
 * to LoadFromText and compare the levels, the diagnostics and the logged warnings. Further tests
 * take the number parser and single records by themselves, load from a resource file in a
 * temporary folder, and try values beyond the accepted limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Support/CaseName.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Utils/DataUtils/DataUtils.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

// What one kept record must turn into, field by field, after the entries that cannot be used have
// been left out.
struct ExpectedLevel {
    int id;
    int cols;
    int rows;
    int timer;
    // Five numbers make one block entry; an entry with four or six is dropped.
    std::vector<BlockInput> blocks;
    // Two numbers make one teleport entry.
    std::vector<Engine::Int2> teleports;
};

struct CatalogueCase {
    const char* name;
    std::string text;
    std::vector<ExpectedLevel> levels;
    // An empty item between two separators is skipped silently and does not count.
    size_t diagnostics;  // how many drops the tool side should hear about
};

class CatalogueParse : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueParse, GivesExactlyTheExpectedLevels) {
    const CatalogueCase& c = GetParam();
    LevelsData data;
    data.LoadFromText(c.text);
    const auto& levels = data.ListLevelData();
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(levels.size(), c.levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const ExpectedLevel& e = c.levels[i];
        EXPECT_EQ(levels[i].Id(), e.id);
        EXPECT_EQ(levels[i].MapSize(), Engine::Int2(e.cols, e.rows));
        EXPECT_EQ(levels[i].Timer(), e.timer);
        EXPECT_EQ(levels[i].ListBlockInputs(), e.blocks);
        EXPECT_EQ(levels[i].ListTeleportGroups(), e.teleports);
    }
    EXPECT_EQ(data.Diagnostics().size(), c.diagnostics);
}

// An entry with the wrong count of numbers loses only itself, but an unreadable number loses the
// whole record. A dropped record still takes its id: in FiveFieldsDroppedAndIdStaysTaken the first
// record is too short and the second repeats id 0, so both go, leaving level 1 and two
// diagnostics.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CatalogueParse,
    ::testing::Values(
        CatalogueCase{"SixFieldsBothListsEmpty", "0|6|6|300||", {{0, 6, 6, 300, {}, {}}}, 0},
        CatalogueCase{"FiveFieldsDroppedAndIdStaysTaken",
                      "0|6|6|300|@0|6|6|300||@1|5|5|60||",
                      {{1, 5, 5, 60, {}, {}}},
                      2},
        CatalogueCase{"TrailingSeparatorAddsNothing", "0|6|6|300||@", {{0, 6, 6, 300, {}, {}}}, 0},
        CatalogueCase{"FourNumberEntryDropped", "1|6|6|300|0,0,10,0|", {{1, 6, 6, 300, {}, {}}}, 1},
        CatalogueCase{"TimerNotANumber", "2|6|6|3x0||", {}, 1},
        CatalogueCase{"EmptyItemSkipped",
                      "3|6|6|300|0,0,10,0,1;;1,1,0,0,1|",
                      {{3, 6, 6, 300, {{0, 0, 10, 0, 1}, {1, 1, 0, 0, 1}}, {}}},
                      0},
        CatalogueCase{
            "DuplicateIdFirstWins", "4|6|6|300||@4|5|5|100||", {{4, 6, 6, 300, {}, {}}}, 1},
        CatalogueCase{
            "LineBreaksAroundRecords",
            "\n0|6|6|300|0,0,10,0,1|\n@\n1|4|5|120||1,0;0,2\n@\n",
            {{0, 6, 6, 300, {{0, 0, 10, 0, 1}}, {}}, {1, 4, 5, 120, {}, {{1, 0}, {0, 2}}}},
            0},
        CatalogueCase{
            "TrailingCommaGivesSixParts", "5|6|6|300|0,0,10,0,1,|", {{5, 6, 6, 300, {}, {}}}, 1},
        CatalogueCase{"ExampleRecord",
                      "7|4|5|120|0,0,10,0,1;4,0,0,0,1;2,0,3,0,-1;3,2,40,0,0|2,0;0,3@",
                      {{7,
                        4,
                        5,
                        120,
                        {{0, 0, 10, 0, 1}, {4, 0, 0, 0, 1}, {2, 0, 3, 0, -1}, {3, 2, 40, 0, 0}},
                        {{2, 0}, {0, 3}}}},
                      0},
        CatalogueCase{"NegativeIdDropped", "-1|6|6|300||@2|6|6|300||", {{2, 6, 6, 300, {}, {}}}, 1},
        CatalogueCase{"UnreadableIdDropped", "x|6|6|300||", {}, 1},
        CatalogueCase{"EmptyText", "", {}, 0},
        CatalogueCase{"BadNumberInEntryDropsRecord", "0|6|6|300|0,0,1o,0,1|", {}, 1},
        CatalogueCase{"BadNumberInTeleportDropsRecord", "0|6|6|300||1,a", {}, 1},
        CatalogueCase{"TeleportWithThreeNumbersDropped",
                      "0|6|6|300||1,0,0;0,2",
                      {{0, 6, 6, 300, {}, {{0, 2}}}},
                      1},
        CatalogueCase{"SpacesAndSignsAroundNumbers",
                      "0| 5 |\t+6|300| 1 , 2 ,10, 3 , -1 |",
                      {{0, 5, 6, 300, {{1, 2, 10, 3, -1}}, {}}},
                      0},
        CatalogueCase{
            "ExtraFieldsIgnored", "0|6|6|300|||whatever|more", {{0, 6, 6, 300, {}, {}}}, 0},
        CatalogueCase{"OutOfRangeNumberDropsRecord", "0|6|6|2147483648||", {}, 1},
        CatalogueCase{"RejectedRecordStillBlocksId", "3|6|6|oops||@3|6|6|300||", {}, 2}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

struct NumberCase {
    const char* text;
    bool ok;
    // Compared only when `ok` is true; the refused cases carry 0 as a filler.
    int value;
};

class NumberParse : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberParse, AcceptsOnlyDecimal32BitIntegers) {
    const NumberCase& c = GetParam();
    // A start value that no case expects, so that any write by a failed parse shows up.
    int value = 12345;
    EXPECT_EQ(LevelData::TryParseNumber(c.text, value), c.ok) << "'" << c.text << "'";
    if (c.ok) {
        EXPECT_EQ(value, c.value);
    } else {
        EXPECT_EQ(value, 12345) << "a failed parse must not write";
    }
}

// Blanks around the number and one leading sign are accepted, but nothing between sign and digits.
// Both ends of the 32-bit range are tried along with the first value beyond each. The lowest int
// is spelled as -2147483647 - 1 because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberParse,
    ::testing::Values(
        NumberCase{"0", true, 0}, NumberCase{"-7", true, -7}, NumberCase{"+7", true, 7},
        NumberCase{" \t\n42\r\n", true, 42}, NumberCase{"2147483647", true, 2147483647},
        NumberCase{"-2147483648", true, -2147483647 - 1}, NumberCase{"2147483648", false, 0},
        NumberCase{"-2147483649", false, 0}, NumberCase{"99999999999999999999", false, 0},
        NumberCase{"", false, 0}, NumberCase{"   ", false, 0}, NumberCase{"-", false, 0},
        NumberCase{"+-1", false, 0}, NumberCase{"1 2", false, 0}, NumberCase{"0x10", false, 0},
        NumberCase{"1.5", false, 0}, NumberCase{"- 1", false, 0}, NumberCase{"007", true, 7}),
    [](const ::testing::TestParamInfo<NumberCase>& info) {
        // The prefix shows in the test name whether the text should be accepted, and SpelledName
        // handles texts made of blanks and signs, which a name cannot hold.
        return (info.param.ok ? "Ok_" : "Refused_") + TestSupport::SpelledName(info.param.text);
    });

// A level made from an id alone is already usable: a 6 x 6 board, 300 seconds and empty lists.
TEST(LevelData, DefaultsAndValueString) {
    LevelData level(12);
    EXPECT_EQ(level.Id(), 12);
    EXPECT_EQ(level.MapSize(), Engine::Int2(6, 6));
    EXPECT_EQ(level.Timer(), 300);
    EXPECT_TRUE(level.ListBlockInputs().empty());
    EXPECT_TRUE(level.ListTeleportGroups().empty());
    EXPECT_EQ(level.GetLevelValueString(), "12|");
    EXPECT_EQ(LevelData(7).GetLevelValueString(), "7|");
}

TEST(LevelData, SetGeneralValueFailsOnShortArrayWithoutThrowing) {
    LevelData level(0);
    // Two fields are too few. The call reports this through its result, and the same object can
    // then be filled by a complete array.
    EXPECT_FALSE(level.SetGeneralValue({"0", "6"}));
    EXPECT_TRUE(level.SetGeneralValue({"0", "8", "7", "90", "0,0,10,1,2", ""}));
    EXPECT_EQ(level.MapSize(), Engine::Int2(8, 7));
    EXPECT_EQ(level.Timer(), 90);
    ASSERT_EQ(level.ListBlockInputs().size(), 1u);
    EXPECT_EQ(level.ListBlockInputs()[0], BlockInput(0, 0, 10, 1, 2));
}

TEST(LevelData, FailedSetLeavesRecordHalfFilled) {
    LevelData level(0);
    EXPECT_FALSE(level.SetGeneralValue({"0", "4", "5", "bad", "", ""}));
    // The size was written before the timer failed; the caller drops such a record.
    EXPECT_EQ(level.MapSize(), Engine::Int2(4, 5));
    // The timer keeps its default of 300, since a number that fails to parse writes nothing.
    EXPECT_EQ(level.Timer(), 300);
}

// The first record is kept without its three-number block entry, and the diagnostic quotes that
// entry. The second has no readable id, so it is reported under its position in the text: it is
// piece 1, counting from 0.
TEST(LevelsData, DiagnosticsNameLevelFieldAndText) {
    LevelsData data;
    data.LoadFromText("9|6|6|300|1,2,3|@oops|6|6|300||");
    ASSERT_EQ(data.Diagnostics().size(), 2u);
    EXPECT_EQ(data.Diagnostics()[0].levelId, 9);
    EXPECT_EQ(data.Diagnostics()[0].field, "blocks");
    EXPECT_EQ(data.Diagnostics()[0].text, "1,2,3");
    EXPECT_EQ(data.Diagnostics()[1].levelId, 1) << "unreadable id: the piece index";
    EXPECT_EQ(data.Diagnostics()[1].field, "id");
    EXPECT_EQ(data.Diagnostics()[1].text, "oops");
}

TEST(LevelsData, AddNewLevelAppendsDefaults) {
    LevelsData data;
    data.LoadFromText("0|5|5|100||");
    // The new level goes to the end of the list with default values and takes nothing from the
    // level before it.
    data.AddNewLevel(3);
    ASSERT_EQ(data.ListLevelData().size(), 2u);
    EXPECT_EQ(data.ListLevelData()[1].Id(), 3);
    EXPECT_EQ(data.ListLevelData()[1].MapSize(), Engine::Int2(6, 6));
    EXPECT_EQ(data.ListLevelData()[1].Timer(), 300);
}

// The second load starts from an empty list: ids 0 and 1 disappear and only id 2 is left.
TEST(LevelsData, ReloadReplacesEarlierLevels) {
    LevelsData data;
    data.LoadFromText("0|5|5|100||@1|5|5|100||");
    data.LoadFromText("2|6|6|300||");
    ASSERT_EQ(data.ListLevelData().size(), 1u);
    EXPECT_EQ(data.ListLevelData()[0].Id(), 2);
}

TEST(LevelsData, MembersAsDocumented) {
    LevelsData data;
    EXPECT_EQ(data.filename, "lumora_levels");
    EXPECT_EQ(data.fileSuffix, ".txt");
    EXPECT_EQ(LevelsData::levelStringLengthMin, 5);
    EXPECT_EQ(DataUtils::LevelDifficultName[2], "Super Hard");
}

// Points the asset lookup at a temporary folder for the length of one test. The roots are shared
// by the whole program, so the earlier ones are saved and put back.
class LevelsDataResource : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoots = Engine::Assets::Roots();
        Engine::Assets::SetRoots({folder});
    }
    // Runs before the members are destroyed, so the roots no longer name the temporary folder by
    // the time `folder` goes away.
    void TearDown() override { Engine::Assets::SetRoots(savedRoots); }
    TestSupport::TempFolder folder{"lumora-levels-data"};
    std::vector<std::filesystem::path> savedRoots;
};

TEST_F(LevelsDataResource, LoadDataReadsTheTextResource) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadData reads it. The line break between the records and the last "@" must not add a
    // level.
    std::ofstream(folder / "lumora_levels.txt") << "0|6|6|300||@\n1|5|5|60|0,0,10,0,1|@";
    LevelsData data;
    data.InitFile();
    data.LoadData();
    ASSERT_EQ(data.ListLevelData().size(), 2u);
    EXPECT_EQ(data.ListLevelData()[1].MapSize(), Engine::Int2(5, 5));
    EXPECT_NE(data.pathLevel.find("Resources/lumora_levels.txt"), std::string::npos);
}

TEST_F(LevelsDataResource, MissingOrEmptyResourceGivesAnEmptyCatalogue) {
    LevelsData data;
    // Fills the list first, so the test shows that a load without a resource clears the old levels
    // instead of keeping them.
    data.LoadFromText("0|6|6|300||");
    data.LoadData();
    EXPECT_TRUE(data.ListLevelData().empty());
    // Creates the file with no content, which must give the same result as no file at all.
    std::ofstream(folder / "lumora_levels.txt") << "";
    data.LoadData();
    EXPECT_TRUE(data.ListLevelData().empty());
}

// Values past what any real level needs (and the screen can show) leave the level out, with one
// warning naming the level and the field; the level after it still loads.
struct LimitCase {
    const char* name;
    std::string record;  // level 3
    const char* field;   // named by the warning; null when the level is kept
    // With a count, the record is a 6 x 6 level of that many copies of one entry. Built when
    // the case runs: the cases are made at every start of the test program, once per test.
    std::size_t entries = 0;
};

// Each case puts one record for level 3 in front of a plain level 4 and expects level 3 either
// kept or refused under a named field.
class CatalogueLimits : public ::testing::TestWithParam<LimitCase> {};

std::string Repeat(const std::string& item, std::size_t times) {
    std::string text;
    // Reserves the full length once; the largest case joins a million items of 11 characters.
    text.reserve(item.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += item;
    return text;
}

TEST_P(CatalogueLimits, LeaveTheLevelOutWithOneWarning) {
    const LimitCase& c = GetParam();
    TestSupport::LogCapture logged;
    LevelsData data;
    const std::string record =
        c.entries == 0 ? c.record : "3|6|6|300|" + Repeat(c.record, c.entries) + "|";
    data.LoadFromText(record + "@4|6|6|300||@");
    const auto& levels = data.ListLevelData();
    ASSERT_FALSE(levels.empty());
    // Holds for kept and refused cases alike: whatever happens to level 3, the record after it is
    // still read.
    EXPECT_EQ(levels.back().Id(), 4);
    if (c.field == nullptr) {
        EXPECT_EQ(levels.size(), 2u);
        EXPECT_TRUE(logged.Warnings().empty());
        return;
    }
    EXPECT_EQ(levels.size(), 1u);
    ASSERT_EQ(logged.Warnings().size(), 1u);
    const std::string warning = logged.Warnings()[0];
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // warning begins with the level and the field.
    EXPECT_EQ(warning.rfind(std::string("level 3: ") + c.field, 0), 0u) << warning;
    // The warning must stay short even when the refused record is millions of characters long, so
    // it cannot quote the record in full.
    EXPECT_LT(warning.size(), 200u);
    ASSERT_EQ(data.Diagnostics().size(), 1u);
    EXPECT_EQ(data.Diagnostics()[0].levelId, 3);
    EXPECT_EQ(data.Diagnostics()[0].field, c.field);
}

// Cases sit on both sides of a limit: 16 and 17 for the width, 3600 and 3601 for the timer. Blocks
// may number columns * rows and teleports columns + rows, so a 2 x 2 board takes four of each and
// refuses a fifth. In WidthTwoThousand both sides are too large, yet only the width is reported.
// The million entries are refused as a whole record, the 90000 for their number of blocks.
INSTANTIATE_TEST_SUITE_P(
    Limits, CatalogueLimits,
    ::testing::Values(
        LimitCase{"LargestBoard", "3|16|16|300|15,15,10,0,1||", nullptr},
        LimitCase{"WidthPastSixteen", "3|17|6|300||", "width"},
        LimitCase{"WidthTwoThousand", "3|2000|2000|300|0,0,10,0,1||", "width"},
        LimitCase{"HeightHundredThousand", "3|6|100000|300||", "height"},
        LimitCase{"WidthZero", "3|0|6|300||", "width"},
        LimitCase{"HeightNegative", "3|6|-1|300||", "height"},
        LimitCase{"SideOfTheLargestInt", "3|2147483647|6|300||", "width"},
        LimitCase{"TimerOfOneSecond", "3|6|6|1||", nullptr},
        LimitCase{"TimerOfAnHour", "3|6|6|3600||", nullptr},
        LimitCase{"TimerZero", "3|6|6|0||", "timer"},
        LimitCase{"TimerPastAnHour", "3|6|6|3601||", "timer"},
        LimitCase{"AsManyEntriesAsCells", "3|2|2|300|0,0,10,0,1;0,1,0,0,1;1,0,3,0,-1;1,1,40,0,0||",
                  nullptr},
        LimitCase{"MoreEntriesThanCells",
                  "3|2|2|300|0,0,10,0,1;0,1,0,0,1;1,0,3,0,-1;1,1,40,0,0;0,0,40,0,0||", "blocks"},
        LimitCase{"AsManyTeleportsAsRowsAndColumns", "3|2|2|300||1,0;2,0;0,1;0,2", nullptr},
        LimitCase{"MoreTeleportsThanRowsAndColumns", "3|2|2|300||1,0;2,0;0,1;0,2;1,0", "teleports"},
        LimitCase{"AMillionEntries", "0,0,10,0,1;", "record", 1000000},
        LimitCase{"ManyEntriesInOneMegabyte", "0,0,10,0,1;", "blocks", 90000}),
    [](const ::testing::TestParamInfo<LimitCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// 2147483647 is a readable int and gets past the number parser, so it is the separate limit on ids
// that refuses it. 99999999 is still accepted.
TEST(LevelsData, IdsPastTheLastLevelAreLeftOut) {
    TestSupport::LogCapture logged;
    LevelsData data;
    data.LoadFromText("2147483647|6|6|300||@99999999|6|6|300||");
    ASSERT_EQ(data.ListLevelData().size(), 1u);
    EXPECT_EQ(data.ListLevelData()[0].Id(), 99999999);
    ASSERT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings()[0].find("level 2147483647: id"), std::string::npos);
}

TEST(LevelsData, AMillionLevelsKeepTheFirstTenThousandWithOneWarning) {
    std::string text;
    // The ids run from 0 without gaps, so each record is valid by itself and only the number of
    // levels can be the reason for leaving one out.
    for (int id = 0; id < 1000000; ++id) text += std::to_string(id) + "|6|6|300||@";
    TestSupport::LogCapture logged;
    LevelsData data;
    data.LoadFromText(text);
    ASSERT_EQ(data.ListLevelData().size(), LevelsData::MaxLevels);
    EXPECT_EQ(data.ListLevelData().back().Id(), 9999);
    // The records past the limit share one warning that counts them, 1,000,000 - 10,000 = 990,000,
    // so the log does not fill with a line for each.
    ASSERT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings()[0].find("990000 records after level 9999"), std::string::npos)
        << logged.Warnings()[0];
}

}  // namespace
