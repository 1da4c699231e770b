/*
 * Checks how the coin balance is loaded from the "CoinNum" preference, changed by gains and
 * purchases, stored again and announced to listeners. A test that needs a starting balance seeds
 * the store before it calls Fresh(), because the manager has read the balance by the time Fresh()
 * returns. A CoinEventProbe created after that records the effect and refresh events the manager
 * raises. The parameterized suite starts the manager on stored values of the wrong type or range,
 * with and without a working store. The last tests cover the upper limit and gains that go through
 * a PrefsBatch.
 */
#include "BaseControllers/CoinManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Data/Const.h"
#include "Data/GameSettings.h"
#include "Engine/GameObject.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"
#include "Popup/CoinEventProbe.h"
#include "Support/CaseName.h"
#include "Support/LogCapture.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

class CoinManagerTest : public PopupTestWorld {
  protected:
    // Steps once after adding the component so that the manager's start-up has run before the test
    // uses it. Anything the manager should find in the store must be there before this call.
    Controller::CoinManager* Fresh() {
        Engine::GameObject* object = Engine::CreateGameObject("CoinManager");
        auto* manager = object->AddComponent<Controller::CoinManager>();
        Step();
        return manager;
    }
};

TEST_F(CoinManagerTest, FreshInstallHasNoCoinsAndTheFirstWinStoresOneHundred) {
    Controller::CoinManager* manager = Fresh();
    EXPECT_EQ(Controller::CoinManager::Instance(), manager);
    EXPECT_EQ(manager->Coin(), 0);
    // Starting on an empty store reads as 0 but must not create the key. The -1 default below
    // likewise tells a missing entry from a stored 0.
    EXPECT_FALSE(Engine::Prefs::HasKey("CoinNum"));
    manager->AddCoins(100, "level_win", true);
    EXPECT_EQ(manager->Coin(), 100);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 100);
}

TEST_F(CoinManagerTest, StoredBalanceIsLoaded) {
    Engine::Prefs::SetInt("CoinNum", 1234);
    EXPECT_EQ(Fresh()->Coin(), 1234);
}

TEST_F(CoinManagerTest, GainWithEffectRaisesTheNegatedAmountAndNoRefresh) {
    Controller::CoinManager* manager = Fresh();
    CoinEventProbe probe;
    manager->AddCoins(100, "level_win", true);
    // The effect event carries the gain with its sign turned: 100 coins added arrive as -100.
    // Listeners get this event in place of a refresh, so the refresh count stays 0.
    EXPECT_EQ(probe.effects, std::vector<int>{-100});
    EXPECT_EQ(probe.refreshes, 0);
    // Vibration is on in a fresh install: one pop.
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 1);
}

TEST_F(CoinManagerTest, GainWithEffectDoesNotVibrateWhenVibrationIsOff) {
    Controller::CoinManager* manager = Fresh();
    // This call toggles the setting. A fresh install has vibration on, so one call turns it off.
    Data::GameSettings::ChangeVibrate();
    manager->AddCoins(100, "level_win", true);
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 0);
}

TEST_F(CoinManagerTest, GainWithoutEffectRaisesNothing) {
    Controller::CoinManager* manager = Fresh();
    CoinEventProbe probe;
    // The last argument switches off both the event and the vibration; the balance still changes,
    // and no refresh is raised in their place.
    manager->AddCoins(40, "rewarded_ad", false);
    EXPECT_EQ(manager->Coin(), 40);
    EXPECT_TRUE(probe.effects.empty());
    EXPECT_EQ(probe.refreshes, 0);
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 0);
}

TEST_F(CoinManagerTest, PurchaseSpendsStoresAndRefreshesCounters) {
    Engine::Prefs::SetInt("CoinNum", 200);
    Controller::CoinManager* manager = Fresh();
    CoinEventProbe probe;
    // The limit is inclusive: with 200 coins a price of 200 can be paid and 201 cannot.
    EXPECT_TRUE(manager->CanPurchase(200));
    EXPECT_FALSE(manager->CanPurchase(201));
    // 200 - 90 leaves 110, in memory and in the store. Spending raises a refresh and no effect,
    // the reverse of a gain with effect.
    manager->DoPurchase("revive", 90);
    EXPECT_EQ(manager->Coin(), 110);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 110);
    EXPECT_EQ(probe.refreshes, 1);
    EXPECT_TRUE(probe.effects.empty());
}

