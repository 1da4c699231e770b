/*
 * Plays losses on the lose popup by stepping a test clock, and reads back what the popup shows,
 * buys, reports and reloads. Each test calls MakeStage first, which builds the purse, the
 * controllers and the canvas, and then opens popups on that canvas. Two seconds after opening, a
 * popup offers a revive if one is left and the coins cover its price, else a retry. The purse and
 * the revive counter live outside the popup, so popups opened one after another act as successive
 * losses of one attempt.
 */
#include "Popup/LevelLosePopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Data/GameData.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

class LevelLosePopupTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        CountGamePlayLoads();
    }

    // The gameplay scene's pieces the popup talks to, with `coins` in the purse.
    void MakeStage(int coins, int levelId) {
        MakeCoinManager(coins);
        Data::GameData::UserData().currentLevelId = levelId;
        Engine::CreateGameObject("SceneLoader")->AddComponent<Controller::SceneLoaderManager>();
        Engine::GameObject* controllers = Engine::CreateGameObject("Controllers");
        target = controllers->AddComponent<Controller::TargetController>();
        controllers->AddComponent<Controller::GamePlayController>();
        canvas = MakeCanvas();
        // One frame runs before the logs are emptied, so whatever building the stage played or
        // reported does not enter the counts the tests make.
        Step();
        audio->Clear();
        analytics->Clear();
    }

    // What the HUD does at a loss: a new copy of the template, opened.
    UI::LevelLosePopup* OpenPopup() {
        // Earlier copies are left alone, so a test that opens a second popup must keep the two
        // pointers apart or destroy the first.
        Engine::GameObject* root =
            Engine::Instantiate(Prefabs::PopupPrefabs::LevelLosePopup(), canvas);
        auto* popup = root->GetComponent<UI::LevelLosePopup>();
        popup->OnOpen();
        return popup;
    }

    // Opens a popup and waits for its offer (2 s of clock).
    UI::LevelLosePopup* OpenAndDecide() {
        UI::LevelLosePopup* popup = OpenPopup();
        // The extra frame carries the clock past the two-second mark, where a bare 2.0 could stop
        // just short of the decision.
        StepSeconds(2.0 + kFrame);
        return popup;
    }

    static bool ShowsRevive(UI::LevelLosePopup* p) {
        return p->popupContentObject->ActiveSelf() && p->revivePanelObject->ActiveSelf() &&
               !p->retryPanelObject->ActiveSelf();
    }
    static bool ShowsRetry(UI::LevelLosePopup* p) {
        return p->popupContentObject->ActiveSelf() && p->retryPanelObject->ActiveSelf() &&
               !p->revivePanelObject->ActiveSelf();
    }
    Engine::Button* PlayOnButton(UI::LevelLosePopup* p) {
        return FindDeep(&p->gameObject(), "ButtonPlayOn")->GetComponent<Engine::Button>();
    }
    Engine::Button* RetryButton(UI::LevelLosePopup* p) {
        return FindDeep(&p->gameObject(), "ButtonRetry")->GetComponent<Engine::Button>();
    }
    int Coins() { return Controller::CoinManager::Instance()->Coin(); }
    int GameEndReports() {
        int n = 0;
        for (const auto& e : analytics->events) n += (e.name == "game_end") ? 1 : 0;
        return n;
    }

    Controller::TargetController* target = nullptr;
    Engine::GameObject* canvas = nullptr;
};

// Brackets the two seconds from both sides: at 1.95 s the clock still shows, at 2.05 s the offer
// has replaced it. The panel itself has its full size from the start.
TEST_F(LevelLosePopupTest, ClockTicksForTwoSecondsBeforeAnyOffer) {
    MakeStage(200, 0);
    UI::LevelLosePopup* popup = OpenPopup();
    EXPECT_TRUE(popup->popupPanelGO->ActiveSelf());
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3::One());
    EXPECT_TRUE(popup->clockSkeleton->ActiveSelf());
    EXPECT_FALSE(popup->popupContentObject->ActiveSelf());
    EXPECT_EQ(CountClips("ticking"), 1);
    StepSeconds(1.95);
    EXPECT_TRUE(popup->clockSkeleton->ActiveSelf());
    EXPECT_FALSE(popup->popupContentObject->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(popup->clockSkeleton->ActiveSelf());
    EXPECT_TRUE(ShowsRevive(popup));
}

