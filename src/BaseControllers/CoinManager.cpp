/*
 * Keeps the player's coins in memory and writes the integer back to Prefs after a change. Awake
 * claims the scene-wide instance and loads the balance; spending and earning then work on that one
 * number. Gains go through Add, which keeps the range, while a purchase subtracts directly. The
 * coinWritable flag, settled while loading, decides whether SaveCoin and the batch path store
 * anything. Screens hear of changes through signals, either a plain redraw or the gain effect.
 */
#include "BaseControllers/CoinManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Core/CoinPlayEffectEvent.h"
#include "Core/CoinRefreshDisplayEvent.h"
#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Engine/GameObject.h"
#include "Engine/Haptics.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Controller {

CoinManager* CoinManager::Instance() {
    return Core::SceneInstance<CoinManager>::Get();
}

int CoinManager::Balance() {
    const CoinManager* coins = Instance();
    return coins != nullptr ? coins->Coin() : 0;
}

void CoinManager::Awake() {
    if (!Core::SceneInstance<CoinManager>::Claim(this)) {
        // A second base scene brought its own manager: the first one keeps the balance.
        Engine::Destroy(&gameObject());
    } else {
        Engine::SceneManager::DontDestroyOnLoad(&gameObject());
    }
    LoadCoin();
}

void CoinManager::LoadCoin() {
    const std::string key = Data::Keys::CoinNumKey;
    coinWritable = true;
    // With no stored key the starter amount lives in memory only; nothing is written until the
    // first change.
    if (!Engine::Prefs::HasKey(key)) {
        coin = Data::Const::CoinNumStarter;
        return;
    }
    Engine::IPrefsStore& store = Engine::Prefs::Store();
    const std::optional<int> stored = store.GetInt(key);
    // An entry that gives no integer reads as the starter amount, and a number out of range is
    // pulled in: -5 becomes 0.
    coin = std::clamp(stored.value_or(Data::Const::CoinNumStarter), 0, Data::Const::CoinNumMax);
    // The game writes the balance as an integer in range; anything else is kept before the
    // next change overwrites it.
    if (stored && !store.GetString(key) && *stored == coin) return;
    const std::string shown = stored ? std::to_string(coin) : "nothing";
    if (Engine::Prefs::CopyKey(key, Data::Keys::CoinNumBackupKey)) {
        Engine::Log::Warning("the stored coin balance \"" + key + "\" is not one the game wrote; " +
                             "it reads as " + shown + " and was copied to \"" +
                             Data::Keys::CoinNumBackupKey + "\"");
    } else {
        // From here changes move the balance in memory only, so the entry that could not be copied
        // survives.
        coinWritable = false;
        Engine::Log::Warning("the stored coin balance \"" + key + "\" is not one the game wrote " +
                             "and no copy of it could be stored; it reads as " + shown +
                             " and is left as it is: this session's coins are not stored");
    }
}

void CoinManager::OnDestroy() {
    Core::SceneInstance<CoinManager>::Release(this);
}

bool CoinManager::CanPurchase(int cost) const {
    return coin >= cost;
}

// Does not check the price: the balance stays at zero or above only if `cost` passed CanPurchase
// first.
void CoinManager::DoPurchase(std::string_view /*itemName*/, int cost) {
    coin = coin - cost;
    SaveCoin();
    Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->Dispatch();
}

int CoinManager::Add(int value) {
    // Summed in a wider type so that a large `value` cannot overflow before the clamp. With 5
    // coins, adding -8 leaves 0 and returns -5.
    const long long sum = static_cast<long long>(coin) + value;
    const int before = coin;
    coin = static_cast<int>(std::clamp<long long>(sum, 0, Data::Const::CoinNumMax));
    return coin - before;
}

void CoinManager::AddCoins(int value, std::string_view /*itemName*/, bool hasEffect) {
    const int added = Add(value);
    SaveCoin();
    // The effect gets the coins really added, which near the maximum are fewer than `value`.
    if (hasEffect) PlayGainEffect(added);
}

// The balance in memory changes at once, before the caller's batch is stored.
int CoinManager::AddCoins(int value, std::string_view /*itemName*/, Engine::PrefsBatch& batch) {
    const int added = Add(value);
    if (coinWritable) batch.SetInt(Data::Keys::CoinNumKey, coin);
    return added;
}

void CoinManager::PlayGainEffect(int value) {
    // The event carries the gain negated: 3 coins are dispatched as -3.
    Core::Signals::Get<Core::CoinPlayEffectEvent>()->Dispatch(-value);
    if (Data::GameSettings::VibrateEnabled()) Engine::Haptics::Pop();
}

void CoinManager::AddCoinTest() {
    Add(Data::Const::CoinNumAddTest);
    SaveCoin();
    Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->Dispatch();
}

void CoinManager::ResetCoinTest() {
    // A reset starts the balance afresh: a stored value kept from being written over (its copy
    // failed) is the player's to drop now.
    coinWritable = true;
    coin = 0;
    SaveCoin();
}

void CoinManager::SaveCoin() {
    if (coinWritable) Engine::Prefs::SetInt(Data::Keys::CoinNumKey, coin);
}

}  // namespace Tolvar::Controller
