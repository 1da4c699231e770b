#include "Daily/DailyBand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/DifficultyMeasure.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

using Tolvar::Daily::DailyBand;

TEST(DailyBand, DecoyTableIsTheLogarithmRounded) {
    for (int d = 0; d <= 64; ++d) {
        EXPECT_EQ(DailyBand::DecoyTerm(d), static_cast<int>(std::lround(390.0 * std::log1p(d))))
            << d;
    }
    EXPECT_EQ(DailyBand::DecoyTerm(-3), 0);
    EXPECT_EQ(DailyBand::DecoyTerm(500), DailyBand::DecoyTerm(64));
}

// The integer measure agrees with the shared double one to the rounding of its last digit, on
// features of every kind: all guided taps, blind runs, decoys, many colours.
TEST(DailyBand, IntegerMeasureMatchesTheDifficultyMeasure) {
    struct Case {
        int fewest, blind, turned, decoys, colours, longest, squares;
    };
    const Case cases[] = {
        {6, 0, 4, 0, 2, 0, 0},  {7, 2, 5, 3, 2, 1, 2},  {10, 5, 6, 9, 3, 3, 11},
        {8, 8, 2, 1, 1, 8, 64}, {9, 3, 9, 40, 2, 2, 5}, {1, 0, 1, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        DifficultyMeasure::Features f;
        f.fewestTaps = c.fewest;
        f.blindTaps = c.blind;
        f.blocksTurned = c.turned;
        f.decoys = c.decoys;
        f.colours = c.colours;
        f.longestBlindRun = c.longest;
        f.blindRunSquares = c.squares;
        const double hundredths = 100.0 * DifficultyMeasure::Combine(f);
        EXPECT_LE(std::abs(DailyBand::MeasureHundredths(f) - hundredths), 0.51) << c.fewest;
    }
}

DailyBand::Verdict JudgeLine(const std::string& line) {
    LevelsData data;
    data.LoadFromText(line);
    const BeamModel model(LevelLayout::FromLevel(data.ListLevelData().at(0)));
    return DailyBand::Judge(model, LevelSolver::Solve(model));
}

// Boards from the catalogue that miss the band for one reason each.
TEST(DailyBand, BoardsOutsideTheBandAreRefused) {
    struct Case {
        const char* why;
        const char* line;
        int fewest;
    };
    const Case cases[] = {
        // Level 0: one colour, three taps.
        {"too few taps", "0|6|6|90|5,2,10,2,0;4,2,1,1,-1;2,2,1,2,-1;2,1,1,2,-1;2,0,0,0,0|@", 3},
        // Two crystals walled off from their source: no win.
        {"unsolvable", "0|6|6|90|0,0,10,1,0;0,1,40,0,-1;0,2,0,0,0|@", 0},
    };
    for (const Case& c : cases) {
        const DailyBand::Verdict verdict = JudgeLine(c.line);
        EXPECT_FALSE(verdict.admitted) << c.why;
        EXPECT_EQ(verdict.fewestTaps, c.fewest) << c.why;
    }
}

}  // namespace
