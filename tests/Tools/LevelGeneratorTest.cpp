/*
 * Holds the level generator to its request by solving its boards again instead of relying on the
 * figures each candidate carries. The tests start from one small set of parameters and change only
 * the options they are about. Each board goes through BeamModel and LevelSolver, as generated or
 * mirrored, and the solver's tap count must equal the candidate's.
 */
#include <gtest/gtest.h>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "lumora-levels/LevelGenerator.h"
#include "lumora-levels/LevelMirror.h"

using Tolvar::Data::RandomFlipType;

namespace {

LevelGenerator::Params SmallParams() {
    LevelGenerator::Params p;
    p.rows = 6;
    p.cols = 6;
    p.sources = 2;
    p.colours = 2;
    p.bounce = 5;
    p.barriers = 1;
    p.teleports = 1;
    p.minTaps = 3;
    p.maxTaps = 6;
    return p;
}

std::vector<std::string> Records(const std::vector<LevelGenerator::Candidate>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c.layout.ToRecord());
    return out;
}

TEST(LevelGenerator, SameSeedSameBoardsWhateverTheThreads) {
    auto one = LevelGenerator::Generate(SmallParams(), 42, 3, 4000, 1);
    auto two = LevelGenerator::Generate(SmallParams(), 42, 3, 4000, 2);
    // Checked before the comparison, since two empty results would compare equal as well.
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(Records(one), Records(two));
    // Same thread count as the second run, so the seed alone can make the records differ.
    auto other = LevelGenerator::Generate(SmallParams(), 43, 3, 4000, 2);
    EXPECT_NE(Records(one), Records(other));
}

TEST(LevelGenerator, KeptBoardsMeetTheirRequest) {
    LevelGenerator::Params p = SmallParams();
    p.pressable = {{2, 2}};
    p.mirrorSafe = true;
    for (const auto& c : LevelGenerator::Generate(p, 5, 3, 4000, 2)) {
        BeamModel model(c.layout);
        EXPECT_TRUE(model.BuildIssues().empty());
        LevelSolver::Result r = LevelSolver::Solve(model);
        ASSERT_EQ(r.status, LevelSolver::Status::Solved);
        EXPECT_EQ(static_cast<int>(r.taps.size()), c.fewestTaps);
        EXPECT_GE(c.fewestTaps, p.minTaps);
        EXPECT_LE(c.fewestTaps, p.maxTaps);
        // The first trace breaks no crystal, so nothing is done before the player taps.
        EXPECT_EQ(r.brokenAtStart, 0u);
        EXPECT_GE(model.TapAt(2, 2), 0);
        EXPECT_EQ(c.layout.teleports.size(), 1u);
        // The least time grows with the solution: 3 taps need a timer of at least 90, 6 taps at
        // least 120.
        EXPECT_GE(c.layout.timer, 60 + 10 * c.fewestTaps);
    }
}

TEST(LevelGenerator, SameInMirrorsKeepsTheFewestTapsInEveryMirror) {
    LevelGenerator::Params p = SmallParams();
    p.sameInMirrors = true;
    const std::vector<LevelGenerator::Candidate> kept = LevelGenerator::Generate(p, 7, 4, 4000, 2);
    ASSERT_EQ(kept.size(), 4u);
    for (const auto& c : kept) {
        // Taps turn a block one way only, so a mirror can change the count: a source one turn from
        // up when facing left needs three turns once mirrored to face right.
        for (RandomFlipType flip : {RandomFlipType::FlipHorizontal, RandomFlipType::FlipVertical,
                                    RandomFlipType::FlipAll}) {
            BeamModel mirrored(LevelMirror::Apply(c.layout, flip));
            LevelSolver::Result r = LevelSolver::Solve(mirrored);
            ASSERT_EQ(r.status, LevelSolver::Status::Solved);
            EXPECT_EQ(static_cast<int>(r.taps.size()), c.fewestTaps) << c.layout.ToRecord();
        }
    }
}

}  // namespace
