#pragma once
// Owns the coin balance: loads it once, stores it at every change and tells the coin counters on
// screen to redraw or to play their gain animation. Lives in the base scene and survives every
// scene change. The balance stays within 0..Const::CoinNumMax. A stored balance the game did not
// write itself (text, out of range, another kind) is copied to Keys::CoinNumBackupKey before it
// is written over; when that copy fails, the balance is kept in memory only.

#include <string_view>

#include "Engine/Component.h"

namespace Engine {
class PrefsBatch;
}

namespace Tolvar::Controller {

class CoinManager : public Engine::Component {
  public:
    static CoinManager* Instance();

    int Coin() const { return coin; }
    // The balance of the manager in play; 0 while there is none (a screen tested on its own).
    static int Balance();
    bool CanPurchase(int cost) const;
    void DoPurchase(std::string_view itemName, int cost);
    void AddCoins(int value, std::string_view itemName, bool hasEffect);
    // Adds coins whose storing the caller does together with other values of the same event
    // (the win's reward with its progress): the new balance joins `batch`, and nothing is shown.
    // Returns the coins actually added (fewer at the top of the balance).
    int AddCoins(int value, std::string_view itemName, Engine::PrefsBatch& batch);
    // The gain animation of `value` coins already added and stored: the counters with an effect
    // count up to the balance, and the device vibrates when vibration is on.
    void PlayGainEffect(int value);
    void AddCoinTest();
    void ResetCoinTest();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void LoadCoin();
    void SaveCoin();
    // Adds within 0..CoinNumMax; returns the change made.
    int Add(int value);

    int coin = 0;
    bool coinWritable = true;
};

}  // namespace Tolvar::Controller