// Follows one purchase through each place it must leave a mark: the purse, the stored coin count,
// the revive counter and the level's countdown, which gets the 40 seconds the offer named.
TEST_F(LevelLosePopupTest, TwoHundredCoinsBuyOneReviveThenOnlyARetry) {
    MakeStage(200, 0);
    UI::LevelLosePopup* popup = OpenAndDecide();
    ASSERT_TRUE(ShowsRevive(popup));
    EXPECT_EQ(popup->textSecondsReviveImage->text, "+40s");
    EXPECT_EQ(popup->textSecondsReviveDes->text, "+40 seconds and keep playing?");
    EXPECT_EQ(popup->textCoinsRevive->text, "90");

    Press(PlayOnButton(popup));
    StepSeconds(0.15);
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 110);
    EXPECT_EQ(Data::GameData::UsedReviveCounter(), 1);
    EXPECT_TRUE(target->IsCountingDown());
    EXPECT_EQ(target->TimeCountDown(), 40);

    // The next loss of the same attempt: 110 < 150.
    UI::LevelLosePopup* second = OpenAndDecide();
    EXPECT_TRUE(ShowsRetry(second));
    EXPECT_EQ(Coins(), 110);
}

// The purse goes 1000, 910, 760, 470. The 470 left would still pay the last price of 290, yet the
// fourth loss gets the retry offer.
TEST_F(LevelLosePopupTest, ThousandCoinsBuyThreeRevivesAtRisingPricesAndNoFourth) {
    MakeStage(1000, 3);
    // Indexed by the revives already used in this attempt, which is why the reset further down
    // brings back the price of 90.
    const std::vector<int> prices{90, 150, 290};
    int expected = 1000;
    for (int i = 0; i < 3; ++i) {
        UI::LevelLosePopup* popup = OpenAndDecide();
        ASSERT_TRUE(ShowsRevive(popup)) << "loss " << i + 1;
        EXPECT_EQ(popup->textCoinsRevive->text, std::to_string(prices[i]));
        EXPECT_EQ(popup->SecondsToRevive(), 40);
        popup->OnButtonPlayOnClicked();
        expected -= prices[i];
        EXPECT_EQ(Coins(), expected);
        EXPECT_EQ(Data::GameData::UsedReviveCounter(), i + 1);
        Engine::Destroy(&popup->gameObject());
    }
    EXPECT_EQ(Coins(), 470);
    UI::LevelLosePopup* fourth = OpenAndDecide();
    EXPECT_TRUE(ShowsRetry(fourth));
    EXPECT_EQ(fourth->textLevelId->text, "LEVEL 4");

    // A new attempt prices the first revive at 90 again.
    Data::GameData::ResetUsedRevive();
    UI::LevelLosePopup* fresh = OpenAndDecide();
    // The purse still holds 470, so only the counter's reset can have turned the offer from retry
    // to revive.
    ASSERT_TRUE(ShowsRevive(fresh));
    EXPECT_EQ(fresh->textCoinsRevive->text, "90");
}

// 89 is one coin short of the first revive. The level id 4 is shown and reported as level 5.
TEST_F(LevelLosePopupTest, TooFewCoinsGoStraightToTheRetryOfferWithSoundAndOneReport) {
    MakeStage(89, 4);
    UI::LevelLosePopup* popup = OpenAndDecide();
    EXPECT_TRUE(ShowsRetry(popup));
    EXPECT_FALSE(popup->clockSkeleton->ActiveSelf());
    EXPECT_EQ(popup->textLevelId->text, "LEVEL 5");
    EXPECT_EQ(CountClips("level_lose"), 1);
    ASSERT_EQ(GameEndReports(), 1);
    // The assertion above guarantees an event to read; back() is the game_end report only while
    // nothing is logged after it.
    const Engine::Json& report = analytics->events.back().parameters;
    EXPECT_EQ(report["completed"], false);
    EXPECT_EQ(report["score"], 0);
    EXPECT_EQ(report["level"], 5);
    EXPECT_EQ(gamePlayLoads, 0);
}

// Times count from the opening: at 3.95 s the button has no size, at 4.4 s it is growing but
// refuses a press, at 4.65 s it has its full size and can be pressed.
TEST_F(LevelLosePopupTest, GiveUpCannotBePressedBeforeFourAndAHalfSeconds) {
    MakeStage(200, 0);
    UI::LevelLosePopup* popup = OpenPopup();
    const double start = Engine::Time::GameTime();
    StepSeconds(2.1);
    ASSERT_TRUE(ShowsRevive(popup));
    Engine::Button* noThanks = popup->buttonNoThanks;
    EXPECT_EQ(noThanks->transform().LocalScale(), Engine::Vec3::Zero());
    EXPECT_FALSE(noThanks->interactable);

    // Growing from 4 s on, pressable once grown.
    while (Engine::Time::GameTime() - start < 3.95) Step();
    EXPECT_EQ(noThanks->transform().LocalScale(), Engine::Vec3::Zero());
    while (Engine::Time::GameTime() - start < 4.4) Step();
    EXPECT_GT(noThanks->transform().LocalScale().x, 0.0f);
    EXPECT_FALSE(noThanks->interactable);
    // A press on the half-grown button must change nothing; the 0.2 s gives a wrongly accepted
    // press time to show its effect.
    Press(noThanks);
    StepSeconds(0.2);
    EXPECT_TRUE(ShowsRevive(popup));
    while (Engine::Time::GameTime() - start < 4.65) Step();
    EXPECT_TRUE(noThanks->interactable);
    EXPECT_EQ(noThanks->transform().LocalScale(), Engine::Vec3::One());
}

