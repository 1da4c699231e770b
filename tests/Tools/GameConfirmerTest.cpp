#include "lumora-levels/GameConfirmer.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Data/RandomFlipTypeName.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "ToolTestLevels.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/CatalogueChecker.h"
#include "lumora-levels/CatalogueFile.h"
#include "lumora-levels/LevelMirror.h"
#include "lumora-levels/WorkerProcesses.h"

namespace {

using Tolvar::Data::RandomFlipType;

const std::vector<LevelLayout>& Shipped() {
    static const std::vector<LevelLayout> layouts = [] {
        std::vector<LevelLayout> out;
        const std::optional<std::string> text =
            CatalogueFile::Read(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt");
        if (!text) return out;
        LevelsData data;
        data.LoadFromText(*text);
        for (const LevelData& level : data.ListLevelData())
            out.push_back(LevelLayout::FromLevel(level));
        return out;
    }();
    return layouts;
}

LevelSolver::Result SolveOnModel(const LevelLayout& layout, RandomFlipType flip) {
    const BeamModel model(flip == RandomFlipType::None ? layout : LevelMirror::Apply(layout, flip));
    return LevelSolver::Solve(model);
}

bool Mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct ShippedCase {
    int id;
    RandomFlipType flip;
};

class SolverSolutionInTheGame : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(SolverSolutionInTheGame, Wins) {
    const ShippedCase c = GetParam();
    ASSERT_GT(Shipped().size(), static_cast<size_t>(c.id));
    const LevelLayout& layout = Shipped()[static_cast<size_t>(c.id)];
    const LevelSolver::Result solved = SolveOnModel(layout, c.flip);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    ASSERT_FALSE(solved.taps.empty());
    EXPECT_EQ(GameConfirmer::Confirm(layout, c.flip, solved.taps), "");
}

// The first level, a teleport level, teleports with filters, and replays of the last levels
// under each mirror.
INSTANTIATE_TEST_SUITE_P(Shipped, SolverSolutionInTheGame,
                         ::testing::Values(ShippedCase{0, RandomFlipType::None},
                                           ShippedCase{16, RandomFlipType::None},
                                           ShippedCase{45, RandomFlipType::None},
                                           ShippedCase{73, RandomFlipType::FlipHorizontal},
                                           ShippedCase{77, RandomFlipType::FlipVertical},
                                           ShippedCase{79, RandomFlipType::FlipAll}),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                             return "Level" + std::to_string(info.param.id) + "_" +
                                    Tolvar::Tests::RandomFlipTypeName(info.param.flip);
                         });

TEST(GameConfirmer, MirroredSolutionIsNotTheAuthoredOne) {
    // The taps of a mirrored board are cells of the board as the replay builds it; played on
    // the level as authored they do not win, and the confirmation must say so.
    const LevelLayout& layout = Shipped().at(73);
    const LevelSolver::Result mirrored = SolveOnModel(layout, RandomFlipType::FlipHorizontal);
    ASSERT_EQ(mirrored.status, LevelSolver::Status::Solved);
    EXPECT_EQ(GameConfirmer::Confirm(layout, RandomFlipType::FlipHorizontal, mirrored.taps), "");
    EXPECT_NE(GameConfirmer::Confirm(layout, RandomFlipType::None, mirrored.taps), "");
}

TEST(GameConfirmer, WrongTapListsAreReported) {
    const LevelLayout& layout = Shipped().at(79);
    const LevelSolver::Result solved = SolveOnModel(layout, RandomFlipType::None);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);

    std::vector<Engine::Int2> short1 = solved.taps;
    short1.pop_back();
    EXPECT_TRUE(Mentions(GameConfirmer::Confirm(layout, RandomFlipType::None, short1),
                         "did not win after the " + std::to_string(short1.size()) + " taps"));
    EXPECT_TRUE(Mentions(GameConfirmer::Confirm(layout, RandomFlipType::None, {}),
                         "did not win after the 0 taps"));

    // A cell with nothing to turn, and a tap after the win.
    std::vector<Engine::Int2> empty = solved.taps;
    empty.insert(empty.begin(), Engine::Int2{-1, 0});
    EXPECT_TRUE(
        Mentions(GameConfirmer::Confirm(layout, RandomFlipType::None, empty), "not playable"));
    std::vector<Engine::Int2> extra = solved.taps;
    extra.push_back(solved.taps.back());
    EXPECT_TRUE(
        Mentions(GameConfirmer::Confirm(layout, RandomFlipType::None, extra), "not playable"));

