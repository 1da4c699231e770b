#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lumora-levels/CatalogueChecker.h"
#include "lumora-levels/PackFile.h"

namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST(PackFile, ReadsPacksAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto packs = PackFile::ParsePacks("# packs\n\n0|9|First light\r\n10|19|Two colours\n", error);
    ASSERT_TRUE(packs.has_value()) << error;
    ASSERT_EQ(packs->size(), 2u);
    EXPECT_EQ((*packs)[0].first, 0);
    EXPECT_EQ((*packs)[0].last, 9);
    EXPECT_EQ((*packs)[0].name, "First light");
    EXPECT_EQ((*packs)[1].name, "Two colours");
}

TEST(PackFile, MalformedLinesAreErrors) {
    const char* bad[] = {"0|9", "a|9|Name", "5|4|Backwards", "0|9|", "-1|9|Negative"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(PackFile::ParsePacks(std::string(line) + "\n", error).has_value()) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << line;
    }
    std::string error;
    const char* badRatings[] = {"0|3", "0|3|x", "0|-1|2.5", "0|3|2.5|1", "x|3|2.5"};
    for (const char* line : badRatings) {
        EXPECT_FALSE(PackFile::ParseRatings(std::string(line) + "\n", error).has_value()) << line;
    }
    auto ratings = PackFile::ParseRatings("# id|fewest|measure\n7|5|12.25\n", error);
    ASSERT_TRUE(ratings.has_value());
    EXPECT_EQ((*ratings)[0].id, 7);
    EXPECT_EQ((*ratings)[0].fewest, 5);
    EXPECT_DOUBLE_EQ((*ratings)[0].measure, 12.25);
}

TEST(PackFile, InversionsCountPairsOutOfOrder) {
    struct Case {
        std::vector<double> values;
        int inversions;
    };
    const Case cases[] = {{{}, 0},        {{1, 2, 3}, 0}, {{2, 1, 3}, 1},
                          {{3, 1, 2}, 2}, {{3, 2, 1}, 3}, {{1, 1, 1}, 0}};
    for (const Case& c : cases) EXPECT_EQ(PackFile::Inversions(c.values), c.inversions);
}

TEST(PackFile, OrderRules) {
    const std::vector<double> m{1, 2, 3, 4, 5, 6};
    using Packs = std::vector<PackFile::Pack>;
    struct Case {
        Packs packs;
        std::vector<double> measures;
        const char* problem;  // nullptr: none
    };
    const Case cases[] = {
        {{{0, 2, "A"}, {3, 5, "B"}}, m, nullptr},
        // One pair out of order inside a pack is allowed, two are not.
        {{{0, 2, "A"}, {3, 5, "B"}}, {2, 1, 3, 4, 5, 6}, nullptr},
        {{{0, 2, "A"}, {3, 5, "B"}}, {1, 3, 2, 6, 4, 5}, "out of the measure's order"},
        // The second pack is easier on average.
        {{{0, 2, "A"}, {3, 5, "B"}}, {4, 5, 6, 1, 2, 3}, "is not above the previous pack"},
        {{{0, 2, "A"}, {4, 5, "B"}}, m, "starts at level 4, not 3"},
        {{{0, 2, "A"}}, m, "cover levels 0..2 but the catalogue holds 6"},
        {{{0, 2, "A"}, {3, 7, "B"}}, m, "ends past the last level"},
        // Level 0 is a lesson: out of order it breaks nothing (three pairs if it counted); the
        // other levels of its pack still keep the rule.
        {{{0, 3, "A"}, {4, 5, "B"}}, {9, 1, 2, 3, 10, 11}, nullptr},
        {{{0, 3, "A"}, {4, 5, "B"}}, {9, 3, 2, 1, 10, 11}, "out of the measure's order"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems = PackFile::OrderProblems(c.packs, c.measures, {0});
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            EXPECT_TRUE(Mentions(problems, c.problem)) << c.problem;
        }
    }
}

