/*
 * Runs the lost-level dialog as a chain of states: the ticking clock, then a revive offer or a
 * retry offer. DecideOffer picks the offer from the revives used and the coin balance, and giving
 * up a revive leads to the same retry state. The flag buttonClicked is shared by the three
 * buttons, so one accepted press blocks the others until a step clears it.
 */
#include "Popup/LevelLosePopup.h"

#include <string>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/SoundController.h"
#include "BaseControllers/SpendCoinItem.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Engine/Analytics.h"
#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Utils/TaskUtil.h"

namespace Tolvar::UI {

void LevelLosePopup::OnOpen() {
    buttonClicked = false;
    popupContentObject->SetActive(false);
    ShowClock(true);
    if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxTicking();
    // The content stays hidden for these two seconds; DecideOffer brings it back through whichever
    // panel it sets up.
    Base::TaskUtil::Schedule(
        *this, [this] { DecideOffer(); }, 2.0f);
    Popup::OnOpenImmediately();
}

void LevelLosePopup::ShowClock(bool show) {
    // Ends any earlier rocking first, so a repeated call never leaves two tweens turning the same
    // clock.
    clockRock.Kill();
    if (clockSkeleton == nullptr) return;
    clockSkeleton->SetActive(show);
    if (!show) return;
    Engine::Transform& clock = clockSkeleton->transform();
    // Starts at one extreme so that the yoyo swings evenly about upright: with the defaults from
    // -9 to 9 degrees in 0.12 s, then back.
    clock.SetLocalRotationZ(-clockRockDegrees);
    clockRock = Engine::Tweens::LocalRotateZ(clock, clockRockDegrees, clockRockSeconds)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLoops(-1, Engine::LoopType::Yoyo);
}

void LevelLosePopup::DecideOffer() {
    ShowClock(false);
    const int n = Data::GameData::UsedReviveCounter();
    // The counter is tested first so the price table is never read past its end.
    if (n > Data::Const::MaxReviveNum - 1 ||
        Controller::CoinManager::Balance() < Data::Const::CoinNumSpendToRevive[n]) {
        InitForRetry();
    } else {
        InitForRevive();
    }
}

// Relies on DecideOffer having just checked that the counter is within the price table and that
// the balance covers the price.
void LevelLosePopup::InitForRevive() {
    const int n = Data::GameData::UsedReviveCounter();
    coinsToRevive = Data::Const::CoinNumSpendToRevive[n];
    secondsToRevive = Data::Const::SecondsToRevive[n];

    textSecondsReviveImage->text = ReviveBadgeText(secondsToRevive);
    textSecondsReviveDes->text = ReviveQuestionText(secondsToRevive);
    textCoinsRevive->text = std::to_string(coinsToRevive);

    // The button becomes pressable 2.5 s after this, a 2 s delay plus 0.5 s of growing. The back
    // key tests the same flag, so it can't skip the wait.
    buttonNoThanks->interactable = false;
    buttonNoThanks->transform().SetLocalScale(Engine::Vec3::Zero());

    revivePanelObject->SetActive(true);
    retryPanelObject->SetActive(false);
    popupContentObject->SetActive(true);

    // Giving up is offered only after the player has had time to read the offer.
    Engine::Tweens::Scale(buttonNoThanks->transform(), Engine::Vec3::One(), 0.5f)
        .SetDelay(2.0f)
        .OnComplete([this] { buttonNoThanks->interactable = true; });
}

void LevelLosePopup::InitForRetry() {
    // Giving up has just set this flag; without the reset the retry button would ignore its press.
    buttonClicked = false;
    textLevelId->text = "LEVEL " + std::to_string(Data::GameData::CurrentLevelIdDisplay());
    ShowClock(false);
    revivePanelObject->SetActive(false);
    retryPanelObject->SetActive(true);
    popupContentObject->SetActive(true);
    if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxLevelLose();
    Engine::Analytics::Event(
        "game_end",
        {{"completed", false}, {"score", 0}, {"level", Data::GameData::CurrentLevelIdDisplay()}});
}

void LevelLosePopup::OnButtonPlayOnClicked() {
    if (buttonClicked) return;
    buttonClicked = true;
    // The balance is read again at the press. Too few coins bring up the notice and block the
    // buttons for half a second; a purchase leaves the flag set, so a second press can't pay
    // twice.
    if (Controller::CoinManager::Balance() < coinsToRevive) {
        ShowTextAlertCoin();
        Base::TaskUtil::Schedule(
            *this, [this] { buttonClicked = false; }, 0.5f);
        return;
    }
    if (auto* coins = Controller::CoinManager::Instance()) {
        coins->DoPurchase(Controller::SpendCoinItem::Revive, coinsToRevive);
    }
    // The revive closes this popup through the HUD; nothing of it is touched afterwards.
    if (auto* target = Controller::TargetController::Instance()) target->OnRevive(secondsToRevive);
}

void LevelLosePopup::OnButtonGiveUpClicked() {
    if (buttonClicked) return;
    HideTextAlertCoin();
    buttonClicked = true;
    InitForRetry();
}

// Once the retry panel has replaced the revive panel, the first test stops back from giving up
// again and sending a second game_end event.
void LevelLosePopup::OnBackKey() {
    if (revivePanelObject == nullptr || !revivePanelObject->ActiveInHierarchy()) return;
    if (buttonNoThanks == nullptr || !buttonNoThanks->interactable) return;
    OnButtonGiveUpClicked();
}

void LevelLosePopup::OnButtonRetryClicked() {
    if (buttonClicked) return;
    buttonClicked = true;
    if (auto* play = Controller::GamePlayController::Instance()) play->ReloadCurrentLevel(false);
}

// The notice takes 1.8 s in all: 0.5 s growing, 1 s standing, 0.3 s shrinking. Play-on works again
// after 0.5 s, so a new press can arrive meanwhile, and the flag keeps it from restarting the
// animation.
void LevelLosePopup::ShowTextAlertCoin() {
    if (isShowingAlertCoin) return;
    isShowingAlertCoin = true;
    transformTextNotEnoughCoins->transform().SetLocalScale(Engine::Vec3::Zero());
    transformTextNotEnoughCoins->SetActive(true);
    tweenAlertCoin =
        Engine::Tweens::Scale(transformTextNotEnoughCoins->transform(), Engine::Vec3::One(), 0.5f)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([this] {
                // Kept in the same handle so that hiding the notice stops whichever part runs.
                tweenAlertCoin = Engine::Tweens::Scale(transformTextNotEnoughCoins->transform(),
                                                       Engine::Vec3::Zero(), 0.3f)
                                     .SetEase(Engine::Ease::InBack)
                                     .SetDelay(1.0f)
                                     .OnComplete([this] {
                                         transformTextNotEnoughCoins->SetActive(false);
                                         isShowingAlertCoin = false;
                                     });
            });
}

void LevelLosePopup::HideTextAlertCoin() {
    if (isShowingAlertCoin) tweenAlertCoin.Kill();
    // Sets the end state directly instead of relying on the stopped tween to reach its last step.
    transformTextNotEnoughCoins->SetActive(false);
    isShowingAlertCoin = false;
}

std::string LevelLosePopup::ReviveBadgeText(int seconds) {
    return "+" + std::to_string(seconds) + "s";
}

std::string LevelLosePopup::ReviveQuestionText(int seconds) {
    return "+" + std::to_string(seconds) + " seconds and keep playing?";
}

}  // namespace Tolvar::UI
