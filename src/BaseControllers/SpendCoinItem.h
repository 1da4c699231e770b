#pragma once
// Why coins are spent; passed to CoinManager::DoPurchase for bookkeeping.

#include <string_view>

namespace Tolvar::Controller {

class SpendCoinItem {
  public:
    static constexpr std::string_view Revive = "revive";
    static constexpr std::string_view UnlockBuffer = "unlock_buffer";
    static constexpr std::string_view Hint = "hint";
};

}  // namespace Tolvar::Controller
