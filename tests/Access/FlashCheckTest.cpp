// Nothing the game shows flashes more than three times a second over a quarter of the screen,
// with reduced motion or without: the win (its popup, coins and fireworks) and the low-time
// warning, measured on the drawn frames.

#include <gtest/gtest.h>

#include <vector>

#include "Access/MotionSetting.h"
#include "Data/GameData.h"
#include "Engine/App.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Support/FlashMeter.h"
#include "Support/GameTestWorld.h"
#include "UI/LowTimeWarning.h"
#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Tests {
namespace {

constexpr Engine::Int2 kScreen{540, 960};
constexpr int kColumns = 12;
constexpr int kRows = 20;
constexpr float kRecordFrame = 1.0f / 30.0f;

class FlashCheckTest : public GameTestWorld, public ::testing::WithParamInterface<bool> {
  protected:
    void Start() {
        MakeApp(kScreen, true);
        if (GetParam()) Engine::Prefs::SetInt(Access::MotionSetting::Key, 1);
        frameTime = 0.1f;
        LaunchAndWaitForLevel();
        StepSeconds(1.0);
    }

    // Draws `seconds` of frames at 30 a second into the meter.
    void Record(FlashMeter& meter, double seconds) {
        const double end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end) {
            app->Step(kRecordFrame);
            std::vector<float> cells;
            cells.reserve(kColumns * kRows);
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    const Engine::Color c =
                        app->Renderer()->ReadPixel((2 * column + 1) * kScreen.x / (2 * kColumns),
                                                   (2 * row + 1) * kScreen.y / (2 * kRows));
                    cells.push_back(FlashMeter::Luminance(c.r, c.g, c.b));
                }
            }
            meter.AddFrame(Engine::Time::GameTime(), cells);
        }
    }
};

TEST_P(FlashCheckTest, TheWinFlashesLessThanTheThreshold) {
    Start();
    ASSERT_TRUE(TapWhereTheHandPoints());
    ASSERT_TRUE(TapWhereTheHandPoints());
    TapWorld(Controller::BoardController::Instance()->GetPositionInTileGrid(2, 1));
    FlashMeter meter(kColumns * kRows);
    Record(meter, 4.0);
    // The popup came up over much of the screen: the frames were seen.
    EXPECT_GT(meter.ShareThatChanged(), 0.1f);
    EXPECT_LT(meter.WorstShareFlashingTooOften(), 0.25f);
}

TEST_P(FlashCheckTest, TheLowTimeWarningFlashesLessThanTheThreshold) {
    Start();
    ASSERT_TRUE(TapWhereTheHandPoints());  // the countdown runs
    const int limit = Data::GameData::CurrentLevelData()->Timer();
    StepSeconds(limit - 12);
    FlashMeter meter(kColumns * kRows);
    Record(meter, 11.0);
    auto* warning = Engine::FindObjectOfType<UI::LowTimeWarning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->IsWarning());
    // The clock turned red: the frames saw it.
    EXPECT_GT(meter.ShareThatChanged(), 0.0f);
    EXPECT_LT(meter.WorstShareFlashingTooOften(), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Motion, FlashCheckTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Reduced" : "Full";
                         });

}  // namespace
}  // namespace Tolvar::Tests
