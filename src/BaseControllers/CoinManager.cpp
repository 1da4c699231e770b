#include "BaseControllers/CoinManager.h"

#include "Core/CoinPlayEffectEvent.h"
#include "Core/CoinRefreshDisplayEvent.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Engine/GameObject.h"
#include "Engine/Haptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Controller {

namespace {
// A weak handle: reads null once the manager is gone, even when it goes with the App.
Engine::Ref<CoinManager> instance;
}  // namespace

CoinManager* CoinManager::Instance() {
    return instance.Get();
}

void CoinManager::Awake() {
    if (instance && instance.Get() != this) {
        // A second base scene brought its own manager: the first one keeps the balance.
        Engine::Destroy(&gameObject());
    } else {
        instance = this;
        Engine::SceneManager::DontDestroyOnLoad(&gameObject());
    }
    if (Engine::Prefs::HasKey(std::string(Data::Keys::CoinNumKey))) {
        coin = Engine::Prefs::GetInt(std::string(Data::Keys::CoinNumKey));
    } else {
        coin = Data::Const::CoinNumStarter;
    }
}

void CoinManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool CoinManager::CanPurchase(int cost) const {
    return coin >= cost;
}

void CoinManager::DoPurchase(std::string_view /*itemName*/, int cost) {
    coin = coin - cost;
    SaveCoin();
    Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->Dispatch();
}

void CoinManager::AddCoins(int value, std::string_view /*itemName*/, bool hasEffect) {
    coin = coin + value;
    SaveCoin();
    if (hasEffect) {
        Core::Signals::Get<Core::CoinPlayEffectEvent>()->Dispatch(-value);
        if (Data::GameSettings::VibrateEnabled()) Engine::Haptics::Pop();
    }
}

void CoinManager::AddCoinTest() {
    coin = coin + 100;
    SaveCoin();
    Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->Dispatch();
}

void CoinManager::ResetCoinTest() {
    coin = 0;
    SaveCoin();
}

void CoinManager::SaveCoin() {
    Engine::Prefs::SetInt(std::string(Data::Keys::CoinNumKey), coin);
}

}  // namespace Tolvar::Controller
