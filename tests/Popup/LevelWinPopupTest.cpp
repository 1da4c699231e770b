/*
 * Plays the win popup against a stepped clock, from the opening of the panel to the load of the
 * next level. MakeStage wins a level through the controllers, so progress and reward are stored
 * and the current id has moved on before OpenPopup hands the popup its unlock ranges. A level
 * inside a range gets a filling progress bar, and a celebration at the range's end; a level
 * outside them, or one whose progress was already shown, gets the plain picture. The next button
 * grows after that, and then the coin probe hears the gain effect.
 */
#include "Popup/LevelWinPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Data/GameData.h"
#include "Data/GameState.h"
#include "Data/LevelResult.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/CoinEventProbe.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

// levelStart is the last level before the range and levelEnd the last one in it: Range(5, 15) at
// the win of level 6 goes from 0% to 10%, and Range(0, 5) ends with level 5.
Config::UnlockProgressSO Range(int start, int end, const std::string& title) {
    Config::UnlockProgressSO range;
    range.levelStart = start;
    range.levelEnd = end;
    range.textTitle = title;
    range.textDes = "description of " + title;
    range.spriteThumb = Engine::Sprite("unlock_1");
    return range;
}

class LevelWinPopupTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        CountGamePlayLoads();
    }

    // A level numbered `wonNumber` (id + 1) has just been won with `coins` before the win: the
    // play controller has stored the progress and the reward, and the current id already names
    // the next level.
    void MakeStage(int coins, int wonNumber) {
        MakeCoinManager(coins);
        // The id before the win is one less than the number, and the win moves it on: for
        // wonNumber 5 it goes from 4 to 5, which the assertion below confirms.
        Data::GameData::UserData().currentLevelId = wonNumber - 1;
        Engine::CreateGameObject("SceneLoader")->AddComponent<Controller::SceneLoaderManager>();
        Engine::GameObject* controllers = Engine::CreateGameObject("Controllers");
        controllers->AddComponent<Controller::TargetController>();
        controllers->AddComponent<Controller::GamePlayController>();
        canvas = MakeCanvas();
        Step();
        Controller::GameManager::Instance()->ChangeState(Data::GameState::Playing);
        Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(Data::LevelResult::Win);
        ASSERT_EQ(Data::GameData::CurrentLevelId(), wonNumber);
        audio->Clear();
        haptics->Clear();
    }

    UI::LevelWinPopup* OpenPopup(std::vector<Config::UnlockProgressSO> ranges) {
        Engine::GameObject* root =
            Engine::Instantiate(Prefabs::PopupPrefabs::LevelWinPopup(), canvas);
        auto* popup = root->GetComponent<UI::LevelWinPopup>();
        // Replaces the list the template brings along, and must come before OnOpen, which chooses
        // the range.
        popup->listUnlockProgress = std::move(ranges);
        popup->OnOpen();
        return popup;
    }

    int Coins() { return Controller::CoinManager::Instance()->Coin(); }

    Engine::GameObject* canvas = nullptr;
    // Listens from the construction of the fixture, so it also covers the win in MakeStage; the
    // exact lists of effects expected below show that the win itself raised none.
    CoinEventProbe coinEvents;
};

// Reads the list from a fresh copy without opening it, since OpenPopup would overwrite it. The
// size is asserted first so that the loop can index both lists.
TEST_F(LevelWinPopupTest, TemplateReadsTheConfiguredUnlockRanges) {
    MakeStage(0, 1);
    Engine::GameObject* root = Engine::Instantiate(Prefabs::PopupPrefabs::LevelWinPopup(), canvas);
    auto* popup = root->GetComponent<UI::LevelWinPopup>();
    const auto configured = Config::UnlockProgressSO::LoadList();
    ASSERT_EQ(popup->listUnlockProgress.size(), configured.size());
    for (std::size_t i = 0; i < configured.size(); ++i) {
        EXPECT_EQ(popup->listUnlockProgress[i].levelEnd, configured[i].levelEnd);
    }
}

// The current id already names the next level and so equals the number just won: winning id 0
// leaves id 1, and the caption is LEVEL 1.
TEST_F(LevelWinPopupTest, CaptionShowsTheNumberOfTheLevelWon) {
    MakeStage(0, 1);
    UI::LevelWinPopup* popup = OpenPopup({});
    EXPECT_EQ(popup->textLevelId->text, "LEVEL 1");
    EXPECT_EQ(CountClips("level_win"), 1);
    // The panel grows in from half size.
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3(0.5f, 0.5f, 0.5f));
}

// first and last are the texts before and after the bar moves, in whole percent rounded up: one
// level of three is 33.3, shown as 34%, and two are 66.7, shown as 67%. fraction is the unrounded
// share at the end.
struct FillCase {
    int levelStart;
    int levelEnd;
    int won;
    std::string first;
    std::string last;
    float fraction;
};