// The loss is reported when the player gives up, not while the revive offer stands, and the level
// reloads only on the retry press.
TEST_F(LevelLosePopupTest, GivingUpShowsTheRetryOfferWithoutReloading) {
    MakeStage(200, 2);
    UI::LevelLosePopup* popup = OpenPopup();
    StepSeconds(4.65);
    ASSERT_TRUE(popup->buttonNoThanks->interactable);
    EXPECT_EQ(GameEndReports(), 0);
    Press(popup->buttonNoThanks);
    StepSeconds(0.15);
    EXPECT_TRUE(ShowsRetry(popup));
    EXPECT_EQ(popup->textLevelId->text, "LEVEL 3");
    EXPECT_EQ(CountClips("level_lose"), 1);
    EXPECT_EQ(GameEndReports(), 1);
    EXPECT_EQ(Coins(), 200);
    StepSeconds(1.0);
    EXPECT_EQ(gamePlayLoads, 0);

    Press(RetryButton(popup));
    ASSERT_TRUE(StepUntil([this] { return gamePlayLoads > 0; }, 2));
    EXPECT_EQ(gamePlayLoads, 1);
}

TEST_F(LevelLosePopupTest, TwoFastRetryPressesReloadOnce) {
    MakeStage(0, 0);
    UI::LevelLosePopup* popup = OpenAndDecide();
    ASSERT_TRUE(ShowsRetry(popup));
    Press(RetryButton(popup));
    Step();
    Press(RetryButton(popup));
    // The handler itself also ignores a second call while the reload is under way.
    popup->OnButtonRetryClicked();
    StepSeconds(1.0);
    EXPECT_EQ(gamePlayLoads, 1);
}

TEST_F(LevelLosePopupTest, PlayOnWithoutEnoughCoinsShowsTheNoticeAndBuysNothing) {
    MakeStage(200, 0);
    UI::LevelLosePopup* popup = OpenAndDecide();
    ASSERT_TRUE(ShowsRevive(popup));
    // Something drained the purse while the offer was up.
    Controller::CoinManager::Instance()->DoPurchase("revive", 150);
    Engine::GameObject* notice = popup->transformTextNotEnoughCoins;
    const double start = Engine::Time::GameTime();
    popup->OnButtonPlayOnClicked();
    EXPECT_TRUE(popup->IsShowingAlertCoin());
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Data::GameData::UsedReviveCounter(), 0);

    // Presses during the first half second are ignored; the notice is not restarted later.
    StepSeconds(0.3);
    popup->OnButtonPlayOnClicked();
    while (Engine::Time::GameTime() - start < 1.0) Step();
    popup->OnButtonPlayOnClicked();
    EXPECT_TRUE(notice->ActiveSelf());
    while (Engine::Time::GameTime() - start < 1.75) Step();
    EXPECT_TRUE(notice->ActiveSelf());
    while (Engine::Time::GameTime() - start < 1.85) Step();
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_FALSE(popup->IsShowingAlertCoin());
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(ShowsRevive(popup));
}

// Giving up comes 0.6 s into a notice that would otherwise run for about 1.8 s, so its
// disappearance here is the work of giving up.
TEST_F(LevelLosePopupTest, GivingUpHidesANoticeOnShow) {
    MakeStage(200, 0);
    UI::LevelLosePopup* popup = OpenPopup();
    StepSeconds(4.65);
    Controller::CoinManager::Instance()->DoPurchase("revive", 150);
    popup->OnButtonPlayOnClicked();
    ASSERT_TRUE(popup->IsShowingAlertCoin());
    StepSeconds(0.6);
    popup->OnButtonGiveUpClicked();
    EXPECT_FALSE(popup->transformTextNotEnoughCoins->ActiveSelf());
    EXPECT_FALSE(popup->IsShowingAlertCoin());
    EXPECT_TRUE(ShowsRetry(popup));
    // The stopped notice does not come back.
    StepSeconds(2.0);
    EXPECT_FALSE(popup->transformTextNotEnoughCoins->ActiveSelf());
}

// The popup closes at once, well before its two-second decision. Only the sound and analytics
// records are read afterwards, because the popup may already be gone.
TEST_F(LevelLosePopupTest, ScheduledDecisionDiesWithThePopup) {
    MakeStage(200, 0);
    UI::LevelLosePopup* popup = OpenPopup();
    popup->OnCloseImmediately();
    StepSeconds(2.5);
    EXPECT_EQ(CountClips("level_lose"), 0);
    EXPECT_EQ(GameEndReports(), 0);
}

}  // namespace
}  // namespace Tolvar::Tests
