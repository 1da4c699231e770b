/*
 * Checks the coin counter from a gain to the last number shown: AddCoins on the manager sets eight
 * coins flying, the number stands still for about a second, then climbs in ticks to the new
 * balance. The tests move game time on frame by frame and read the text, the coins and the
 * recorded sounds in between. Some break into that course with a second gain, an inactive counter,
 * a forced stop or a very small change. MakeCounter has to run first, because it creates the
 * manager that the tests then pay into.
 */
#include "UI/UICoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "Core/CoinPlayEffectEvent.h"
#include "Core/Signals.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Prefab.h"
#include "Engine/Time.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/CaseName.h"
#include "Support/PopupTestWorld.h"
#include "UI/UICoinEffect.h"
#include "UI/UICoinFlyItem.h"

namespace Tolvar::Tests {
namespace {

class UICoinTest : public PopupTestWorld {
  protected:
    UI::UICoin* MakeCounter(int balance, bool hasCoinEffect) {
        manager = MakeCoinManager(balance);
        Engine::GameObject* root =
            Engine::Instantiate(Prefabs::PopupPrefabs::CoinCounter(hasCoinEffect), MakeCanvas());
        auto* counter = root->GetComponent<UI::UICoin>();
        Step();
        // Sounds recorded during setup are dropped here, so CountClips later counts only what the
        // test itself set off.
        audio->Clear();
        return counter;
    }

    // Steps for `seconds` and returns every distinct number shown, in order.
    std::vector<std::string> Watch(UI::UICoin* counter, double seconds) {
        // The list starts with the text already on screen and grows only when the text differs
        // from the last entry. A number that comes back after others is therefore listed again,
        // like the 50 at both ends of the payload -5 case.
        std::vector<std::string> shown{counter->textCoin->text};
        const double end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end) {
            Step();
            if (counter->textCoin->text != shown.back()) shown.push_back(counter->textCoin->text);
        }
        return shown;
    }

    // Null until MakeCounter has run.
    Controller::CoinManager* manager = nullptr;
};

// The first entry of `shown` is the starting balance and the last is that balance plus the 100
// coins the test adds.
struct CountCase {
    int balance;
    std::vector<std::string> shown;
};

class UICoinCountTest : public UICoinTest, public ::testing::WithParamInterface<CountCase> {};

// The step is an eighth of the gain, rounded up: 100 / 8 = 12.5 gives 13. Seven ticks from 0 reach
// 91, and the eighth would pass the target at 104, so it shows 100 instead.
TEST_P(UICoinCountTest, WinRewardCountsUpInEighthsAfterOneSecond) {
    const CountCase c = GetParam();
    UI::UICoin* counter = MakeCounter(c.balance, true);
    manager->AddCoins(100, "level_win", true);

    // The number stays put while the coins fly.
    const std::vector<std::string> during = Watch(counter, 0.95);
    EXPECT_EQ(during, std::vector<std::string>{c.shown.front()});
    EXPECT_FALSE(counter->IsChangingCoin());
    // The step is already known during the flight, before the first tick uses it.
    EXPECT_EQ(counter->StepChangeCoin(), 13);

    std::vector<std::string> all = during;
    const std::vector<std::string> rest = Watch(counter, 1.5);
    // The second Watch begins with the number the first one ended on, so its first entry is
    // skipped to avoid listing that number twice.
    all.insert(all.end(), rest.begin() + 1, rest.end());
    EXPECT_EQ(all, c.shown);
    EXPECT_FALSE(counter->IsChangingCoin());
    EXPECT_EQ(CountClips("coins"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, UICoinCountTest,
    ::testing::Values(CountCase{0, {"0", "13", "26", "39", "52", "65", "78", "91", "100"}},
                      CountCase{250,
                                {"250", "263", "276", "289", "302", "315", "328", "341", "350"}},
                      CountCase{1950,
                                {"1,950", "1,963", "1,976", "1,989", "2,002", "2,015", "2,028",
                                 "2,041", "2,050"}}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
        // Test names may hold only letters, digits and underscores; these balances are not
        // negative, so to_string is enough.
        return "Balance" + std::to_string(info.param.balance);
    });

TEST_F(UICoinTest, TicksAreAboutEightHundredthsApart) {
    UI::UICoin* counter = MakeCounter(0, true);
    manager->AddCoins(100, "level_win", true);
    std::vector<double> changes;
    std::string last = counter->textCoin->text;
    const double start = Engine::Time::GameTime();
    while (Engine::Time::GameTime() - start < 2.0) {
        Step();
        if (counter->textCoin->text != last) {
            last = counter->textCoin->text;
            changes.push_back(Engine::Time::GameTime() - start);
        }
    }
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(changes.size(), 8u);
    // One second of flight plus one tick of 0.08 s gives 1.08 s. The tolerance leaves room for
    // changes being seen only at whole frames.
    EXPECT_NEAR(changes.front(), 1.08, 0.04);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i] - changes[i - 1], 0.08, 0.02);
    }
}