class LevelWinPopupFillTest : public LevelWinPopupTest,
                              public ::testing::WithParamInterface<FillCase> {};

TEST_P(LevelWinPopupFillTest, BarMovesOneLevelsShareInZeroPointEightSeconds) {
    const FillCase c = GetParam();
    MakeStage(0, c.won);
    UI::LevelWinPopup* popup = OpenPopup({Range(c.levelStart, c.levelEnd, "Prism")});
    ASSERT_TRUE(popup->CurrentUnlockProgress().has_value());
    EXPECT_EQ(popup->CurrentUnlockProgress()->levelCount, c.levelEnd - c.levelStart);
    EXPECT_TRUE(popup->unlockProcessPanel->ActiveSelf());
    EXPECT_FALSE(popup->imageWinNormalObject->ActiveSelf());
    EXPECT_EQ(popup->textPercent->text, c.first);
    EXPECT_EQ(popup->imageSliderProgress->sprite, Engine::Sprite("unlock_1"));
    EXPECT_EQ(popup->imageUnlockItem->sprite, Engine::Sprite("unlock_1"));
    EXPECT_FALSE(popup->textTitle->gameObject().ActiveSelf());

    std::vector<std::string> shown{popup->textPercent->text};
    const double start = Engine::Time::GameTime();
    // The two-second limit ends the loop if the bar never stops, and the duration check then fails
    // instead of the test hanging.
    while (popup->IsProgressing() && Engine::Time::GameTime() - start < 2) {
        Step();
        // Keeps a text only when it changes, which is what allows the strict comparison below.
        if (popup->textPercent->text != shown.back()) shown.push_back(popup->textPercent->text);
    }
    const double took = Engine::Time::GameTime() - start;
    EXPECT_NEAR(took, 0.8, 0.05);
    EXPECT_EQ(shown.back(), c.last);
    // It counts through the steps, never backwards.
    EXPECT_GT(shown.size(), 5u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
    }
    EXPECT_NEAR(popup->imageSliderProgress->fillAmount, c.fraction, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, LevelWinPopupFillTest,
                         ::testing::Values(FillCase{0, 5, 1, "0%", "20%", 0.2f},
                                           FillCase{0, 5, 3, "40%", "60%", 0.6f},
                                           FillCase{0, 3, 2, "34%", "67%", 2.0f / 3.0f},
                                           FillCase{5, 15, 6, "0%", "10%", 0.1f},
                                           FillCase{0, 5, 5, "80%", "100%", 1.0f}),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             const FillCase& c = info.param;
                             return "Levels" + std::to_string(c.levelStart) + "To" +
                                    std::to_string(c.levelEnd) + "_Won" + std::to_string(c.won);
                         });

// Added up from the opening: the bar is full by 0.85 s, the success panel has settled at 1.10 s,
// the reward display is still hidden at 2.30 s and visible at 2.50 s, and the gain effect has come
// by 3.10 s.
TEST_F(LevelWinPopupTest, ReachingTheEndOfARangeCelebratesTheItem) {
    MakeStage(0, 5);
    UI::LevelWinPopup* popup = OpenPopup({Range(0, 5, "Prism Lens")});
    // Moved off centre so that finding it at (0, 0) later shows the celebration put it there.
    popup->rectImageUnlockItem->anchoredPosition = {0, 40};
    StepSeconds(0.85);
    EXPECT_FALSE(popup->IsProgressing());
    EXPECT_EQ(popup->PercentInt(), 100);
    EXPECT_FALSE(popup->textPercent->gameObject().ActiveSelf());
    EXPECT_TRUE(popup->textTitle->gameObject().ActiveSelf());
    EXPECT_EQ(popup->textTitle->text, "Prism Lens");
    EXPECT_EQ(popup->rectImageUnlockItem->anchoredPosition, Engine::Vec2(0, 0));
    EXPECT_TRUE(popup->unlockSuccessPanel->ActiveSelf());
    EXPECT_GT(popup->unlockSuccessPanel->transform().LocalScale().x, 1.0f);
    StepSeconds(0.25);
    EXPECT_EQ(popup->unlockSuccessPanel->transform().LocalScale(), Engine::Vec3::One());

    // The pause, then the next button grows and the reward (stored at the win) is shown.
    EXPECT_FALSE(popup->coinObject->ActiveSelf());
    StepSeconds(1.2);
    EXPECT_FALSE(popup->coinObject->ActiveSelf());
    EXPECT_TRUE(coinEvents.effects.empty());
    StepSeconds(0.2);
    EXPECT_TRUE(popup->coinObject->ActiveSelf());
    StepSeconds(0.6);
    EXPECT_EQ(coinEvents.effects, std::vector<int>{-100});
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(popup->buttonNext->interactable);
}

