// The app played from start-up to a lost retry, headless, as a player would: presses on the
// board and on the popups' buttons only.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameState.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/LevelListPopup.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Support/HomeWorld.h"
#include "Support/TempFolder.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "UI/UILevelItem.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using Controller::CoinManager;
using Controller::GameManager;
using Data::GameState;

// One of the two taps of the second catalogue level, as `lumora-levels solve
// assets/lumora_levels.txt --level 1` prints them (cells as row, column): the level stays
// unsolved. It is also the cell its tutorial's hand points at.
const Engine::Int2 kLevel1FirstTap{2, 2};
// The third of the first level's taps ("4,2 2,2 2,1"), the one its tutorial leaves open.
const Engine::Int2 kLevel0LastTap{2, 1};

class PlayThroughTest : public HomeWorld {
  protected:
    void TapCell(Engine::Int2 cell) {
        BoardController* board = BoardController::Instance();
        ASSERT_NE(board, nullptr);
        TapWorld(board->GetPositionInTileGrid(cell.x, cell.y));
        // The quarter turn takes 0.1 s, then the beams are traced again.
        StepSeconds(0.3);
    }

    template <class T>
    static T* FindComponent() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (auto* found = object->GetComponent<T>()) {
                    if (object->ActiveInHierarchy()) return found;
                }
            }
        }
        return nullptr;
    }

    static Engine::GameObject* Under(Engine::Component* root, const std::string& name) {
        return root == nullptr ? nullptr : FindDeep(&root->gameObject(), name);
    }

    // Waits for the win popup of the current level and presses its next button.
    void WinAndGoNext() {
        ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelWinPopup>() != nullptr; }, 4))
            << "no win popup";
        auto* win = FindComponent<UI::LevelWinPopup>();
        // It takes presses once the reward has been paid.
        ASSERT_TRUE(StepUntil([&] { return win->buttonNext->interactable; }, 6));
        PressButton(&win->buttonNext->gameObject());
        ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelWinPopup>() == nullptr; }, 3));
        ASSERT_TRUE(WaitForBoard());
    }
    // The level's tutorial takes the first taps: each where its hand points.
    void FollowTheHand(int presses) {
        for (int i = 0; i < presses; ++i) ASSERT_TRUE(TapWhereTheHandPoints()) << "press " << i;
    }

    // The number the HUD's coin counter shows, digits only.
    static std::string CounterText() {
        auto* counter = FindComponent<UI::UICoin>();
        return counter == nullptr || counter->textCoin == nullptr ? "" : counter->textCoin->text;
    }
};

TEST_F(PlayThroughTest, StartWinPayAdvanceThenLoseReviveLoseAndRetry) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);  // the blocks have grown in
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 1");
    auto* coins = CoinManager::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Coin(), 0);

    // Level 0: its tutorial's hand shows the first two of the solver's three taps; the player
    // finds the last one alone.
    ASSERT_TRUE(TapWhereTheHandPoints());
    ASSERT_TRUE(TapWhereTheHandPoints());
    TapCell(kLevel0LastTap);
    ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelWinPopup>() != nullptr; }, 4))
        << "no win popup after the tutorial's taps";
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Win);
    // The progress and the reward are stored before the popup shows them.
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 1);
    EXPECT_NE(Engine::Prefs::GetString(Data::Keys::UserDataKey).find("\"currentLevelId\":1"),
              std::string::npos);
    EXPECT_EQ(coins->Coin(), 100);
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey), 100);

    // The counter keeps the old balance while the coins fly, then counts up to the stored one
    // and never past it.
    std::vector<std::string> shown{CounterText()};
    ASSERT_TRUE(StepUntil(
        [&] {
            if (CounterText() != shown.back()) shown.push_back(CounterText());
            return CounterText() == "100";
        },
        5));
    StepSeconds(1.0);
    EXPECT_EQ(CounterText(), "100");
    EXPECT_EQ(shown,
              (std::vector<std::string>{"0", "13", "26", "39", "52", "65", "78", "91", "100"}));
    EXPECT_GE(CountClips("coins"), 1);
    EXPECT_EQ(coins->Coin(), 100);

    // Next level.
    auto* win = FindComponent<UI::LevelWinPopup>();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->buttonNext, nullptr);
    PressButton(&win->buttonNext->gameObject());
    ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelWinPopup>() == nullptr; }, 3));
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 2");
    EXPECT_EQ(Data::GameData::CurrentLevelData()->Id(), 1);
    Engine::Ref<BoardController> level1Board = BoardController::Instance();
    EXPECT_NE(level1Board->GetBlock(kLevel1FirstTap.x, kLevel1FirstTap.y), nullptr);

    // One tap starts the countdown; then the time runs out (the level's limit, plus the
    // second in which the loss is raised).
    TapCell(kLevel1FirstTap);
    auto* target = Controller::TargetController::Instance();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->TimerStarted());
    const int limit = Data::GameData::CurrentLevelData()->Timer();
    StepSeconds(limit - 1);
    EXPECT_EQ(FindComponent<UI::LevelLosePopup>(), nullptr);
    ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelLosePopup>() != nullptr; }, 3));
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Lose);

    // After the clock, the revive offer: 40 s for 90 coins, which the 100 won pay for.
    auto* lose = FindComponent<UI::LevelLosePopup>();
    ASSERT_TRUE(StepUntil([&] { return lose->revivePanelObject->ActiveInHierarchy(); }, 3));
    EXPECT_EQ(lose->textCoinsRevive->text, "90");
    EXPECT_EQ(lose->textSecondsReviveImage->text, "+40s");
    Engine::GameObject* playOn = Under(lose, "ButtonPlayOn");
    ASSERT_NE(playOn, nullptr);
    PressButton(playOn);
    EXPECT_EQ(coins->Coin(), 10);
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey), 10);
    EXPECT_EQ(Data::GameData::UsedReviveCounter(), 1);
    ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelLosePopup>() == nullptr; }, 1));
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
    EXPECT_TRUE(level1Board);  // the same board plays on

    // The bought 40 s run out as well; 10 coins cannot pay the next 150: retry only.
    StepSeconds(39);
    EXPECT_EQ(FindComponent<UI::LevelLosePopup>(), nullptr);
    ASSERT_TRUE(StepUntil([] { return FindComponent<UI::LevelLosePopup>() != nullptr; }, 3));
    lose = FindComponent<UI::LevelLosePopup>();
    ASSERT_TRUE(StepUntil([&] { return lose->retryPanelObject->ActiveInHierarchy(); }, 3));
    EXPECT_FALSE(lose->revivePanelObject->ActiveInHierarchy());
    EXPECT_EQ(lose->textLevelId->text, "LEVEL 2");
    Engine::GameObject* retry = Under(lose, "ButtonRetry");
    ASSERT_NE(retry, nullptr);
    PressButton(retry);

    // A fresh board of the same level, no revive used, the countdown waiting for a tap.
    ASSERT_TRUE(StepUntil([&] { return !level1Board; }, 3));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Data::GameData::CurrentLevelData()->Id(), 1);
    EXPECT_EQ(Data::GameData::UsedReviveCounter(), 0);
    ASSERT_NE(Controller::TargetController::Instance(), nullptr);
    EXPECT_FALSE(Controller::TargetController::Instance()->TimerStarted());

    // What the store holds at the end.
    EXPECT_EQ(Engine::Prefs::GetString(Data::Keys::UserDataKey),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":1,"maxLevelId":1})");
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey), 10);
}

