#include "BaseControllers/CoinManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "Core/CoinPlayEffectEvent.h"
#include "Core/CoinRefreshDisplayEvent.h"
#include "Core/Signals.h"
#include "Popup/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

// Records what the coin manager raises.
class EventProbe : public Engine::Object {
  public:
    EventProbe() {
        Core::Signals::Get<Core::CoinPlayEffectEvent>()->AddListener(this, &EventProbe::OnEffect);
        Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->AddListener(this,
                                                                         &EventProbe::OnRefresh);
    }
    ~EventProbe() override {
        Core::Signals::Get<Core::CoinPlayEffectEvent>()->RemoveListener(this,
                                                                        &EventProbe::OnEffect);
        Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->RemoveListener(this,
                                                                            &EventProbe::OnRefresh);
    }
    void OnEffect(int value) { effects.push_back(value); }
    void OnRefresh() { ++refreshes; }

    std::vector<int> effects;
    int refreshes = 0;
};

class CoinManagerTest : public PopupTestWorld {
  protected:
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
    EventProbe probe;
    manager->AddCoins(100, "level_win", true);
    EXPECT_EQ(probe.effects, std::vector<int>{-100});
    EXPECT_EQ(probe.refreshes, 0);
    // Vibration is on in a fresh install: one pop.
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 1);
}

TEST_F(CoinManagerTest, GainWithEffectDoesNotVibrateWhenVibrationIsOff) {
    Controller::CoinManager* manager = Fresh();
    Data::GameSettings::ChangeVibrate();
    manager->AddCoins(100, "level_win", true);
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 0);
}

TEST_F(CoinManagerTest, GainWithoutEffectRaisesNothing) {
    Controller::CoinManager* manager = Fresh();
    EventProbe probe;
    manager->AddCoins(40, "rewarded_ad", false);
    EXPECT_EQ(manager->Coin(), 40);
    EXPECT_TRUE(probe.effects.empty());
    EXPECT_EQ(probe.refreshes, 0);
    EXPECT_EQ(haptics->Count(Engine::Platform::RecordingHaptics::Call::Pop), 0);
}

TEST_F(CoinManagerTest, PurchaseSpendsStoresAndRefreshesCounters) {
    Engine::Prefs::SetInt("CoinNum", 200);
    Controller::CoinManager* manager = Fresh();
    EventProbe probe;
    EXPECT_TRUE(manager->CanPurchase(200));
    EXPECT_FALSE(manager->CanPurchase(201));
    manager->DoPurchase("revive", 90);
    EXPECT_EQ(manager->Coin(), 110);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 110);
    EXPECT_EQ(probe.refreshes, 1);
    EXPECT_TRUE(probe.effects.empty());
}

TEST_F(CoinManagerTest, TestButtonsAddAndReset) {
    Controller::CoinManager* manager = Fresh();
    EventProbe probe;
    manager->AddCoinTest();
    manager->AddCoinTest();
    EXPECT_EQ(manager->Coin(), 200);
    EXPECT_EQ(probe.refreshes, 2);
    manager->ResetCoinTest();
    EXPECT_EQ(manager->Coin(), 0);
    EXPECT_EQ(Engine::Prefs::GetInt("CoinNum", -1), 0);
}

TEST_F(CoinManagerTest, SecondManagerDestroysItsOwnObjectAndTheFirstKeepsTheBalance) {
    Engine::Prefs::SetInt("CoinNum", 300);
    Controller::CoinManager* first = Fresh();
    first->DoPurchase("revive", 90);

    Engine::GameObject* other = Engine::CreateGameObject("CoinManager");
    Engine::Ref<Engine::GameObject> otherRef(other);
    other->AddComponent<Controller::CoinManager>();
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Controller::CoinManager::Instance(), first);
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
    EXPECT_FALSE(Engine::SceneManager::IsLoaded("PopupTest"));
    ASSERT_TRUE(ref);
    EXPECT_EQ(Controller::CoinManager::Instance(), manager);
    EXPECT_EQ(manager->Coin(), 100);
}

TEST_F(CoinManagerTest, InstanceIsClearedWhenTheManagerGoes) {
    Controller::CoinManager* manager = Fresh();
    Engine::Destroy(&manager->gameObject());
    Step();
    EXPECT_EQ(Controller::CoinManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Tolvar::Tests
