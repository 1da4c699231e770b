/*
 * Tests the generator that turns a date and a generator version into a daily level, held as one
 * catalogue line with its fewest taps and its hash. Repeated calls, a reseeded shared generator
 * and dates beyond the range show that the date and the version settle the result. Sampled days
 * then go from their line through the parser into a BeamModel, which the solver, the replay and
 * the difficulty measure read in turn. The tests share no state but the engine's random generator,
 * whose values they do not depend on.
 */
#include "Daily/DailyPuzzle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Daily/DailyBand.h"
#include "Engine/Random.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/DifficultyMeasure.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

using Tolvar::Daily::DailyBand;
using Tolvar::Daily::DailyDate;
using Tolvar::Daily::DailyPuzzle;

// The level a catalogue line holds, read by the game's own parser.
LevelLayout Parse(const std::string& line) {
    // The checks are EXPECTs because gtest's ASSERT cannot be used in a function that returns a
    // value. The empty layout returned on failure keeps the index below off an empty list.
    LevelsData data;
    data.LoadFromText(line);
    EXPECT_EQ(data.ListLevelData().size(), 1u) << line;
    EXPECT_TRUE(data.Diagnostics().empty()) << line;
    if (data.ListLevelData().empty()) return LevelLayout{};
    return LevelLayout::FromLevel(data.ListLevelData()[0]);
}

TEST(DailyPuzzle, ADateAlwaysGivesTheSameLevel) {
    const DailyDate date = *DailyDate::FromText("2027-03-14");
    const DailyPuzzle::Day first = DailyPuzzle::ForDate(date);
    const DailyPuzzle::Day again = DailyPuzzle::ForDate(date);
    EXPECT_EQ(first.date, date);
    EXPECT_EQ(first.version, DailyPuzzle::GeneratorVersion);
    EXPECT_FALSE(first.line.empty());
    EXPECT_EQ(again.line, first.line);
    EXPECT_EQ(again.fewest, first.fewest);
    EXPECT_EQ(again.hash, first.hash);
}

// The game's shared generator (colours and mirrors of replays) has no say in a daily.
TEST(DailyPuzzle, TheGamesSharedRandomnessHasNoSay) {
    const DailyDate date = *DailyDate::FromText("2028-02-29");
    Engine::Random::Seed(1);
    const std::string first = DailyPuzzle::ForDate(date).line;
    Engine::Random::Seed(987654321);
    (void)Engine::Random::Range(0, 100);
    EXPECT_EQ(DailyPuzzle::ForDate(date).line, first);
    Engine::Random::SeedRandomly();
    EXPECT_EQ(DailyPuzzle::ForDate(date).line, first);
}

TEST(DailyPuzzle, NeighbouringDaysHaveLevelsOfTheirOwn) {
    std::set<std::string> lines;
    // The set drops duplicates, so 40 lines remain only if no two of these 40 consecutive days
    // share a level.
    for (int i = 0; i < 40; ++i)
        lines.insert(DailyPuzzle::ForDate(DailyDate::First().Plus(i)).line);
    EXPECT_EQ(lines.size(), 40u);
}

