// The two files the stars read beside the catalogue: the fewest taps of each level and the
// packs' names, each read from its text with the damaged cases a file can bring.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Stars/LevelRatings.h"
#include "Stars/PackCatalogue.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Stars {
namespace {

using Pack = PackCatalogue::Pack;

TEST(LevelRatingsTest, ReadsEveryWellFormedLineAndSkipsTheRest) {
    // Each refused line breaks one rule, so a rule that stops being checked shows up as one id too
    // many. The good lines also cover what must be let through: spaces around fields, a carriage
    // return, a negative measure and an exponent.
    const LevelRatings ratings = LevelRatings::Parse(
        "# id|fewest|measure\n"
        "\n"
        "0|3|2.5\n"
        "  1 | 2 | 1\r\n"
        "2|12|-0.75\n"
        "9|4|1.25e-2\n"
        "10|4|3.\n"  // a point with no fraction
        "11|4|1e\n"  // an exponent with no digits
        "12|4|.\n"
        "3|4\n"            // a field short
        "4|x|1.0\n"        // taps not a number
        "5|0|1.0\n"        // no win takes no tap
        "6|-2|1.0\n"       // negative
        "7|5|fast\n"       // measure not a number
        "2|9|1.0\n"        // a second rating of level 2
        "8|6|1.0|extra\n"  // a field too many
        "99999999999|3|1.0\n");
    EXPECT_EQ(ratings.FewestTaps(0), 3);
    EXPECT_EQ(ratings.FewestTaps(1), 2);
    EXPECT_EQ(ratings.FewestTaps(2), 12);  // the first rating holds
    EXPECT_EQ(ratings.FewestTaps(9), 4);
    // Level 13 has no line at all; the others have one that was refused. Both must look the same
    // to the caller: no rating, not zero taps.
    for (int id : {3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) {
        EXPECT_EQ(ratings.FewestTaps(id), std::nullopt) << id;
    }
    EXPECT_EQ(ratings.Count(), 4);
    // The comment and the blank line are not counted as skipped. The seventeen lines with fields
    // split into 4 kept and 11 refused, where the second rating of level 2 and the id too large
    // for an int count as refused.
    EXPECT_EQ(ratings.SkippedLines(), 11);
}

// Reads from the source tree, so the tests check the files as they are kept there. A file that
// won't open gives nothing, while an empty one gives an empty string; callers assert on the result
// before they dereference it.
std::optional<std::string> AssetText(const std::string& name) {
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    // The empty braces make a default stream iterator, which marks the end of the stream.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LevelRatingsTest, TheShippedFileRatesEveryCatalogueLevel) {
    const std::optional<std::string> text = AssetText(LevelRatings::AssetName);
    const std::optional<std::string> catalogueText = AssetText("lumora_levels.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(catalogueText.has_value());
    ::LevelsData catalogue;
    catalogue.LoadFromText(*catalogueText);
    // Without this an empty catalogue would pass, as the loop below would check nothing.
    ASSERT_FALSE(catalogue.ListLevelData().empty());
    const LevelRatings ratings = LevelRatings::Parse(*text);
    EXPECT_EQ(ratings.SkippedLines(), 0);
    for (const ::LevelData& level : catalogue.ListLevelData()) {
        ASSERT_TRUE(ratings.FewestTaps(level.Id()).has_value()) << level.Id();
        EXPECT_GE(*ratings.FewestTaps(level.Id()), 1) << level.Id();
    }
    // With every level found above, an equal count means that no rating is left over for an id
    // outside the catalogue, as long as the catalogue's ids are distinct.
    EXPECT_EQ(ratings.Count(), static_cast<int>(catalogue.ListLevelData().size()));
}

std::vector<std::string> Names(const PackCatalogue& packs) {
    std::vector<std::string> names;
    for (const Pack& pack : packs.Packs()) names.push_back(pack.name);
    return names;
}

TEST(PackCatalogueTest, TheShippedFileNamesPacksForTheWholeCatalogue) {
    const std::optional<std::string> text = AssetText(PackCatalogue::AssetName);
    const std::optional<std::string> catalogueText = AssetText("lumora_levels.txt");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(catalogueText.has_value());
    ::LevelsData catalogue;
    catalogue.LoadFromText(*catalogueText);
    const int levels = static_cast<int>(catalogue.ListLevelData().size());
    const PackCatalogue packs = PackCatalogue::FromText(*text, levels);
    // Must be checked before the coverage, because the fallback packs also cover every level and
    // would hide a broken file.
    EXPECT_FALSE(packs.IsFallback()) << packs.Problem();
    ASSERT_FALSE(packs.Packs().empty());
    // The last pack may reach past the final level id, which is one less than the count, but may
    // not stop short of it.
    EXPECT_GE(packs.Packs().back().last, levels - 1);
}

TEST(PackCatalogueTest, AWellFormedFileNamesItsPacks) {
    // The index comes from the order of the packs, not from the line number: the comment and the
    // blank line use up none. Spaces around "Mirrors" are trimmed.
    const PackCatalogue packs = PackCatalogue::FromText(
        "# first|last|name\n0|9|First light\n\n10|19| Mirrors \n20|24|Short one\n", 25);
    ASSERT_FALSE(packs.IsFallback()) << packs.Problem();
    EXPECT_EQ(packs.Packs(),
              (std::vector<Pack>{
                  {0, 0, 9, "First light"}, {1, 10, 19, "Mirrors"}, {2, 20, 24, "Short one"}}));
    EXPECT_EQ(packs.PackOf(0).name, "First light");
    EXPECT_EQ(packs.PackOf(15), (Pack{1, 10, 19, "Mirrors"}));
    EXPECT_EQ(packs.PackOf(24).index, 2);
    // Past the last pack (the list's entries beyond the catalogue), packs of ten go on.
    EXPECT_EQ(packs.PackOf(25), (Pack{3, 25, 34, "Pack 4"}));
    // Counted on from the last pack's end at 24: 25 to 34 is index 3, so 40 falls in 35 to 44,
    // index 4, and the name shows the index plus one.
    EXPECT_EQ(packs.PackOf(40), (Pack{4, 35, 44, "Pack 5"}));
}

TEST(PackCatalogueTest, PacksThatCoverMoreThanTheCatalogueAreKept) {
    // Twelve levels end at id 11, inside the second pack; the surplus up to 19 is no fault.
    const PackCatalogue packs = PackCatalogue::FromText("0|9|A\n10|19|B\n", 12);
    EXPECT_FALSE(packs.IsFallback()) << packs.Problem();
    EXPECT_EQ(Names(packs), (std::vector<std::string>{"A", "B"}));
}

// One damaged file and the reason expected for it; no text stands for a file that is missing,
// which is reported differently from one that is empty.
struct BadFile {
    const char* name;
    std::optional<std::string> text;
    const char* problem;  // a fragment of the reason given
};

class PackFallback : public ::testing::TestWithParam<BadFile> {};

TEST_P(PackFallback, GivesPacksOfTenNamedByNumber) {
    const BadFile& c = GetParam();
    // The optional is rebuilt by hand to hold a view of the text. The view points into the test's
    // parameter, which outlives this call.
    const PackCatalogue packs = PackCatalogue::FromText(
        c.text ? std::optional<std::string_view>(*c.text) : std::nullopt, 25);
    EXPECT_TRUE(packs.IsFallback());
    // Matching a fragment proves that the file was refused for the intended fault, not for some
    // other one, while leaving the full wording free to change.
    EXPECT_NE(packs.Problem().find(c.problem), std::string::npos) << packs.Problem();
    // Fallback packs are always full: 25 levels need three, and the third runs to 29 though the
    // catalogue ends at 24.
    EXPECT_EQ(
        packs.Packs(),
        (std::vector<Pack>{{0, 0, 9, "Pack 1"}, {1, 10, 19, "Pack 2"}, {2, 20, 29, "Pack 3"}}));
}

// Packs must start at 0 and follow on without gap or overlap: after 0 to 9 the next must start at
// 10, so both 11 and 9 are refused. The sizes sit one past their limits, 41 letters for a name of
// at most 40. The overlong text is all "#", so if its size went unchecked it would be a mere
// comment and give another reason.
INSTANTIATE_TEST_SUITE_P(
    Files, PackFallback,
    ::testing::Values(
        BadFile{"Missing", std::nullopt, "missing"},
        BadFile{"Empty", std::string("# nothing but a comment\n"), "names no pack"},
        BadFile{"TooFewPacks", std::string("0|9|A\n10|19|B\n"), "cover levels 0 to 19 of 25"},
        BadFile{"NotStartingAtZero", std::string("1|9|A\n10|29|B\n"), "starts at level 1"},
        BadFile{"Gap", std::string("0|9|A\n11|29|B\n"), "pack 2 starts at level 11"},
        BadFile{"Overlap", std::string("0|9|A\n9|29|B\n"), "pack 2 starts at level 9"},
        BadFile{"Backwards", std::string("0|9|A\n10|5|B\n"), "ends before it starts"},
        BadFile{"NoName", std::string("0|9|A\n10|29|\n"), "no name"},
        BadFile{"LongName", "0|29|" + std::string(41, 'n') + "\n", "longer than 40"},
        BadFile{"TwoFields", std::string("0|29\n"), "not FIRST|LAST|Name"},
        BadFile{"FourFields", std::string("0|29|A|B\n"), "not FIRST|LAST|Name"},
        BadFile{"NotANumber", std::string("0|ten|A\n"), "not a number"},
        BadFile{"Negative", std::string("-1|29|A\n"), "not a number"},
        BadFile{"Binary", std::string("\x01\x02\xff|\x7f|\n", 7), "not a number"},
        BadFile{"TooLong", std::string(PackCatalogue::MaxTextSize + 1, '#'), "too long"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The next pack would have to start one past the largest int, which can't be represented. Reading
// therefore stops at this pack, and the line after it is ignored instead of being refused as an
// overlap.
TEST(PackCatalogueTest, AnIdAtTheTopOfTheRangeEndsThePacks) {
    const PackCatalogue packs = PackCatalogue::FromText("0|2147483647|All\n5|9|Never\n", 25);
    ASSERT_FALSE(packs.IsFallback()) << packs.Problem();
    EXPECT_EQ(Names(packs), (std::vector<std::string>{"All"}));
    EXPECT_EQ(packs.PackOf(2147483647).name, "All");
}

}  // namespace
}  // namespace Tolvar::Stars