// The second gain makes the balance 200, and its count starts at 200 - 100 = 100. The text still
// reads 0 at that moment, so the first tick jumps from 0 straight to 113.
TEST_F(UICoinTest, SecondGainDuringTheFlightCutsTheFirstOffAndCountsFromItsOwnStart) {
    UI::UICoin* counter = MakeCounter(0, true);
    manager->AddCoins(100, "level_win", true);
    StepSeconds(0.5);
    manager->AddCoins(100, "level_win", true);
    EXPECT_EQ(counter->CoinTmp(), 100);

    const std::vector<std::string> shown = Watch(counter, 2.5);
    const std::vector<std::string> expected{"0",   "113", "126", "139", "152",
                                            "165", "178", "191", "200"};
    EXPECT_EQ(shown, expected);
    // The first effect never reached its counting step: one coin sound only.
    EXPECT_EQ(CountClips("coins"), 1);
}

TEST_F(UICoinTest, SecondGainWhileCountingRestartsFromTheNewStart) {
    UI::UICoin* counter = MakeCounter(0, true);
    manager->AddCoins(100, "level_win", true);
    // Ticks fall at about 1.08 s and 1.16 s, so at 1.2 s the first count is under way but far from
    // its end.
    StepSeconds(1.2);
    ASSERT_TRUE(counter->IsChangingCoin());
    manager->AddCoins(100, "level_win", true);
    // The new gain stops the running count within the same call, and the number then stays frozen
    // while the second flight lasts.
    EXPECT_FALSE(counter->IsChangingCoin());

    const std::string frozen = counter->textCoin->text;
    const std::vector<std::string> shown = Watch(counter, 2.5);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), frozen);
    EXPECT_EQ(shown[1], "113");
    EXPECT_EQ(shown.back(), "200");
    // Both counts got as far as starting here, so each played its sound, unlike a gain that is cut
    // off in flight.
    EXPECT_EQ(CountClips("coins"), 2);
}

TEST_F(UICoinTest, CounterWithoutEffectKeepsTheOldBalanceUntilTheNextRefresh) {
    UI::UICoin* counter = MakeCounter(250, false);
    manager->AddCoins(100, "level_win", true);
    StepSeconds(2.5);
    EXPECT_EQ(counter->textCoin->text, "250");
    // A purchase refreshes the text at once from the real balance: 250 + 100 - 90 = 260. The gain
    // that was not shown before is included.
    manager->DoPurchase("revive", 90);
    EXPECT_EQ(counter->textCoin->text, "260");
}

TEST_F(UICoinTest, InactiveCounterStopsListeningAndListensAgainWhenActive) {
    UI::UICoin* counter = MakeCounter(0, true);
    counter->gameObject().SetActive(false);
    manager->AddCoinTest();
    manager->AddCoins(100, "level_win", true);
    counter->gameObject().SetActive(true);
    // Long enough for a whole flight and count, which shows that a gain missed while inactive is
    // not played back later.
    StepSeconds(2.5);
    EXPECT_EQ(counter->textCoin->text, "0");
    EXPECT_FALSE(counter->IsChangingCoin());
    manager->AddCoinTest();
    // The refresh shows the full balance, including what was added while the counter was inactive,
    // and not the old text plus the last gain.
    EXPECT_EQ(counter->textCoin->text, "300");
}

struct SmallChangeCase {
    int payload;  // as raised: the change negated
    int balance;
    int step;
    std::vector<std::string> shown;
};

// The event is raised directly, so the balance itself does not move and the count starts at
// balance + payload. Payload -5 with balance 50 starts at 45 and first shows 46; payload 16 starts
// at 66 and goes down by 2 from 64.
class UICoinSmallChangeTest : public UICoinTest,
                              public ::testing::WithParamInterface<SmallChangeCase> {};

// A loss of fewer than 8 coins rounds to a step of 0; the count then ends at its first tick with
// the true balance instead of running for ever.
TEST_P(UICoinSmallChangeTest, CountAlwaysEndsOnTheBalance) {
    const SmallChangeCase c = GetParam();
    UI::UICoin* counter = MakeCounter(c.balance, true);
    Core::Signals::Get<Core::CoinPlayEffectEvent>()->Dispatch(c.payload);
    EXPECT_EQ(counter->StepChangeCoin(), c.step);
    const std::vector<std::string> shown = Watch(counter, 2.5);
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(counter->IsChangingCoin());
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, UICoinSmallChangeTest,
    ::testing::Values(SmallChangeCase{5, 50, 0, {"50"}}, SmallChangeCase{0, 50, 0, {"50"}},
                      SmallChangeCase{7, 50, 0, {"50"}},
                      SmallChangeCase{-5, 50, 1, {"50", "46", "47", "48", "49", "50"}},
                      SmallChangeCase{
                          16, 50, -2, {"50", "64", "62", "60", "58", "56", "54", "52", "50"}}),
    [](const ::testing::TestParamInfo<SmallChangeCase>& info) {
        const SmallChangeCase& c = info.param;
        // Payload and step can be negative, and a minus sign is not allowed in a test name, hence
        // NumberName for those two.
        return "Payload" + TestSupport::NumberName(c.payload) + "_Balance" +
               std::to_string(c.balance) + "_Step" + TestSupport::NumberName(c.step);
    });

