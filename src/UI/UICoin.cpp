#include "UI/UICoin.h"

#include <cmath>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/Signals.h"
#include "Data/GameSettings.h"
#include "Engine/RectTransform.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Time.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

void UICoin::OnEnable() {
    coinRefreshDisplayEvent = Core::Signals::Get<Core::CoinRefreshDisplayEvent>();
    coinRefreshDisplayEvent->AddListener(this, &UICoin::RefreshTextCoin);
    if (hasCoinEffect) {
        coinPlayEffectEvent = Core::Signals::Get<Core::CoinPlayEffectEvent>();
        coinPlayEffectEvent->AddListener(this, &UICoin::PlayEffect);
    }
}

void UICoin::OnDisable() {
    if (coinRefreshDisplayEvent != nullptr) {
        coinRefreshDisplayEvent->RemoveListener(this, &UICoin::RefreshTextCoin);
    }
    if (coinPlayEffectEvent != nullptr) {
        coinPlayEffectEvent->RemoveListener(this, &UICoin::PlayEffect);
    }
    coinRefreshDisplayEvent = nullptr;
    coinPlayEffectEvent = nullptr;
}

void UICoin::Start() {
    RefreshTextCoin();
    if (hasCoinEffect) uiCoinEffect->InitPos();
}

void UICoin::ShowNumber(int value) {
    textCoin->text = Data::GameSettings::FormatNumberN0(value);
}

void UICoin::RefreshTextCoin() {
    ShowNumber(Controller::CoinManager::Balance());
}

void UICoin::PlayEffect(int value) {
    // An effect still in its first second has not started counting yet, but its task and coins
    // run: cut those off as well, or two flights and two counts would overlap.
    if (isChangingCoin || coinCountHandle.IsRunning()) ForceHideEffect();
    const int balance = Controller::CoinManager::Balance();
    coinTmp = balance + value;
    currentCoin = balance;
    stepChangeCoin = -static_cast<int>(std::floor(static_cast<double>(value) / 8.0));
    coinCountHandle = Engine::StartTask(*this, PlayingCoinEffect());
}

Engine::Task UICoin::PlayingCoinEffect() {
    timeChangeCoin = 0;
    uiCoinEffect->Play();
    co_await Engine::Wait::Seconds(1.0);
    if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxCoins();
    isChangingCoin = true;
}

void UICoin::FixedUpdate() {
    if (!isChangingCoin) return;
    Engine::Time::RequestFrame();  // the count runs on the fixed steps of the frames to come
    timeChangeCoin += Engine::Time::FixedDeltaTime();
    if (timeChangeCoin < kTickTime) return;
    coinTmp += stepChangeCoin;
    // A change of fewer than 8 coins lost rounds to a step of 0, which would count forever:
    // end such a count at its first tick with the true balance.
    if ((stepChangeCoin >= 1 && coinTmp >= currentCoin) ||
        (stepChangeCoin < 0 && coinTmp <= currentCoin) || stepChangeCoin == 0) {
        isChangingCoin = false;
        RefreshTextCoin();
    } else {
        ShowNumber(coinTmp);
        timeChangeCoin = 0;
    }
}

void UICoin::ForceHideEffect() {
    coinCountHandle.Stop();
    if (uiCoinEffect != nullptr) uiCoinEffect->ForceHideEffect();
    isChangingCoin = false;
}

void UICoin::Shake() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr || Engine::ReducedMotion::On()) return;  // no shake with reduced motion
    if (shakeTween.IsActive()) {
        shakeTween.Kill();
    } else {
        shakeBaseX = rect->anchoredPosition.x;
    }
    // Three swings, each smaller than the last, back to where it stood.
    constexpr float kAmplitude = 22.0f;
    constexpr float kSwings = 3.0f;
    constexpr float kTime = 0.45f;
    shakeTween = Engine::Tweens::Float(
                     gameObject(), [] { return 0.0f; },
                     [this, rect](float t) {
                         const float offset =
                             kAmplitude * (1 - t) * std::sin(t * kSwings * 2 * 3.14159265f);
                         rect->anchoredPosition = {shakeBaseX + offset, rect->anchoredPosition.y};
                     },
                     1.0f, kTime)
                     .SetEase(Engine::Ease::Linear);
}

}  // namespace Tolvar::UI
