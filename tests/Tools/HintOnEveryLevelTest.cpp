// The hint on every level the game can show: each catalogue level, and the mirrored, recoloured
// replays of its last levels that the game plays past them. From every position along the
// solver's own shortest win, the block the hint names must keep a shortest win: its tap leaves
// exactly one tap fewer to go.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "Data/Const.h"
#include "Data/RandomFlipType.h"
#include "Data/RandomFlipTypeName.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/CatalogueLevels.h"
#include "GamePlay/Rules/HintFinder.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "lumora-levels/LevelMirror.h"

namespace {

using Tolvar::Data::RandomFlipType;
using Cells = std::vector<Engine::Int2>;

struct LevelCase {
    size_t position;  // in the catalogue
    RandomFlipType flip;
};

std::string CaseName(const LevelCase& c) {
    std::string name =
        "Level" + std::to_string(Tolvar::Tests::Catalogue().ListLevelData().at(c.position).Id());
    if (c.flip != RandomFlipType::None) {
        name += "Replay" + Tolvar::Tests::RandomFlipTypeName(c.flip);
    }
    return name;
}

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << CaseName(c);
}

// Every catalogue level as authored; the positions that replays take (the last
// Const::RandomLevelStep) again in each mirror.
std::vector<LevelCase> EveryLevelTheGameShows() {
    const size_t count = Tolvar::Tests::Catalogue().ListLevelData().size();
    const size_t step = static_cast<size_t>(Tolvar::Data::Const::RandomLevelStep);
    const size_t firstReplayed = count > step ? count - step : 0;
    std::vector<LevelCase> cases;
    for (size_t position = 0; position < count; ++position) {
        cases.push_back({position, RandomFlipType::None});
        if (position < firstReplayed) continue;
        for (RandomFlipType flip : {RandomFlipType::FlipHorizontal, RandomFlipType::FlipVertical,
                                    RandomFlipType::FlipAll}) {
            cases.push_back({position, flip});
        }
    }
    return cases;
}

// A replay's board: mirrored, and every colour but green moved on by one place of the seven,
// as a colour draw moves each of them (none keeps its place).
LevelLayout ReplayLayout(const LevelLayout& level, RandomFlipType flip) {
    static constexpr std::array<int, 8> kRecolour{1, 2, 3, 5, 4, 6, 7, 0};
    LevelLayout layout = LevelMirror::Apply(level, flip);
    for (BlockInput& entry : layout.entries) {
        if (entry.colorNum >= 0 && entry.colorNum < 8) {
            entry.colorNum = kRecolour[static_cast<size_t>(entry.colorNum)];
        }
    }
    return layout;
}

class HintOnEveryLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(HintOnEveryLevel, KeepsAShortestWinFromEveryStateOfTheSolution) {
    const LevelCase& c = GetParam();
    const LevelLayout authored =
        LevelLayout::FromLevel(Tolvar::Tests::Catalogue().ListLevelData().at(c.position));
    const BeamModel model(c.flip == RandomFlipType::None ? authored
                                                         : ReplayLayout(authored, c.flip));
    const LevelSolver::Result solved = LevelSolver::Solve(model);
    ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
    ASSERT_FALSE(solved.taps.empty());
    const int fewest = static_cast<int>(solved.taps.size());

    for (int n = 0; n < fewest; ++n) {
        SCOPED_TRACE(::testing::Message()
                     << "after " << n << " of the solver's " << fewest << " taps");
        const Cells prefix(solved.taps.begin(), solved.taps.begin() + n);
        const LevelSolver::Replay here = LevelSolver::Play(model, prefix);
        ASSERT_TRUE(here.legal);
        ASSERT_FALSE(here.won);
        // A shorter way from here would make the solver's whole solution longer than fewest.
        const int left = fewest - n;

        const HintFinder::Hint hint = HintFinder::Find(model, here.state);
        ASSERT_EQ(hint.verdict, HintFinder::Verdict::Tap);
        EXPECT_EQ(hint.tapsLeft, left);

        Cells withHint = prefix;
        withHint.push_back(hint.cell);
        const LevelSolver::Replay after = LevelSolver::Play(model, withHint);
        ASSERT_TRUE(after.legal) << "the hint names (" << hint.cell.x << ", " << hint.cell.y
                                 << "), which is no block to tap";
        if (left == 1) {
            EXPECT_TRUE(after.won) << "the last tap named, (" << hint.cell.x << ", " << hint.cell.y
                                   << "), does not win";
            continue;
        }
        ASSERT_FALSE(after.won) << "a win in one tap where the solver needs " << left;
        // The solver's own next tap reaches a position known to be left - 1 taps from a win;
        // for any other tap the solver says how far the win is.
        if (hint.cell == solved.taps[static_cast<size_t>(n)]) continue;
        const LevelSolver::Result rest = LevelSolver::SolveFrom(model, after.state);
        ASSERT_EQ(rest.status, LevelSolver::Status::Solved)
            << "no win left after the hint's tap (" << hint.cell.x << ", " << hint.cell.y << ")";
        EXPECT_EQ(static_cast<int>(rest.taps.size()), left - 1)
            << "the hint's tap (" << hint.cell.x << ", " << hint.cell.y
            << ") is on no shortest win";
    }
}

INSTANTIATE_TEST_SUITE_P(CatalogueAndReplays, HintOnEveryLevel,
                         ::testing::ValuesIn(EveryLevelTheGameShows()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