// Four levels that need 1, 2, 3 and 1 taps: their measures rise with the first three.
std::string FourLevels() {
    return "0|6|6|300|0,0,10,3,0;3,0,0,0,0||@\n"   // source left: one turn up
           "1|6|6|300|0,0,10,2,0;3,0,0,0,0||@\n"   // down: two turns
           "2|6|6|300|0,0,10,1,0;3,0,0,0,0||@\n"   // right: three turns
           "3|6|6|300|0,0,10,3,0;3,0,0,0,0||@\n";  // one turn again
}

TEST(CatalogueChecker, RejectsAPackOrderThatBreaksTheRule) {
    CatalogueChecker::Options options;
    options.packsText = "0|2|First\n3|3|Second\n";
    CatalogueChecker::Report r = CatalogueChecker::Check(FourLevels(), options);
    ASSERT_EQ(r.levels.size(), 4u);
    ASSERT_LT(r.levels[0].measure, r.levels[2].measure);
    EXPECT_TRUE(Mentions(r.problems, "pack 2 (Second): mean measure")) << r.problems.size();
    // The same levels cut so that each pack is harder than the one before pass, the one pair out
    // of order inside the second pack (3 taps, then 1) included.
    options.packsText = "0|1|One\n2|3|Two\n";
    r = CatalogueChecker::Check(FourLevels(), options);
    EXPECT_FALSE(Mentions(r.problems, "pack")) << (r.problems.empty() ? "" : r.problems[0]);
}

TEST(CatalogueChecker, VerifiesEveryRating) {
    CatalogueChecker::Options options;
    const CatalogueChecker::Report plain = CatalogueChecker::Check(FourLevels(), options);
    char line[64];
    std::string ratings;
    for (const CatalogueChecker::LevelReport& level : plain.levels) {
        std::snprintf(line, sizeof line, "%d|%d|%.2f\n", level.id, level.fewestTaps, level.measure);
        ratings += line;
    }
    options.ratingsText = ratings;
    // Right ratings add no problem to those the small catalogue has anyway (too few levels) but
    // one: with so few levels every one is a level replays draw from, and a replay shows the
    // level's fewest taps, which the mirror of a turn to the left does not keep.
    const CatalogueChecker::Report rated = CatalogueChecker::Check(FourLevels(), options);
    EXPECT_EQ(rated.problems, plain.problems);
    for (size_t i = 0; i < rated.levels.size(); ++i) {
        for (const std::string& p : rated.levels[i].problems) {
            const auto& before = plain.levels[i].problems;
            if (std::find(before.begin(), before.end(), p) == before.end()) {
                EXPECT_TRUE(Mentions({p}, "a replay shows the level's")) << p;
            }
        }
    }
    EXPECT_TRUE(Mentions(rated.levels[0].problems, "mirror h needs 3 taps"));
    EXPECT_FALSE(Mentions(plain.levels[0].problems, "mirror h needs"));
    // A wrong fewest count, a wrong measure, a level left out, a malformed file.
    struct Case {
        std::string ratings;
        const char* problem;
    };
    const std::string rest = ratings.substr(ratings.find('\n') + 1);
    const Case cases[] = {
        {"0|2|" + ratings.substr(4, ratings.find('\n') - 4) + "\n" + rest, "the solver proves 1"},
        {"0|1|99.00\n" + rest, "rated measure 99.00"},
        {rest, "no line in the ratings file"},
        {"0|1\n", "not ID|FEWEST|MEASURE"},
    };
    for (const Case& c : cases) {
        options.ratingsText = c.ratings;
        CatalogueChecker::Report r = CatalogueChecker::Check(FourLevels(), options);
        std::vector<std::string> all = r.problems;
        for (const auto& level : r.levels)
            all.insert(all.end(), level.problems.begin(), level.problems.end());
        EXPECT_TRUE(Mentions(all, c.problem)) << c.problem;
    }
}

}  // namespace