    // Comparing without a win to reach agrees on the short list.
    EXPECT_EQ(GameConfirmer::Compare(layout, RandomFlipType::None, short1), "");
}

TEST(GameConfirmer, CrystalBrokenBeforeTheFirstTap) {
    // The red source faces its crystal from the start; blue needs a tap.
    const LevelLayout layout = LayoutOf("0|6|6|300|0,0,10,0,0;3,0,0,0,0;5,5,10,1,1;0,5,0,0,1||");
    const std::string text = GameConfirmer::Confirm(layout, RandomFlipType::None, {{5, 5}});
    EXPECT_TRUE(Mentions(text, "before the first tap")) << text;
    EXPECT_TRUE(Mentions(text, "3,0")) << text;
}

TEST(GameConfirmer, StackedCellWhereModelAndGameDisagree) {
    // Two entries on one cell: the board builds both, the later one takes the cell, but the
    // beam stops at the first thing its ray meets, the barrier built first. The model reads the
    // cell as the crystal and wins; the game does not. (check also calls the level faulty.)
    const LevelLayout layout = LayoutOf("0|6|6|300|0,0,10,3,0;3,0,40,0,0;3,0,0,0,0||");
    const BeamModel model(layout);
    ASSERT_FALSE(model.BuildIssues().empty());
    const LevelSolver::Result solved = LevelSolver::Solve(model);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    ASSERT_EQ(solved.taps, (std::vector<Engine::Int2>{{0, 0}}));
    const std::string text = GameConfirmer::Confirm(layout, RandomFlipType::None, solved.taps);
    EXPECT_TRUE(Mentions(text, "after tap 1 (0,0) the game has broken none, the model 3,0"))
        << text;
}

TEST(GameConfirmer, RandomPlaysAgreeOnEveryShippedLevelAndMirror) {
    // Beyond the fewest-tap solutions: one seeded random play per level and replay mirror, the
    // crystals broken after every tap compared between the model and the game.
    ASSERT_GE(Shipped().size(), 20u);
    struct Play {
        const LevelLayout* layout;
        RandomFlipType flip;
        std::vector<Engine::Int2> taps;
    };
    std::vector<Play> plays;
    std::mt19937 random(20240611);
    const size_t firstReplay = Shipped().size() - 20;
    for (size_t i = 0; i < Shipped().size(); ++i) {
        std::vector<RandomFlipType> flips{RandomFlipType::None};
        if (i >= firstReplay) {
            flips.insert(flips.end(), {RandomFlipType::FlipHorizontal, RandomFlipType::FlipVertical,
                                       RandomFlipType::FlipAll});
        }
        for (RandomFlipType flip : flips) {
            const LevelLayout& layout = Shipped()[i];
            const BeamModel model(flip == RandomFlipType::None ? layout
                                                               : LevelMirror::Apply(layout, flip));
            std::vector<Engine::Int2> taps;
            BeamModel::SettleResult settled = model.Settle(model.InitialState());
            while (taps.size() < 12 && !settled.won) {
                std::vector<int> playable;
                for (int t = 0; t < static_cast<int>(model.Taps().size()); ++t) {
                    if (model.Tappable(settled.state, t)) playable.push_back(t);
                }
                if (playable.empty()) break;
                const int tap = playable[random() % playable.size()];
                const BeamModel::Piece& piece =
                    model.Pieces()[static_cast<size_t>(model.Taps()[static_cast<size_t>(tap)])];
                taps.push_back({piece.row, piece.col});
                settled = model.Settle(model.Turned(settled.state, tap));
            }
            plays.push_back({&layout, flip, taps});
        }
    }
    ASSERT_EQ(plays.size(), Shipped().size() + 60);
    // Two game processes, as on the 2-core machine the suite must stay quick on.
    const std::vector<std::string> outcomes = WorkerProcesses::Map(plays.size(), 2, [&](size_t k) {
        return GameConfirmer::Compare(*plays[k].layout, plays[k].flip, plays[k].taps);
    });
    for (size_t k = 0; k < plays.size(); ++k) {
        std::string tapText;
        for (Engine::Int2 t : plays[k].taps) tapText += " " + CatalogueChecker::CellText(t);
        EXPECT_EQ(outcomes[k], "") << "level " << plays[k].layout->id << " mirror "
                                   << LevelMirror::Name(plays[k].flip) << " taps" << tapText;
    }
}

}  // namespace