TEST_F(CoinManagerTest, TestButtonsAddAndReset) {
    Controller::CoinManager* manager = Fresh();
    CoinEventProbe probe;
    // Each call adds 100 and raises one refresh, so two calls give 200 coins and two refreshes.
    manager->AddCoinTest();
    manager->AddCoinTest();
    EXPECT_EQ(manager->Coin(), 200);
    EXPECT_EQ(probe.refreshes, 2);
    manager->ResetCoinTest();
    EXPECT_EQ(manager->Coin(), 0);
    // The reset stores a real 0; had it removed the key, the -1 default would come back here.
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 0);
}

TEST_F(CoinManagerTest, SecondManagerDestroysItsOwnObjectAndTheFirstKeepsTheBalance) {
    Engine::Prefs::SetInt("CoinNum", 300);
    Controller::CoinManager* first = Fresh();
    first->DoPurchase("revive", 90);

    Engine::GameObject* other = Engine::CreateGameObject("CoinManager");
    // The second object is destroyed during the step, so its fate is read through a Ref, which
    // turns false, and not through the raw pointer.
    Engine::Ref<Engine::GameObject> otherRef(other);
    other->AddComponent<Controller::CoinManager>();
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Controller::CoinManager::Instance(), first);
    // 300 - 90 = 210: the short-lived second manager neither took over the instance nor disturbed
    // the balance of the first.
    EXPECT_EQ(first->Coin(), 210);
}

TEST_F(CoinManagerTest, SurvivesASceneChange) {
    Controller::CoinManager* manager = Fresh();
    Engine::Ref<Controller::CoinManager> ref(manager);
    manager->AddCoins(100, "level_win", false);
    Engine::SceneManager::Register("PopupTestOther", [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneAsync("PopupTestOther");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsLoaded("PopupTestOther"); }, 1));
    Step(2);
    // Without this check the test could pass while the old scene was still loaded, and the
    // manager's survival would prove nothing.
    EXPECT_FALSE(Engine::SceneManager::IsLoaded("PopupTest"));
    ASSERT_TRUE(ref);
    EXPECT_EQ(Controller::CoinManager::Instance(), manager);
    EXPECT_EQ(manager->Coin(), 100);
}

TEST_F(CoinManagerTest, InstanceIsClearedWhenTheManagerGoes) {
    Controller::CoinManager* manager = Fresh();
    Engine::Destroy(&manager->gameObject());
    // The instance is checked after a step, once the destruction has been carried out. It must
    // then be null and not point at the dead manager.
    Step();
    EXPECT_EQ(Controller::CoinManager::Instance(), nullptr);
}

// A stored balance the game did not write itself: read as well as it can be, and copied away
// before the first change writes over it. When the copy cannot be stored, the stored value is
// never written over: the coins of this session live in memory only.
struct StoredBalanceCase {
    const char* name;
    std::function<void()> store;  // what the store holds at start
    // Makes store writes fail, but only while the manager starts.
    bool copyFails;
    int balance;          // what the manager reads
    bool backedUp;        // "CoinNum.backup" holds the original afterwards
    int storedAfterGain;  // "CoinNum" after a gain of 100, or -1 when it is left as it was
};

// PopupTestWorld already brings in the gtest Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class CoinManagerStoredBalance : public CoinManagerTest,
                                 public ::testing::WithParamInterface<StoredBalanceCase> {};

TEST_P(CoinManagerStoredBalance, IsReadAndKeptBeforeItIsWrittenOver) {
    const StoredBalanceCase& c = GetParam();
    c.store();
    auto& store = dynamic_cast<Engine::MemoryPrefsStore&>(Engine::Prefs::Store());
    TestSupport::LogCapture logged;
    // Set after the case has stored its value and lifted again before the gain. A "CoinNum" left
    // unchanged later is therefore the manager's own decision and not the result of a store that
    // still refuses writes.
    store.SetWritesFail(c.copyFails);
    Controller::CoinManager* manager = Fresh();
    store.SetWritesFail(false);
    EXPECT_EQ(manager->Coin(), c.balance);
    EXPECT_EQ(Engine::Prefs::HasKey("CoinNum.backup"), c.backedUp);
    // Only a value that needed neither a backup nor a failed attempt at one, such as the integer
    // 250, may load without a warning.
    const bool understood = !c.backedUp && !c.copyFails;
    EXPECT_EQ(logged.Warnings().empty(), understood);

    // Read both as text and as an integer before the gain, so that later comparisons cover the
    // type of the entry as well as its value.
    const std::optional<std::string> text = store.GetString("CoinNum");
    const std::optional<int> number = store.GetInt("CoinNum");
    if (c.backedUp) {
        EXPECT_EQ(store.GetString("CoinNum.backup"), text);
        EXPECT_EQ(store.GetInt("CoinNum.backup"), number);
    }
    manager->AddCoins(100, "level_win", false);
    // The balance in memory grows even when nothing may be stored: "900" whose copy failed still
    // becomes 1000 here.
    EXPECT_EQ(manager->Coin(), std::min(c.balance + 100, Data::Const::CoinNumMax));
    if (c.storedAfterGain >= 0) {
        EXPECT_EQ(store.GetInt("CoinNum"), c.storedAfterGain);
        // A balance that was text is replaced by an integer, and no text remains under the key.
        EXPECT_EQ(store.GetString("CoinNum"), std::nullopt);
    } else {
        EXPECT_EQ(store.GetString("CoinNum"), text);
        EXPECT_EQ(store.GetInt("CoinNum"), number);
    }
}

