/*
 * Checks generated boards over ranges of fixed seeds, so a failure names the seed or case to
 * replay. A build may give no board for a seed; such seeds are skipped, and a count kept across
 * the loop shows that the checks really ran. Hand-written level records, parsed by the same loader
 * as level data, cover the fairness solver, and a small table covers the timer.
 */
#include "GamePlay/Rules/BoardGenerator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/SplitMix.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

BoardGenerator::Params TwoBeams(int teleports) {
    BoardGenerator::Params p;
    p.sources = 2;
    p.colours = 2;
    p.bounce = 8;
    p.barriers = 1;
    p.teleports = teleports;
    p.filters = 1;
    return p;
}

TEST(BoardGenerator, ASeedGivesOneBoard) {
    int built = 0;
    for (uint64_t seed = 1; seed < 400; ++seed) {
        // Two generators from one seed, since building draws from the one it is given; sharing one
        // would start the second build further along.
        SplitMix a(seed);
        SplitMix b(seed);
        const std::optional<LevelLayout> one = BoardGenerator::Build(TwoBeams(1), a);
        const std::optional<LevelLayout> two = BoardGenerator::Build(TwoBeams(1), b);
        ASSERT_EQ(one.has_value(), two.has_value()) << seed;
        if (!one) continue;
        ++built;
        EXPECT_EQ(one->ToRecord(), two->ToRecord()) << seed;
        // And the generator stands where it stopped: what is drawn next agrees too.
        EXPECT_EQ(a.Next(), b.Next()) << seed;
    }
    // Without this, a generator that refused all 399 seeds would pass.
    EXPECT_GT(built, 0);
}

// The design says a path crosses a gate only when the board has one, and some boards do.
TEST(BoardGenerator, DesignTellsAPathThroughAGate) {
    for (int teleports : {0, 1, 2}) {
        int through = 0;
        for (uint64_t seed = 1; seed < 3000; ++seed) {
            SplitMix rng(seed);
            // Fresh for each seed, so a gate crossing reported for one board can't be counted
            // again for the next.
            BoardGenerator::Design design;
            const std::optional<LevelLayout> layout =
                BoardGenerator::Build(TwoBeams(teleports), rng, &design);
            if (!layout) continue;
            EXPECT_EQ(static_cast<int>(layout->teleports.size()), teleports);
            if (design.throughGate) ++through;
        }
        if (teleports == 0)
            EXPECT_EQ(through, 0);
        else
            EXPECT_GT(through, 0) << teleports;
    }
}

LevelLayout Parse(const std::string& line) {
    LevelsData data;
    data.LoadFromText(line);
    // Only the first level is used; at() throws if the line gave none.
    return LevelLayout::FromLevel(data.ListLevelData().at(0));
}

TEST(BoardGenerator, SolveFairRefusesUnfairBoards) {
    struct Case {
        const char* why;
        const char* line;
        bool fair;
    };
    const Case cases[] = {
        {"a short win", "0|6|6|90|0,0,10,1,0;0,2,1,2,-1;1,2,0,0,0|@", true},
        {"broken before the first tap",
         "0|6|6|90|0,0,10,1,0;0,3,0,0,0;5,0,10,0,1;5,2,1,0,-1;4,2,0,0,1|@", false},
        {"no win", "0|6|6|90|0,0,10,1,0;0,1,40,0,-1;0,2,0,0,0|@", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardGenerator::SolveFair(Parse(c.line), 10000).has_value(), c.fair) << c.why;
    }
}

TEST(BoardGenerator, TimerIsAMinuteAndFifteenSecondsATapInTens) {
    // One tap gives 60 + 15 = 75, raised to 80; seven give 165, raised to 170; six give exactly
    // 150 and stay.
    const int cases[][2] = {{1, 80}, {6, 150}, {7, 170}, {10, 210}, {0, 60}};
    for (const auto& c : cases) EXPECT_EQ(BoardGenerator::TimerFor(c[0]), c[1]) << c[0];
}

}  // namespace
