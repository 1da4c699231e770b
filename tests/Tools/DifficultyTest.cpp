#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/DifficultyMeasure.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "GamePlay/Rules/RuleBits.h"
#include "GamePlay/Rules/StateStore.h"
#include "GamePlay/Rules/TapLowerBound.h"
#include "Support/TempFolder.h"
#include "ToolTestLevels.h"
#include "lumora-levels/LevelGenerator.h"
#include "lumora-levels/RateCommand.h"
#include "lumora-levels/SimulatedPlayer.h"

namespace {

TEST(RuleBits, FieldsAndBitsAcrossWords) {
    RuleBits<4> bits;
    struct Case {
        int slot;
        int value;
    };
    const Case cases[] = {{0, 3}, {31, 2}, {32, 1}, {63, 3}, {127, 2}};
    for (const Case& c : cases) bits.SetField(c.slot, c.value);
    for (const Case& c : cases) EXPECT_EQ(bits.Field(c.slot), c.value) << c.slot;
    EXPECT_EQ(bits.Field(1), 0);
    bits.SetField(31, 5);  // only two bits are kept
    EXPECT_EQ(bits.Field(31), 1);
    RuleBits<4> set;
    for (int b : {0, 63, 64, 200, 255}) set.Set(b);
    std::vector<int> seen;
    set.ForEach([&](int b) { seen.push_back(b); });
    EXPECT_EQ(seen, (std::vector<int>{0, 63, 64, 200, 255}));
    EXPECT_EQ(set.Count(), 5);
    RuleBits<4> part;
    part.Set(64);
    part.Set(255);
    EXPECT_TRUE(set.Covers(part));
    part.Set(100);
    EXPECT_FALSE(set.Covers(part));
    set.Reset(255);
    EXPECT_FALSE(set.Test(255));
}

// A 16 x 16 board with more than the 32 turnable blocks and 64 crystals the model once took:
// four sources each facing away from a column of 15 crystals, and 60 blocks no beam reaches.
std::string BigBoard() {
    std::string record = "0|16|16|600|";
    for (int s = 0; s < 4; ++s) {
        const int col = 2 * s;
        record += "0," + std::to_string(col) + ",10," + std::to_string(s % 3 + 1) + "," +
                  std::to_string(s) + ";";
        for (int row = 1; row < 16; ++row)
            record +=
                std::to_string(row) + "," + std::to_string(col) + ",0,0," + std::to_string(s) + ";";
    }
    for (int row = 0; row < 15; ++row) {
        for (int col = 12; col < 16; ++col)
            record += std::to_string(row) + "," + std::to_string(col) + ",2,0,-1;";
    }
    return record + "|";
}

TEST(LargeBoards, MoreThan32BlocksAnd64CrystalsAreSolved) {
    BeamModel model(LayoutOf(BigBoard()));
    ASSERT_TRUE(model.Supported());
    EXPECT_TRUE(model.BuildIssues().empty());
    EXPECT_EQ(model.Taps().size(), 64u);
    EXPECT_EQ(model.CrystalCount(), 60 + 0);
    LevelSolver::Result r = LevelSolver::Solve(model);
    ASSERT_EQ(r.status, LevelSolver::Status::Solved);
    // Sources facing right, down, left and right again need 3, 2, 1 and 3 turns.
    EXPECT_EQ(r.taps.size(), 9u);
    EXPECT_TRUE(LevelSolver::Play(model, r.taps).won);
}

TEST(LargeBoards, SeventyCrystalsBreakOneAfterAnother) {
    // Five sources up columns of 14 crystals each: 70 crystals, every one on the first trace's
    // beam one after another, so one tap of each source wins.
    std::string record = "0|16|16|900|";
    for (int s = 0; s < 5; ++s) {
        const int col = 3 * s;
        record += "0," + std::to_string(col) + ",10,3," + std::to_string(s) + ";";
        for (int row = 2; row < 16; ++row)
            record +=
                std::to_string(row) + "," + std::to_string(col) + ",0,0," + std::to_string(s) + ";";
    }
    BeamModel model(LayoutOf(record + "|"));
    ASSERT_TRUE(model.Supported());
    EXPECT_EQ(model.CrystalCount(), 70);
    LevelSolver::Result r = LevelSolver::Solve(model);
    ASSERT_EQ(r.status, LevelSolver::Status::Solved);
    EXPECT_EQ(r.taps.size(), 5u);
}

// The fewest taps by plain breadth-first search over every settled state, with no bound and no
// merging: what the goal-first search must agree with.
int PlainBreadthFirst(const BeamModel& model) {
    struct Less {
        bool operator()(const BeamModel::State& a, const BeamModel::State& b) const {
            for (size_t i = 0; i < 8; ++i) {
                if (a.facings.Word(i) != b.facings.Word(i))
                    return a.facings.Word(i) < b.facings.Word(i);
            }
            for (size_t i = 0; i < 4; ++i) {
                if (a.broken.Word(i) != b.broken.Word(i))
                    return a.broken.Word(i) < b.broken.Word(i);
            }
            return false;
        }
    };
    BeamModel::SettleResult first = model.Settle(model.InitialState());
    if (first.won) return 0;
    std::map<BeamModel::State, int, Less> depth{{first.state, 0}};
    std::deque<BeamModel::State> open{first.state};
    while (!open.empty()) {
        BeamModel::State s = open.front();
        open.pop_front();
        const int d = depth[s];
        for (int tap = 0; tap < static_cast<int>(model.Taps().size()); ++tap) {
            if (!model.Tappable(s, tap)) continue;
            BeamModel::SettleResult next = model.Settle(model.Turned(s, tap));
            if (next.won) return d + 1;
            if (depth.emplace(next.state, d + 1).second) open.push_back(next.state);
        }
    }
    return -1;
}

TEST(LevelSolver, GoalFirstAgreesWithPlainBreadthFirstOnGeneratedBoards) {
    LevelGenerator::Params p;
    p.rows = p.cols = 6;
    p.sources = 2;
    p.colours = 2;
    p.bounce = 6;
    p.barriers = 1;
    p.teleports = 1;
    p.filters = 1;
    p.minTaps = 1;
    int compared = 0;
    for (uint64_t seed = 1; seed < 400 && compared < 25; ++seed) {
        std::optional<LevelGenerator::Candidate> c = LevelGenerator::Attempt(p, seed);
        if (!c) continue;
        BeamModel model(c->layout);
        EXPECT_EQ(c->fewestTaps, PlainBreadthFirst(model)) << c->layout.ToRecord();
        ++compared;
    }
    EXPECT_EQ(compared, 25);
}

TEST(RateCommand, SpearmanOfRanks) {
    struct Case {
        std::vector<double> a, b;
        double rho;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, -1.0},
        {{1, 2, 3, 4}, {1, 4, 9, 100}, 1.0},  // ranks only
        {{1, 1, 2, 2}, {1, 1, 2, 2}, 1.0},    // ties share their rank
        {{1, 2, 3}, {5, 5, 5}, 0.0},          // no spread
        {{1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.8},
    };
    for (const Case& c : cases) EXPECT_NEAR(RateCommand::Spearman(c.a, c.b), c.rho, 1e-9);
}

TEST(DifficultyMeasure, BlindTapsAndDecoysRaiseTheMeasure) {
    struct Case {
        const char* record;
        int fewest;
        int blind;
        int decoys;
    };
    const Case cases[] = {
        // One turn of the source lights the crystal: nothing blind.
        {"0|5|5|300|0,0,10,3,0;3,0,0,0,0||", 1, 0, 0},
        // Three turns, the first two light nothing new.
        {"0|5|5|300|0,0,10,1,0;3,0,0,0,0||", 3, 2, 0},
        // The same with a block beside the source's first turn that no win needs.
        {"0|5|5|300|0,0,10,1,0;3,0,0,0,0;0,3,2,0,-1||", 3, 2, 1},
    };
    double last = -1;
    for (const Case& c : cases) {
        BeamModel model(LayoutOf(c.record));
        DifficultyMeasure::Rating r = DifficultyMeasure::Rate(model);
        ASSERT_EQ(r.status, LevelSolver::Status::Solved) << c.record;
        EXPECT_EQ(r.features.fewestTaps, c.fewest) << c.record;
        EXPECT_EQ(r.features.blindTaps, c.blind) << c.record;
        EXPECT_EQ(r.features.decoys, c.decoys) << c.record;
        EXPECT_GT(r.measure, last) << c.record;
        last = r.measure;
    }
    // A level with no proven win has no measure.
    BeamModel closed(LayoutOf("0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||"));
    EXPECT_EQ(DifficultyMeasure::Rate(closed).measure, 0);
}

TEST(SimulatedPlayer, SeededAndNeverBelowTheFewestTaps) {
    const char* records[] = {
        "0|5|5|300|0,0,10,1,0;3,0,0,0,0||",
        "0|6|6|300|0,0,10,0,0;2,0,2,3,-1;2,3,1,2,-1;4,3,0,0,0;1,4,3,0,-1;5,5,2,1,-1||",
    };
    for (const char* record : records) {
        BeamModel model(LayoutOf(record));
        const int fewest = static_cast<int>(LevelSolver::Solve(model).taps.size());
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            const int taps = SimulatedPlayer::Play(model, seed);
            EXPECT_EQ(taps, SimulatedPlayer::Play(model, seed)) << record;
            EXPECT_GE(taps, fewest) << record;
            EXPECT_LT(taps, SimulatedPlayer::DefaultTapCap) << record;
        }
        EXPECT_GE(SimulatedPlayer::Effort(model), fewest);
    }
    // A board it cannot win: it stops at the cap.
    BeamModel closed(LayoutOf("0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||"));
    EXPECT_EQ(SimulatedPlayer::Play(closed, 1, 50), 50);
}

}  // namespace