TEST_F(LevelWinPopupTest, LevelOutsideEveryRangeShowsThePlainWinPicture) {
    MakeStage(0, 6);
    UI::LevelWinPopup* popup = OpenPopup({Range(0, 5, "Prism")});
    EXPECT_FALSE(popup->CurrentUnlockProgress().has_value());
    EXPECT_TRUE(popup->imageWinNormalObject->ActiveSelf());
    EXPECT_FALSE(popup->unlockProcessPanel->ActiveSelf());
    EXPECT_TRUE(popup->coinObject->ActiveSelf());
}

// Level 3 equals both bounds of the empty range and lies between those of the inverted one. Their
// level counts would be 0 and -3, which give the bar no share to move.
TEST_F(LevelWinPopupTest, EmptyAndInvertedRangesNeverMatch) {
    MakeStage(0, 3);
    UI::LevelWinPopup* popup = OpenPopup({Range(3, 3, "Empty"), Range(5, 2, "Inverted")});
    EXPECT_FALSE(popup->CurrentUnlockProgress().has_value());
    EXPECT_TRUE(popup->imageWinNormalObject->ActiveSelf());
}

// Level 4 lies in the last two ranges. The text tells them apart: First starts at 1/4, 25%, while
// Second would start at 3/5, 60%.
TEST_F(LevelWinPopupTest, FirstMatchingRangeInListOrderWins) {
    MakeStage(0, 4);
    UI::LevelWinPopup* popup =
        OpenPopup({Range(10, 20, "Later"), Range(2, 6, "First"), Range(0, 5, "Second")});
    ASSERT_TRUE(popup->CurrentUnlockProgress().has_value());
    EXPECT_EQ(popup->CurrentUnlockProgress()->textTitle, "First");
    EXPECT_EQ(popup->textPercent->text, "25%");
}

TEST_F(LevelWinPopupTest, ProgressAlreadyShownForThisLevelShowsThePlainPicture) {
    MakeStage(0, 2);
    // Marks the number of the level just won, and must be set before the popup opens, because the
    // choice between bar and picture is made then. Without it level 2 would match the range.
    Data::GameData::SetUnlockProgressPopupShown(2);
    UI::LevelWinPopup* popup = OpenPopup({Range(0, 5, "Prism")});
    EXPECT_TRUE(popup->imageWinNormalObject->ActiveSelf());
    EXPECT_FALSE(popup->unlockProcessPanel->ActiveSelf());
}

// The reward is stored with the progress at the win, before the popup opens; the popup shows it
// once, after its next button has grown, and pressing next never pays again.
TEST_F(LevelWinPopupTest, TheRewardStoredAtTheWinIsShownOnceAfterTheNextButtonHasGrown) {
    MakeStage(250, 8);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 350);
    EXPECT_EQ(Controller::GamePlayController::Instance()->WinReward(), 100);
    UI::LevelWinPopup* popup = OpenPopup({});
    Engine::Button* next = popup->buttonNext;
    EXPECT_FALSE(next->interactable);
    EXPECT_EQ(next->transform().LocalScale(), Engine::Vec3::Zero());
    StepSeconds(0.45);
    EXPECT_TRUE(coinEvents.effects.empty());
    EXPECT_FALSE(next->interactable);
    StepSeconds(0.1);
    EXPECT_EQ(coinEvents.effects, std::vector<int>{-100});
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 1);
    EXPECT_EQ(Coins(), 350);
    EXPECT_TRUE(next->interactable);
    EXPECT_EQ(next->transform().LocalScale(), Engine::Vec3::One());

    // The reward display shrinks away half a second later.
    StepSeconds(1.1);
    EXPECT_EQ(popup->coinObject->transform().LocalScale(), Engine::Vec3::Zero());
    EXPECT_EQ(Coins(), 350);

    // A value other than -1, so the check after the load shows that moving on has cleared it.
    Data::GameData::SetLevelIdRandom(12);
    // Presses on the button and direct calls: one next level, whatever comes first. The popup
    // goes with the scene after that, so nothing of it is touched below.
    Press(next);
    Press(next);
    popup->OnButtonNextClicked();
    popup->OnButtonNextClicked();
    ASSERT_TRUE(StepUntil([this] { return gamePlayLoads > 0; }, 2));
    // Runs on after the first load so that a second one, caused by the extra presses, would still
    // be counted.
    StepSeconds(0.5);
    EXPECT_EQ(gamePlayLoads, 1);
    EXPECT_EQ(Data::GameData::LevelIdRandom(), -1);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 350);
    EXPECT_EQ(coinEvents.effects.size(), 1u);
}

}  // namespace
}  // namespace Tolvar::Tests