// A first-time player on a real store: taught on the first three levels, then home, the level
// list, the first level picked again, home again, and everything reset.
TEST_F(PlayThroughTest, AFirstTimePlayerLearnsGoesHomePicksALevelAndResetsEverything) {
    namespace fs = std::filesystem;
    const TestSupport::TempFolder folder("lumora-first-path");
    MakeApp({1080, 1920}, false, Data::RunningMode::Production,
            std::make_unique<Engine::Platform::SqlitePrefsStore>(folder));
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());

    // Level 1: two guided presses, the last one alone under the closing text.
    FollowTheHand(2);
    TapCell(kLevel0LastTap);
    ASSERT_NO_FATAL_FAILURE(WinAndGoNext());
    EXPECT_TRUE(Data::GameData::GetTutorialComplete(0));
    // Level 2: the hand, then the same block again.
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 1);
    FollowTheHand(1);
    TapCell({2, 2});
    ASSERT_NO_FATAL_FAILURE(WinAndGoNext());
    // Level 3: the hand, then the blue source.
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 2);
    FollowTheHand(1);
    TapCell({5, 0});
    ASSERT_NO_FATAL_FAILURE(WinAndGoNext());
    for (int id : {0, 1, 2}) EXPECT_TRUE(Data::GameData::GetTutorialComplete(id)) << id;
    EXPECT_EQ(Engine::Prefs::GetString(Data::Keys::UserDataKey), Record(3, 3));
    EXPECT_EQ(CoinManager::Instance()->Coin(), 300);

    // Home from the fourth level, with it on PLAY; the list shows three done, the fourth in
    // progress.
    ASSERT_NO_FATAL_FAILURE(GoHome());
    EXPECT_EQ(UI::UIHome::Instance()->textPlayLevel->text, "Level 4");
    UI::LevelListPopup* list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(list->ListLevelItem()[static_cast<std::size_t>(id)]->Status(),
                  id < 3    ? UI::LevelItemStatus::Done
                  : id == 3 ? UI::LevelItemStatus::InProcess
                            : UI::LevelItemStatus::Locked);
    }
    // The first level again, now without its tutorial.
    PressUi(&list->ListLevelItem()[0]->gameObject());
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.5);
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 1");
    EXPECT_FALSE(Data::GameData::IsTutorialShowing());

    // Home, and the reset with its confirmation.
    ASSERT_NO_FATAL_FAILURE(GoHome());
    EXPECT_EQ(UI::UIHome::Instance()->textPlayLevel->text, "Level 1");
    PressButton(HomeObject("ButtonClearData"));
    StepSeconds(0.5);
    UI::ClearDataPopup* confirm = UI::UIHome::Instance()->CurrentClearDataPopup();
    ASSERT_NE(confirm, nullptr);
    PressButton(FindDeep(&confirm->gameObject(), "ButtonDelete"));
    StepSeconds(UI::UIHome::ReloadDelay);
    ASSERT_TRUE(WaitForHome());
    StepSeconds(0.5);
    EXPECT_EQ(CoinManager::Instance()->Coin(), 0);
    EXPECT_EQ(UI::UIHome::Instance()->textPlayLevel->text, "Level 1");

    // What the next start finds: a fresh player's record and nothing else earned.
    app->NotifyQuit();
    app.reset();
    ResetStatics();
    {
        Engine::Platform::SqlitePrefsStore store(folder);
        EXPECT_EQ(store.GetString(Data::Keys::UserDataKey), Record(0, -1));
        EXPECT_EQ(store.GetInt(Data::Keys::CoinNumKey).value_or(0), 0);
        for (int id : Data::Const::TutorialLevels) {
            EXPECT_FALSE(store.HasKey(Data::Keys::TutorialCompletedKey(id))) << id;
        }
        EXPECT_FALSE(store.HasKey(Data::Keys::SoundKey));
    }
}

}  // namespace
}  // namespace Tolvar::Tests