namespace {

TEST(RateCommand, RatesEveryLevelAndMirrorOfACatalogue) {
    TestSupport::TempFolder folder("rate");
    const std::string path = folder.string() + "/levels.txt";
    std::ofstream(path) << "0|5|5|300|0,0,10,3,0;3,0,0,0,0||@\n"
                           "1|5|5|300|0,0,10,1,0;3,0,0,0,0||@\n";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RateCommand::Run({path}, out, err), 0) << err.str();
    // One line a level: id, fewest taps, measure, then the mirrors (turning the other way,
    // a left-to-right mirror of the second level needs one turn, not three).
    std::istringstream lines(out.str());
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first.rfind("0|1|", 0), 0u) << first;
    EXPECT_EQ(second.rfind("1|3|", 0), 0u) << second;
    EXPECT_NE(second.find(" h 1|"), std::string::npos) << second;
    // Unsolvable levels make it fail.
    std::ofstream(path) << "0|5|5|300|0,0,10,0,0;1,1,2,0,-1;3,4,40,0,0;4,3,40,0,0;4,4,0,0,0||@\n";
    EXPECT_EQ(RateCommand::Run({path}, out, err), 1);
    EXPECT_EQ(RateCommand::Run({}, out, err), 2);
}

TEST(RateCommand, ValidationLeavesTheCatalogueOut) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RateCommand::Run({"--validate", "24", "--seed", "9", "--threads", "1"}, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find("levels: 24 generated boards (seed 9), 0 catalogue boards left out"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Spearman, measure vs effort:"), std::string::npos);
    EXPECT_NE(out.str().find("Spearman, fewest taps vs effort:"), std::string::npos);
}

}  // namespace