// The text "900" is read as 900 but still backed up, and a gain makes it 1000. Unreadable text and
// -40 both count as 0, so they end at 100. The two cases with a failing copy read the same
// balances as their counterparts, yet have no backup and expect the stored entry to stay as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinManagerStoredBalance,
    ::testing::Values(
        StoredBalanceCase{"AnInteger", [] { Engine::Prefs::SetInt("CoinNum", 250); }, false, 250,
                          false, 350},
        StoredBalanceCase{"TextHoldingANumber", [] { Engine::Prefs::SetString("CoinNum", "900"); },
                          false, 900, true, 1000},
        StoredBalanceCase{"TextHoldingNoNumber",
                          [] { Engine::Prefs::SetString("CoinNum", "lots"); }, false, 0, true, 100},
        StoredBalanceCase{"Negative", [] { Engine::Prefs::SetInt("CoinNum", -40); }, false, 0, true,
                          100},
        StoredBalanceCase{"AboveTheMaximum", [] { Engine::Prefs::SetInt("CoinNum", 2147483647); },
                          false, Data::Const::CoinNumMax, true, Data::Const::CoinNumMax},
        StoredBalanceCase{"TextWhoseCopyFails", [] { Engine::Prefs::SetString("CoinNum", "900"); },
                          true, 900, false, -1},
        StoredBalanceCase{"NegativeWhoseCopyFails", [] { Engine::Prefs::SetInt("CoinNum", -40); },
                          true, 0, false, -1}),
    [](const ::testing::TestParamInfo<StoredBalanceCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

TEST_F(CoinManagerTest, TheBalanceStopsAtItsMaximumAndAGainShowsWhatWasAdded) {
    // Only 30 coins fit below the maximum, so a gain of 100 is cut to 30 and the effect reports
    // -30.
    Engine::Prefs::SetInt("CoinNum", Data::Const::CoinNumMax - 30);
    Controller::CoinManager* manager = Fresh();
    CoinEventProbe probe;
    manager->AddCoins(100, "level_win", true);
    EXPECT_EQ(manager->Coin(), Data::Const::CoinNumMax);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), Data::Const::CoinNumMax);
    EXPECT_EQ(probe.effects, std::vector<int>{-30});
    Engine::PrefsBatch win;
    // The batch overload returns what was really added, which is 0 once the balance is full.
    EXPECT_EQ(manager->AddCoins(100, "level_win", win), 0);
    EXPECT_EQ(manager->Coin(), Data::Const::CoinNumMax);
}

TEST_F(CoinManagerTest, CoinsAddedToABatchAreStoredOnlyWithIt) {
    Engine::Prefs::SetInt("CoinNum", 250);
    Controller::CoinManager* manager = Fresh();
    CoinEventProbe probe;
    Engine::PrefsBatch win;
    EXPECT_EQ(manager->AddCoins(100, "level_win", win), 100);
    EXPECT_EQ(manager->Coin(), 350);
    // The manager's balance is already 350 while the store still holds 250; the new value reaches
    // the store when the batch is applied.
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 250);
    EXPECT_TRUE(probe.effects.empty());
    ASSERT_TRUE(Engine::Prefs::Apply(win));
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 350);
    // A batch gain raises no effect by itself, so it is played separately. This call only
    // announces the amount: the balance stays 350.
    manager->PlayGainEffect(100);
    EXPECT_EQ(probe.effects, std::vector<int>{-100});
    EXPECT_EQ(manager->Coin(), 350);
}

}  // namespace
}  // namespace Tolvar::Tests
