#pragma once
// Records what the coin manager raises: the gain effects (with their payloads) and the refresh
// requests of the coin counters.

#include <vector>

#include "Core/CoinPlayEffectEvent.h"
#include "Core/CoinRefreshDisplayEvent.h"
#include "Core/Signals.h"
#include "Engine/Object.h"

namespace Tolvar::Tests {

class CoinEventProbe : public Engine::Object {
  public:
    CoinEventProbe() {
        Core::Signals::Get<Core::CoinPlayEffectEvent>()->AddListener(this,
                                                                     &CoinEventProbe::OnEffect);
        Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->AddListener(
            this, &CoinEventProbe::OnRefresh);
    }
    ~CoinEventProbe() override {
        Core::Signals::Get<Core::CoinPlayEffectEvent>()->RemoveListener(this,
                                                                        &CoinEventProbe::OnEffect);
        Core::Signals::Get<Core::CoinRefreshDisplayEvent>()->RemoveListener(
            this, &CoinEventProbe::OnRefresh);
    }
    void OnEffect(int value) { effects.push_back(value); }
    void OnRefresh() { ++refreshes; }

    std::vector<int> effects;
    int refreshes = 0;
};

}  // namespace Tolvar::Tests
