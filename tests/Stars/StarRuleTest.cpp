/*
 * Checks the stars given for a win at the edges where the count changes. Each case goes through
 * one parameterised test that hands its values to the rule and compares the result, so a new edge
 * needs just a new row.
 */
#include "Stars/StarRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tolvar::Stars {
namespace {

struct Case {
    const char* name;
    int taps;
    std::optional<int> fewest;
    bool hint;
    bool revive;
    int stars;
};

class StarRuleCases : public ::testing::TestWithParam<Case> {};

TEST_P(StarRuleCases, StarsOfAWin) {
    const Case& c = GetParam();
    // The braces fill the rule's input by position; hint and revive are both bools, so swapping
    // them would still compile.
    EXPECT_EQ(StarRule::StarsFor({c.taps, c.fewest, c.hint, c.revive}), c.stars);
}

// With a fewest of 5, 5 taps earn three stars, 6 and 7 two, 8 one. A hint or revive caps the
// result at two instead of taking a star away: 7 taps with a hint still earn two.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StarRuleCases,
    ::testing::Values(
        Case{"Fewest", 5, 5, false, false, 3}, Case{"FewestPlusOne", 6, 5, false, false, 2},
        Case{"FewestPlusTwo", 7, 5, false, false, 2},
        Case{"FewestPlusThree", 8, 5, false, false, 1}, Case{"FarOver", 40, 5, false, false, 1},
        Case{"FewestWithAHint", 5, 5, true, false, 2},
        Case{"FewestWithARevive", 5, 5, false, true, 2},
        Case{"FewestWithBoth", 5, 5, true, true, 2},
        Case{"FewestPlusTwoWithAHint", 7, 5, true, false, 2},
        Case{"FewestPlusThreeWithARevive", 8, 5, false, true, 1},
        // A stale rating above what the player did is still the best play.
        Case{"UnderTheRating", 4, 5, false, false, 3}, Case{"OneTapLevel", 1, 1, false, false, 3},
        Case{"OneTapLevelPlusThree", 4, 1, false, false, 1},
        // No rating: the win's star alone, however short the win.
        Case{"NoRating", 1, std::nullopt, false, false, 1},
        Case{"NoRatingLong", 30, std::nullopt, false, false, 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tolvar::Stars
