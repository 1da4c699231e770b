#pragma once
// Why coins are earned; passed to CoinManager::AddCoins for bookkeeping.

#include <string_view>

namespace Tolvar::Controller {

class EarnCoinItem {
  public:
    static constexpr std::string_view WinNormal = "level_win";
    static constexpr std::string_view RewardedAd = "rewarded_ad";
};

}  // namespace Tolvar::Controller
