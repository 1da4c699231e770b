#include "Support/FlashMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tolvar::Tests {
namespace {

// Two seconds at 60 frames a second of eight cells: `blinking` of them switch between `low` and
// `high` luminance `hertz` times a second (a full cycle each), the rest stay dark.
struct FlashCase {
    std::string name;
    int blinking;
    float hertz;
    float low;
    float high;
    float expectedShare;
};

class FlashMeterTest : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashMeterTest, CountsCellsFlashingMoreThanThreeTimesASecond) {
    const FlashCase& c = GetParam();
    constexpr int kCells = 8;
    FlashMeter meter(kCells);
    for (int frame = 0; frame < 120; ++frame) {
        const double t = frame / 60.0;
        const bool on = std::fmod(t * c.hertz, 1.0) >= 0.5;
        std::vector<float> cells(kCells, 0.02f);
        for (int i = 0; i < c.blinking; ++i) cells[static_cast<size_t>(i)] = on ? c.high : c.low;
        meter.AddFrame(t, cells);
    }
    EXPECT_FLOAT_EQ(meter.WorstShareFlashingTooOften(), c.expectedShare);
    // Every blinking cell changed, however slowly or too little to count.
    const bool counts = c.high - c.low >= 0.1f && c.low < 0.8f;
    EXPECT_FLOAT_EQ(meter.ShareThatChanged(),
                    counts ? static_cast<float>(c.blinking) / 8.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashMeterTest,
    ::testing::Values(FlashCase{"WholeScreenFiveTimesASecond", 8, 5, 0.0f, 1.0f, 1.0f},
                      FlashCase{"HalfTheScreenFiveTimesASecond", 4, 5, 0.0f, 1.0f, 0.5f},
                      FlashCase{"WholeScreenTwiceASecond", 8, 2, 0.0f, 1.0f, 0.0f},
                      FlashCase{"WholeScreenThreeTimesASecond", 8, 3, 0.0f, 1.0f, 0.0f},
                      FlashCase{"OneCellTenTimesASecond", 1, 10, 0.0f, 1.0f, 0.125f},
                      // Changes smaller than a tenth, or between two bright levels, are not
                      // flashes.
                      FlashCase{"SmallSwings", 8, 10, 0.2f, 0.28f, 0.0f},
                      FlashCase{"BetweenBrightLevels", 8, 10, 0.85f, 1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<FlashCase>& info) { return info.param.name; });

TEST(FlashMeterFadeTest, AFadeIsOneChangeNotAFlash) {
    FlashMeter meter(1);
    for (int frame = 0; frame <= 60; ++frame)
        meter.AddFrame(frame / 60.0, {static_cast<float>(frame) / 60.0f});
    EXPECT_FLOAT_EQ(meter.WorstShareFlashingTooOften(), 0.0f);
}

TEST(FlashMeterLuminanceTest, MatchesTheSrgbFormula) {
    EXPECT_FLOAT_EQ(FlashMeter::Luminance(0, 0, 0), 0.0f);
    EXPECT_NEAR(FlashMeter::Luminance(1, 1, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(FlashMeter::Luminance(1, 0, 0), 0.2126f, 1e-5f);
    EXPECT_NEAR(FlashMeter::Luminance(0.5f, 0.5f, 0.5f), 0.2140f, 1e-3f);
}

}  // namespace
}  // namespace Tolvar::Tests