// Every day checked from its line alone, as a player's device would read it: the game parses
// it, the solver proves the win again with its full budget, and the board is in the band.
TEST(DailyPuzzle, EachDayIsAProvenLevelInsideTheBand) {
    for (int i = 0; i < 60; ++i) {
        // Steps of 61 days spread the 60 samples over almost ten years: the last one is 59 * 61 =
        // 3599 days after the first daily.
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(DailyDate::First().Plus(i * 61));
        SCOPED_TRACE(day.date.Text() + " " + day.line);
        const LevelLayout layout = Parse(day.line);
        // Writing the parsed layout back must give the same text, so the parser has lost or
        // changed nothing of the line.
        EXPECT_EQ(layout.ToRecord(), day.line);
        EXPECT_EQ(layout.id, 0);
        const BeamModel model(layout);
        // This and the solver's status are ASSERTs, since the taps and ratings read below mean
        // nothing for a model with issues or no solution.
        ASSERT_TRUE(model.BuildIssues().empty());
        const LevelSolver::Result solved = LevelSolver::Solve(model);
        ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
        EXPECT_FALSE(solved.brokenAtStart.Any());
        EXPECT_EQ(static_cast<int>(solved.taps.size()), day.fewest);
        EXPECT_GE(day.fewest, 6);
        EXPECT_LE(day.fewest, 10);
        // Replaying the solver's taps gathers the events as bits in one number, so a mechanic
        // counts as used when its bit is set.
        const uint32_t events = LevelSolver::Play(model, solved.taps).events;
        for (uint32_t mechanic : {BeamModel::EventSplit, BeamModel::EventTeleport,
                                  BeamModel::EventFilterPass, BeamModel::EventBarrierStop}) {
            EXPECT_NE(events & mechanic, 0u) << "mechanic " << mechanic;
        }
        const DifficultyMeasure::Rating rating = DifficultyMeasure::Rate(model, solved);
        EXPECT_GE(rating.features.colours, 2);
        EXPECT_GE(rating.measure, 17.39);
        EXPECT_LE(rating.measure, 41.01);
        EXPECT_EQ(day.hash, DailyPuzzle::HashOf(day.line));
        // A minute and 15 s a tap, rounded up to whole tens of seconds.
        EXPECT_EQ(layout.timer % 10, 0);
        // With 7 fewest taps the sum is 60 + 105 = 165, and these bounds allow 165 to 174, where
        // 170 is the one multiple of ten.
        EXPECT_GE(layout.timer, 60 + 15 * day.fewest);
        EXPECT_LT(layout.timer, 70 + 15 * day.fewest);
    }
}

TEST(DailyPuzzle, DatesOutsideTheRangeGiveTheNearestDay) {
    struct Case {
        DailyDate asked;
        DailyDate used;
    };
    const Case cases[] = {
        {DailyDate::First().Plus(-1), DailyDate::First()},
        {DailyDate::FromUnixSeconds(0), DailyDate::First()},
        {DailyDate::Last().Plus(1), DailyDate::Last()},
        {DailyDate::Last().Plus(1000000), DailyDate::Last()},
    };
    for (const Case& c : cases) {
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(c.asked);
        EXPECT_EQ(day.date, c.used) << c.asked.Text();
        // The line is compared as well as the date, so the clamped date must also be the one the
        // level is generated from.
        EXPECT_EQ(day.line, DailyPuzzle::ForDate(c.used).line) << c.asked.Text();
        EXPECT_FALSE(day.line.empty());
    }
}

TEST(DailyPuzzle, AnUnknownVersionGivesNoLevel) {
    for (int version : {0, 2, -1}) {
        // An unknown version is no error: the Day comes back with the version asked for, but with
        // an empty line and hash and no taps.
        const DailyPuzzle::Day day = DailyPuzzle::ForDate(DailyDate::First(), version);
        EXPECT_FALSE(DailyPuzzle::Knows(version));
        EXPECT_EQ(day.version, version);
        EXPECT_TRUE(day.line.empty());
        EXPECT_TRUE(day.hash.empty());
        EXPECT_EQ(day.fewest, 0);
    }
    EXPECT_TRUE(DailyPuzzle::Knows(DailyPuzzle::GeneratorVersion));
}

TEST(DailyPuzzle, TheVersionAndTheDayBothChangeTheSeeds) {
    const DailyDate day = DailyDate::First();
    std::set<uint64_t> seeds;
    for (int version : {1, 2})
        for (int d : {0, 1})
            for (int attempt : {0, 1, 2})
                seeds.insert(DailyPuzzle::AttemptSeed(day.Plus(d), version, attempt));
    // Two versions, two days and three attempts make 12 combinations, and a repeated seed would
    // leave fewer in the set.
    EXPECT_EQ(seeds.size(), 12u);
}

TEST(DailyPuzzle, HashIsSixtyFourBitFnv1a) {
    // The published test values of FNV-1a, 64 bits.
    EXPECT_EQ(DailyPuzzle::HashOf(""), "cbf29ce484222325");
    // The hash is text of sixteen lowercase hexadecimal digits, the form in which a Day carries
    // it.
    EXPECT_EQ(DailyPuzzle::HashOf("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(DailyPuzzle::HashOf("foobar"), "85944171f73967e8");
}

}  // namespace
