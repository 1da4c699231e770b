/*
 * Checks the colour-blindness simulation and the decision to show symbols on blocks. Pairs of
 * block colours go from their filter tint through a simulated vision to a DeltaE distance,
 * compared with a tabled number. Fixed colours then pin the ends of that distance and the handling
 * of grey, and a second table states which sets of level colours need symbols.
 */
#include "Access/ColorConfusion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/BlockColor.h"
#include "GamePlay/SymbolNeed.h"
#include "Utils/Utils.h"

namespace Tolvar::Access {
namespace {

using Data::BlockColor;

// The distances are measured on the tints the game draws, so changing a filter tint can move the
// tabled numbers. A colour outside Red..Pink would give the shared fallback, making two such
// colours identical here.
Engine::Color Shown(BlockColor color) {
    return Base::Utils::GetHexFilterColor(color);
}

struct PairCase {
    std::string name;
    Vision vision;
    BlockColor a;
    BlockColor b;
    float deltaE;
};

class ColorConfusionPairTest : public ::testing::TestWithParam<PairCase> {};

// The board's colours that the three simulations bring closest together.
TEST_P(ColorConfusionPairTest, DeltaEUnderTheSimulation) {
    const PairCase& c = GetParam();
    // Both colours pass through the same vision before they are compared. The table holds one
    // decimal, so the tolerance leaves room for rounding: an expected 2.0 accepts 1.85 to 2.15.
    EXPECT_NEAR(ColorConfusion::DeltaE(ColorConfusion::Simulate(c.vision, Shown(c.a)),
                                       ColorConfusion::Simulate(c.vision, Shown(c.b))),
                c.deltaE, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorConfusionPairTest,
                         ::testing::Values(PairCase{"DeuteranopiaBluePurple", Vision::Deuteranopia,
                                                    BlockColor::Blue, BlockColor::Purple, 2.0f},
                                           PairCase{"DeuteranopiaAquaPink", Vision::Deuteranopia,
                                                    BlockColor::Aqua, BlockColor::Pink, 9.0f},
                                           PairCase{"ProtanopiaBluePink", Vision::Protanopia,
                                                    BlockColor::Blue, BlockColor::Pink, 8.5f},
                                           PairCase{"TritanopiaBlueAqua", Vision::Tritanopia,
                                                    BlockColor::Blue, BlockColor::Aqua, 12.1f},
                                           PairCase{"TritanopiaRedOrange", Vision::Tritanopia,
                                                    BlockColor::Red, BlockColor::Orange, 19.9f}),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return info.param.name;
                         });

TEST(ColorConfusionTest, DeltaEOfKnownColours) {
    EXPECT_NEAR(ColorConfusion::DeltaE({0, 0, 0, 1}, {1, 1, 1, 1}), 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(ColorConfusion::DeltaE({0.3f, 0.6f, 0.9f, 1}, {0.3f, 0.6f, 0.9f, 1}), 0.0f);
    // Grey keeps its look under every simulation.
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        const Engine::Color grey = ColorConfusion::Simulate(v, {0.5f, 0.5f, 0.5f, 1});
        // Each channel is checked by itself, since a tint could shift one and leave the others at
        // 0.5.
        EXPECT_NEAR(grey.r, 0.5f, 0.01f);
        EXPECT_NEAR(grey.g, 0.5f, 0.01f);
        EXPECT_NEAR(grey.b, 0.5f, 0.01f);
    }
}

struct LevelCase {
    std::string name;
    std::vector<BlockColor> colors;
    bool needs;
};

class SymbolNeedTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SymbolNeedTest, ALevelNeedsTheSymbolsWhenTwoOfItsColoursMeet) {
    EXPECT_EQ(GamePlay::SymbolNeed::ForColors(GetParam().colors), GetParam().needs);
}

// An empty list and a single colour have no pair to confuse, so both expect false. The seven
// colours include Blue with Purple, which already expects true alone: further colours must not
// hide a close pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolNeedTest,
    ::testing::Values(
        LevelCase{"NoColour", {}, false}, LevelCase{"OneColour", {BlockColor::Red}, false},
        LevelCase{"RedAndBlue", {BlockColor::Red, BlockColor::Blue}, false},
        LevelCase{
            "RedGreenYellow", {BlockColor::Red, BlockColor::Green, BlockColor::Yellow}, false},
        LevelCase{"BlueAndPurple", {BlockColor::Blue, BlockColor::Purple}, true},
        LevelCase{"RedAndOrange", {BlockColor::Red, BlockColor::Orange}, true},
        LevelCase{"SevenColours",
                  {BlockColor::Red, BlockColor::Blue, BlockColor::Purple, BlockColor::Green,
                   BlockColor::Orange, BlockColor::Aqua, BlockColor::Pink},
                  true}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tolvar::Access