TEST_F(UICoinTest, CoinsGrowSpinThenJumpOntoTheCounterIcon) {
    UI::UICoin* counter = MakeCounter(0, true);
    UI::UICoinEffect* effect = counter->uiCoinEffect;
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->coinItems.size(), 8u);
    ASSERT_EQ(effect->ListAnimCoinAnchorPos().size(), 8u);
    for (UI::UICoinFlyItem* coin : effect->coinItems) EXPECT_FALSE(coin->gameObject().ActiveSelf());

    manager->AddCoins(100, "level_win", true);
    const double start = Engine::Time::GameTime();
    UI::UICoinFlyItem* first = effect->coinItems[0];
    UI::UICoinFlyItem* last = effect->coinItems[7];
    // Checked without a Step in between: the coins are switched on and placed within the AddCoins
    // call.
    EXPECT_TRUE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->rect->anchoredPosition, effect->ListAnimCoinAnchorPos()[0]);
    EXPECT_EQ(first->JumpToPos(), effect->posCoinTop());

    // Coin 1 waits 0.05 * 1.5 + 0.667 s, coin 8 0.6 + 0.667 s, spinning meanwhile.
    StepSeconds(0.3);
    EXPECT_EQ(first->skeleton->AnimationName(), "rotate");
    EXPECT_TRUE(first->skeleton->AnimationLoops());
    EXPECT_GT(first->transform().LocalScale().x, 0.9f);
    while (Engine::Time::GameTime() - start < 0.742 - 2 * kFrame) Step();
    EXPECT_EQ(first->skeleton->AnimationName(), "rotate");
    // The loop above stops about two frames before coin 1 is due to leave at 0.742 s; four frames
    // more carry it just past that point.
    StepSeconds(4 * kFrame);
    EXPECT_EQ(first->skeleton->AnimationName(), "idle");
    EXPECT_FALSE(first->skeleton->AnimationLoops());
    // Coin 8 leaves at 1.267 s, so it is still waiting while coin 1 is already in the air.
    EXPECT_EQ(last->skeleton->AnimationName(), "rotate");

    // The coin icon sits at the top right, up and to the right of every starting place.
    EXPECT_GT(effect->posCoinTop().x, 50);
    EXPECT_GT(effect->posCoinTop().y, 500);

    // Everything has landed 0.3 to 0.5 s after leaving; a landed coin shrinks to nothing.
    while (Engine::Time::GameTime() - start < 1.267 + 0.5 + 2 * kFrame) Step();
    const Engine::Vec3 top = effect->posCoinTop();
    for (UI::UICoinFlyItem* coin : effect->coinItems) {
        EXPECT_EQ(coin->transform().LocalScale(), Engine::Vec3::Zero());
        EXPECT_NEAR(coin->rect->anchoredPosition.x, top.x, 1e-3f);
        EXPECT_NEAR(coin->rect->anchoredPosition.y, top.y, 1e-3f);
        // Landing only shrinks a coin and leaves its object active; ForceHideEffect is what
        // switches the objects off.
        EXPECT_TRUE(coin->gameObject().ActiveSelf());
    }
}

TEST_F(UICoinTest, CounterWithEffectDrawsOnThePopupLayer) {
    UI::UICoin* withEffect = MakeCounter(0, true);
    ASSERT_NE(withEffect->uiCoinEffect, nullptr);
    ASSERT_NE(withEffect->uiCoinEffect->canvas, nullptr);
    EXPECT_EQ(withEffect->uiCoinEffect->canvas->sortingLayerName, "Popup");
    EXPECT_TRUE(withEffect->uiCoinEffect->canvas->overrideSorting);

    Engine::GameObject* plain =
        Engine::Instantiate(Prefabs::PopupPrefabs::CoinCounter(false), MakeCanvas());
    auto* counter = plain->GetComponent<UI::UICoin>();
    EXPECT_FALSE(counter->hasCoinEffect);
    EXPECT_EQ(counter->uiCoinEffect, nullptr);
    // The canvas belongs to the effect: a counter built without one carries no canvas of its own
    // and so has no sorting layer to override.
    EXPECT_EQ(plain->GetComponent<Engine::Canvas>(), nullptr);
}

TEST_F(UICoinTest, ForceHideStopsTheFlightAndHidesEveryCoin) {
    UI::UICoin* counter = MakeCounter(0, true);
    manager->AddCoins(100, "level_win", true);
    StepSeconds(0.5);
    counter->ForceHideEffect();
    for (UI::UICoinFlyItem* coin : counter->uiCoinEffect->coinItems) {
        EXPECT_FALSE(coin->gameObject().ActiveSelf());
        EXPECT_EQ(coin->transform().LocalScale(), Engine::Vec3::Zero());
    }
    // Runs past the one-second mark at which counting would have begun. Text and sounds stay
    // untouched, so the stop cancels the pending count together with the flight.
    StepSeconds(2.0);
    EXPECT_EQ(counter->textCoin->text, "0");
    EXPECT_EQ(CountClips("coins"), 0);
}

}  // namespace
}  // namespace Tolvar::Tests
