#pragma once
// Shown when the countdown runs out: a clock for two seconds, then either the revive offer (extra
// seconds bought with coins) or the retry offer.

#include <string>

#include "Engine/Button.h"
#include "Engine/Text.h"
#include "Engine/Tween.h"
#include "Popup/Popup.h"

namespace Tolvar::UI {

class LevelLosePopup : public Popup {
  public:
    // Set by the prefab.
    Engine::GameObject* clockSkeleton = nullptr;
    Engine::GameObject* popupContentObject = nullptr;
    Engine::Text* textLevelId = nullptr;
    Engine::GameObject* revivePanelObject = nullptr;
    Engine::GameObject* retryPanelObject = nullptr;
    Engine::Button* buttonNoThanks = nullptr;
    Engine::GameObject* transformTextNotEnoughCoins = nullptr;
    Engine::Text* textSecondsReviveImage = nullptr;
    Engine::Text* textSecondsReviveDes = nullptr;
    Engine::Text* textCoinsRevive = nullptr;
    // How the clock rocks while it shows: to either side by this much, each way in this time.
    float clockRockDegrees = 9;
    float clockRockSeconds = 0.12f;

    void OnOpen() override;

    void OnButtonPlayOnClicked();
    void OnButtonGiveUpClicked();
    void OnButtonRetryClicked();
    // Back gives up a revive on offer, once its give-up button can be pressed; the clock and
    // the retry offer have nothing to close.
    void OnBackKey() override;

    int SecondsToRevive() const { return secondsToRevive; }
    // The badge and the question of the revive offer for `seconds` more.
    static std::string ReviveBadgeText(int seconds);
    static std::string ReviveQuestionText(int seconds);
    bool IsShowingAlertCoin() const { return isShowingAlertCoin; }

  private:
    void DecideOffer();
    void InitForRevive();
    void InitForRetry();
    void ShowTextAlertCoin();
    void HideTextAlertCoin();
    // Shows or hides the clock; it rocks only while shown (a hidden one would keep the frames
    // coming for nothing).
    void ShowClock(bool show);

    bool buttonClicked = false;
    bool isShowingAlertCoin = false;
    Engine::Tween tweenAlertCoin;
    Engine::Tween clockRock;
    int coinsToRevive = 0;
    int secondsToRevive = 0;
};

}  // namespace Tolvar::UI
