// Levels played with the "Relaxed" switch on and off, in the whole game and simulated time: on,
// the clock counts the time played, nothing is lost by time and the win pays as usual; off,
// the countdown runs out as it always did. A switch made during a level counts from the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BaseControllers/CoinManager.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Relaxed/RelaxedPlay.h"
#include "Relaxed/RelaxedSetting.h"
#include "Support/GameTestWorld.h"
#include "UI/LowTimeWarning.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BoardController;
using Controller::TargetController;

// A red and a blue source, each a turn away from its crystal, with a countdown of `seconds`.
std::string Level(int id, int seconds) {
    return std::to_string(id) + "|6|6|" + std::to_string(seconds) +
           "|0,0,10,3,0;5,0,0,0,0;0,5,10,3,1;5,5,0,0,1||";
}

class RelaxedPlayTest : public GameTestWorld {
  protected:
    void StartLevel(bool relaxed, int seconds, int coins = 0) {
        MakeApp({1080, 1920}, false, Data::RunningMode::Production);
        // A folder of this test's own: tests run side by side in processes of their own.
        const fs::path folder =
            fs::path(LUMORA_BINARY_DIR) / "test-assets" /
            ("relaxed-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
        {
            std::ofstream out(folder / "lumora_levels.txt");
            for (int id = 0; id < 6; ++id) out << Level(id, seconds) << "@";
        }
        Engine::Assets::SetRoots({folder, fs::path(LUMORA_SOURCE_DIR) / "assets",
                                  fs::path(LUMORA_BINARY_DIR) / "assets"});
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":3,"
                                 "\"maxLevelId\":3}");
        Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(3), 1);
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, coins);
        if (relaxed) Engine::Prefs::SetInt(Relaxed::RelaxedSetting::Key, 1);
        Launch();
        Relaxed::RelaxedPlay::Install();
        ASSERT_TRUE(WaitForLevel());
        ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    }
    void TapCell(Engine::Int2 cell) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        StepSeconds(0.3);
    }
    static std::string Clock() { return HudObject("TextTime")->GetComponent<Engine::Text>()->text; }
    static bool Lost() { return UI::UIGamePlay::Instance()->CurrentLosePopup() != nullptr; }
    static bool WinShown() { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }
};

TEST_F(RelaxedPlayTest, OnTheClockCountsTheTimePlayedNothingIsLostAndTheWinPays) {
    StartLevel(true, 20, 40);
    TargetController* target = TargetController::Instance();
    EXPECT_TRUE(target->IsUntimed());
    EXPECT_EQ(Clock(), "00:00");
    TapCell({0, 0});  // the red crystal breaks; the clock starts
    StepSeconds(75);
    EXPECT_FALSE(Lost());
    EXPECT_EQ(target->TimePlayed(), 75);
    EXPECT_EQ(Clock(), "01:15");
    EXPECT_EQ(target->TimeCountDown(), 20);  // the level's countdown never moved
    auto* warning = Engine::FindObjectOfType<UI::LowTimeWarning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->IsWarning());

    // The settings popup pauses the time played as it pauses a countdown.
    PressButton(HudObject("ButtonSettings"));
    ASSERT_TRUE(StepUntil([] { return UI::UIGamePlay::Instance()->IsSettingsShowing(); }, 2));
    const int paused = target->TimePlayed();
    StepSeconds(10);
    EXPECT_EQ(target->TimePlayed(), paused);
    PressButton(FindInScenes("ButtonClose"));
    ASSERT_TRUE(StepUntil([] { return !UI::UIGamePlay::Instance()->IsSettingsShowing(); }, 2));
    StepSeconds(3);
    EXPECT_GE(target->TimePlayed(), paused + 2);
    EXPECT_LE(target->TimePlayed(), paused + 3);

    TapCell({0, 5});  // the last crystal
    ASSERT_TRUE(StepUntil(WinShown, 5));
    ASSERT_TRUE(
        StepUntil([] { return Engine::Prefs::GetInt(Data::Keys::CoinNumKey, 0) == 140; }, 5));
    StepSeconds(5);
    EXPECT_FALSE(Lost());
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 140);
}

TEST_F(RelaxedPlayTest, OffTheCountdownRunsOutAsBefore) {
    StartLevel(false, 20, 40);
    TargetController* target = TargetController::Instance();
    EXPECT_FALSE(target->IsUntimed());
    EXPECT_EQ(Clock(), "00:20");
    TapCell({0, 0});
    StepSeconds(10);
    EXPECT_EQ(Clock(), "00:10");
    EXPECT_EQ(target->TimePlayed(), 0);
    ASSERT_TRUE(StepUntil(Lost, 12));
    EXPECT_FALSE(WinShown());
}

TEST_F(RelaxedPlayTest, ASwitchDuringALevelCountsFromTheNextLevel) {
    StartLevel(false, 30);
    TapCell({0, 0});
    PressButton(HudObject("ButtonSettings"));
    ASSERT_TRUE(StepUntil([] { return UI::UIGamePlay::Instance()->IsSettingsShowing(); }, 2));
    StepSeconds(0.6);
    Engine::GameObject* row = HudObject("RowRelaxed");
    if (row == nullptr) row = FindInScenes("RowRelaxed");
    ASSERT_NE(row, nullptr);
    PressButton(row);
    EXPECT_TRUE(Relaxed::RelaxedSetting::Enabled());
    PressButton(FindInScenes("ButtonClose"));
    ASSERT_TRUE(StepUntil([] { return !UI::UIGamePlay::Instance()->IsSettingsShowing(); }, 2));
    EXPECT_FALSE(TargetController::Instance()->IsUntimed());
    ASSERT_TRUE(StepUntil(Lost, 35)) << "this level still runs out";

    // No revive bought (with no coins the popup offers none): the retry.
    auto shown = [](const char* name) {
        Engine::GameObject* button = FindInScenes(name);
        return button != nullptr && button->ActiveInHierarchy();
    };
    ASSERT_TRUE(StepUntil([&] { return shown("ButtonRetry") || shown("ButtonNoThanks"); }, 5));
    StepSeconds(1);
    if (shown("ButtonNoThanks")) {
        PressButton(FindInScenes("ButtonNoThanks"));
        ASSERT_TRUE(StepUntil([&] { return shown("ButtonRetry"); }, 3));
        StepSeconds(1);
    }
    PressButton(FindInScenes("ButtonRetry"));
    ASSERT_TRUE(StepUntil(
        [] {
            auto* target = TargetController::Instance();
            return target != nullptr && !Lost() && target->IsUntimed();
        },
        10));
    EXPECT_EQ(Clock(), "00:00");
}

}  // namespace
}  // namespace Tolvar::Tests