namespace {

TEST(StateStore, BlocksNoBeamEntersDoNotMultiplyTheSearch) {
    // Three turns of the source; then the same board with six blocks in the corner no beam can
    // reach (barriers close them in). The search meets the same positions, never taps them, and
    // a position packs into one word.
    const std::string plain = "0|6|6|300|0,0,10,1,0;3,0,0,0,0;";
    std::string walled = plain + "3,3,40,0,0;3,4,40,0,0;3,5,40,0,0;4,3,40,0,0;5,3,40,0,0;";
    for (int row = 4; row < 6; ++row) {
        for (int col = 4; col < 6; ++col)
            walled += std::to_string(row) + "," + std::to_string(col) + ",2,0,-1;";
    }
    BeamModel a(LayoutOf(plain + "|"));
    BeamModel b(LayoutOf(walled + "|"));
    ASSERT_EQ(b.Taps().size(), 5u);
    LevelSolver::Result ra = LevelSolver::Solve(a);
    LevelSolver::Result rb = LevelSolver::Solve(b);
    ASSERT_EQ(rb.status, LevelSolver::Status::Solved);
    EXPECT_EQ(rb.taps, ra.taps);
    EXPECT_EQ(rb.statesExplored, ra.statesExplored);
    // Positions that differ only in a walled-in block are one position of the store.
    TapLowerBound bound(b);
    EXPECT_EQ(bound.Relevant().Count(), 1);
    StateStore store(b, bound.Relevant(), 16);
    EXPECT_EQ(store.WordsPerState(), 1u);
    const BeamModel::State start = b.InitialState();
    EXPECT_EQ(store.Insert(start), -1);
    EXPECT_EQ(store.Insert(b.Turned(start, 3)), 0);
    EXPECT_EQ(store.Insert(b.Turned(start, 0)), -1);
    EXPECT_EQ(store.Size(), 2u);
    EXPECT_EQ(store.At(1), b.Turned(start, 0));
}

}  // namespace
