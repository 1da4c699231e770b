#pragma once
// Owns the coin balance: loads it once, stores it at every change and tells the coin counters on
// screen to redraw or to play their gain animation. Lives in the base scene and survives every
// scene change.

#include <string_view>

#include "Engine/Component.h"

namespace Tolvar::Controller {

class CoinManager : public Engine::Component {
  public:
    static CoinManager* Instance();

    int Coin() const { return coin; }
    bool CanPurchase(int cost) const;
    void DoPurchase(std::string_view itemName, int cost);
    void AddCoins(int value, std::string_view itemName, bool hasEffect);
    void AddCoinTest();
    void ResetCoinTest();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SaveCoin();

    int coin = 0;
};

}  // namespace Tolvar::Controller
