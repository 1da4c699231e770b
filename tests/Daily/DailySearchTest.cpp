/*
 * Checks that a search for a day's board taken in steps ends on the same day that
 * DailyPuzzle::ForDate finds in one go. That whole search is the yardstick: its attempts give the
 * number of boards the stepped search must draw. Step returns true once the search is decided, and
 * Result holds the day from then on.
 */
#include "Daily/DailySearch.h"

#include <gtest/gtest.h>

#include "Daily/DailyDate.h"
#include "Daily/DailyPuzzle.h"

namespace {

using Tolvar::Daily::DailyDate;
using Tolvar::Daily::DailyPuzzle;
using Tolvar::Daily::DailySearch;

// A board a frame gives the very day the whole search gives, after as many boards as it drew.
TEST(DailySearch, StepByStepGivesTheSameDay) {
    for (int offset : {0, 1, 500, 2000}) {
        const DailyDate date = DailyDate::First().Plus(offset);
        const DailyPuzzle::Day whole = DailyPuzzle::ForDate(date);
        DailySearch search(date);
        int steps = 0;
        while (!search.Step(1)) ++steps;
        // The loop leaves out the call that returned true: a find on board 4 ends it with steps at
        // 3.
        ++steps;
        EXPECT_TRUE(search.Done());
        EXPECT_EQ(steps, whole.attempts) << date.Text();
        EXPECT_EQ(search.Result().line, whole.line) << date.Text();
        EXPECT_EQ(search.Result().hash, whole.hash);
        EXPECT_EQ(search.Result().fewest, whole.fewest);
        // Once decided, further steps change nothing.
        EXPECT_TRUE(search.Step(5));
        EXPECT_EQ(search.Result().attempts, whole.attempts);
        EXPECT_EQ(search.Result().line, whole.line);
    }
}

TEST(DailySearch, StepsOfSeveralBoardsStopAtTheFound) {
    const DailyDate date = *DailyDate::FromText("2027-06-01");
    const DailyPuzzle::Day whole = DailyPuzzle::ForDate(date);
    ASSERT_GT(whole.attempts, 3);
    DailySearch search(date);
    // One board short of the find, the search is still open and Result has no line yet.
    EXPECT_FALSE(search.Step(whole.attempts - 1));
    EXPECT_FALSE(search.Done());
    EXPECT_TRUE(search.Result().line.empty());
    EXPECT_TRUE(search.Step(1000));
    EXPECT_EQ(search.Result().attempts, whole.attempts);
    EXPECT_EQ(search.Result().line, whole.line);
}

TEST(DailySearch, AnUnknownVersionIsDecidedAtOnce) {
    DailySearch search(DailyDate::First(), 7);
    EXPECT_TRUE(search.Done());
    EXPECT_TRUE(search.Step(1));
    EXPECT_EQ(search.Result().attempts, 0);
    EXPECT_TRUE(search.Result().line.empty());
}

}  // namespace
