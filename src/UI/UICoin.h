#pragma once
// A coin counter: shows the balance, redraws on request and, when it has a coin effect, plays
// the gain animation (coins fly in, then the number counts up to the new balance).

#include "Core/CoinPlayEffectEvent.h"
#include "Core/CoinRefreshDisplayEvent.h"
#include "Engine/Component.h"
#include "Engine/Task.h"
#include "Engine/Text.h"
#include "Engine/Tween.h"
#include "UI/UICoinEffect.h"

namespace Tolvar::UI {

class UICoin : public Engine::Component {
  public:
    // Seconds between two counting ticks.
    static constexpr float kTickTime = 0.08f;

    // Set by the prefab.
    Engine::Text* textCoin = nullptr;
    bool hasCoinEffect = false;
    UICoinEffect* uiCoinEffect = nullptr;

    void ForceHideEffect();
    // A short sideways shake of the whole counter: the balance is too small for what was asked.
    void Shake();
    bool IsShaking() const { return shakeTween.IsActive(); }

    bool IsChangingCoin() const { return isChangingCoin; }
    int StepChangeCoin() const { return stepChangeCoin; }
    int CoinTmp() const { return coinTmp; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    Engine::Tween shakeTween;
    float shakeBaseX = 0;

    void RefreshTextCoin();
    void PlayEffect(int value);
    Engine::Task PlayingCoinEffect();
    void ShowNumber(int value);

    float timeChangeCoin = 0;
    int stepChangeCoin = 0;
    int coinTmp = 0;
    bool isChangingCoin = false;
    Engine::TaskHandle coinCountHandle;
    int currentCoin = 0;
    Core::CoinPlayEffectEvent* coinPlayEffectEvent = nullptr;
    Core::CoinRefreshDisplayEvent* coinRefreshDisplayEvent = nullptr;
};

}  // namespace Tolvar::UI
