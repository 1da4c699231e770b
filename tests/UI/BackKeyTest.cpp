/*
 * Sends the Back key to a running level and checks which popup takes it: the settings open and
 * close on the bare board, while the lose and win popups keep the key from reaching the board
 * beneath. Tests first call StartLevel, then StartCountdown where a running clock matters, and
 * then Back, which handles one press in one frame. The stored user record and the coins are
 * compared before and after, since leaving a popup by key must cost the player nothing.
 */
#include <gtest/gtest.h>

#include "BaseControllers/CoinManager.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/Input.h"
#include "Engine/Prefs.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Support/GameTestWorld.h"
#include "UI/BackKeyController.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using Controller::TargetController;
using UI::UIGamePlay;

class BackKeyTest : public GameTestWorld {
  protected:
    // Level id 3 (no tutorial), in the test build so that a loss can be asked for.
    void StartLevel(int coins = 0) {
        MakeApp({1080, 1920}, false, Data::RunningMode::Test);
        // The record and the coins are stored before the launch, so that the game starts from
        // them.
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":3,"
                                 "\"maxLevelId\":2}");
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, coins);
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil(
            [] {
                auto* board = BoardController::Instance();
                return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
            },
            5));
    }
    // A tap on the first source is what starts the clock. It needs the built board that StartLevel
    // waits for, since the list of sources must not be empty here.
    void StartCountdown() {
        BoardController* board = BoardController::Instance();
        const Engine::Int2 cell = board->ListSourceCoords().front();
        TapWorld(board->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(TargetController::Instance()->IsCountingDown());
    }
    // The key is only injected here; the step after it runs the frame that handles it.
    void Back() {
        Engine::Input::InjectKey(Engine::Key::Back);
        Step();
    }
    static std::string StoredRecord() {
        return Engine::Prefs::GetString(Data::Keys::UserDataKey, "");
    }
};

TEST_F(BackKeyTest, OnTheBoardBackOpensTheSettingsWhichPauseAndBackClosesThem) {
    StartLevel();
    StartCountdown();
    Back();
    UIGamePlay* hud = UIGamePlay::Instance();
    ASSERT_TRUE(hud->IsSettingsShowing());
    ASSERT_NE(hud->CurrentSettingsPopup(), nullptr);
    EXPECT_FALSE(TargetController::Instance()->IsCountingDown());
    // The whole seconds are read after the pause has begun, so three more seconds of play time
    // must leave them unchanged.
    const int seconds = TargetController::Instance()->TimeCountDown();
    StepSeconds(3);
    EXPECT_EQ(TargetController::Instance()->TimeCountDown(), seconds);

    Back();
    EXPECT_FALSE(hud->IsSettingsShowing());
    // The settings count as closed at once, but the popup pointer is only required to be null one
    // frame later.
    Step();
    EXPECT_EQ(hud->CurrentSettingsPopup(), nullptr);
    EXPECT_TRUE(TargetController::Instance()->IsCountingDown());
}

TEST_F(BackKeyTest, BeforeTheFirstTapTheSettingsOpenAndCloseWithoutStartingTheCountdown) {
    StartLevel();
    Back();
    EXPECT_TRUE(UIGamePlay::Instance()->IsSettingsShowing());
    Back();
    EXPECT_FALSE(UIGamePlay::Instance()->IsSettingsShowing());
    EXPECT_FALSE(TargetController::Instance()->TimerStarted());
}

TEST_F(BackKeyTest, TheLosePopupGivesUpItsReviveOnlyOnceThatCanBePressedAndLosesNothing) {
    StartLevel(500);
    StartCountdown();
    // Read before the loss, so the comparison at the end covers the loss, the give-up and every
    // press of Back between them.
    const std::string record = StoredRecord();
    PressButton(HudObject("ButtonTestLose"));
    UI::LevelLosePopup* popup = UIGamePlay::Instance()->CurrentLosePopup();
    ASSERT_NE(popup, nullptr);

    Back();  // the clock: nothing to close, and nothing opens beneath it
    EXPECT_FALSE(UIGamePlay::Instance()->IsSettingsShowing());
    StepSeconds(2.5);
    ASSERT_TRUE(popup->revivePanelObject->ActiveInHierarchy());
    Back();  // the give-up button is still growing in
    EXPECT_TRUE(popup->revivePanelObject->ActiveInHierarchy());

    // About 4.7 s after the loss the give-up button can be pressed, and only then does Back act as
    // that button.
    StepSeconds(2.2);
    Back();
    EXPECT_FALSE(popup->revivePanelObject->ActiveInHierarchy());
    EXPECT_TRUE(popup->retryPanelObject->ActiveInHierarchy());
    Back();  // the retry offer has no close: the popup stays, nothing reloads
    StepSeconds(0.5);
    EXPECT_EQ(UIGamePlay::Instance()->CurrentLosePopup(), popup);
    EXPECT_FALSE(UIGamePlay::Instance()->IsSettingsShowing());
    // The coins are checked both in the running manager and in the stored value, as either could
    // change without the other.
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 500);
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey, -1), 500);
    EXPECT_EQ(StoredRecord(), record);
}

TEST_F(BackKeyTest, TheWinPopupKeepsTheKeyAndTheStoredWin) {
    StartLevel();
    PressButton(HudObject("ButtonTestWin"));
    // Read after the win, because winning itself moves the current level from 3 to 4. Only a
    // change made by Back would show.
    const std::string record = StoredRecord();
    ASSERT_NE(HudObject("LevelWinPopup"), nullptr);
    Back();
    StepSeconds(0.5);
    EXPECT_NE(HudObject("LevelWinPopup"), nullptr);
    EXPECT_FALSE(UIGamePlay::Instance()->IsSettingsShowing());
    EXPECT_EQ(StoredRecord(), record);
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 4);
}

}  // namespace
}  // namespace Tolvar::Tests
