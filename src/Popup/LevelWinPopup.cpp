#include "Popup/LevelWinPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/Signals.h"
#include "Core/WinPopupOpenedEvent.h"
#include "Data/GameData.h"
#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Time.h"
#include "Engine/Tween.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Interface/OutsideLevel.h"

namespace Tolvar::UI {

namespace {
// Round to the nearest whole number, a half going to the even neighbour.
int RoundHalfToEven(float value) {
    const double v = value;
    const double down = std::floor(v);
    const double diff = v - down;
    if (diff > 0.5) return static_cast<int>(down) + 1;
    if (diff < 0.5) return static_cast<int>(down);
    const int d = static_cast<int>(down);
    // An exact half ends up here: 36.5 gives 36 and 37.5 gives 38.
    return (d % 2 == 0) ? d : d + 1;
}
}  // namespace

void LevelWinPopup::OnOpen() {
    Init();
    Core::Signals::Get<Core::WinPopupOpenedEvent>()->Dispatch(popupPanelGO);
    currentLevelId = Data::GameData::CurrentLevelId();
    // An outside level unlocks nothing: no bar, and no coins unless it paid some (the daily).
    if (IsOutsideLevel()) {
        imageWinNormalObject->SetActive(true);
        ShowBackButton();
        ShowContinueButton();
        auto* play = Controller::GamePlayController::Instance();
        coinObject->SetActive(play != nullptr && play->WinReward() > 0);
    } else if (Data::GameData::GetUnlockProgressPopupShow(currentLevelId)) {
        imageWinNormalObject->SetActive(true);
        ShowContinueButton();
    } else {
        CheckUnlockProgress();
    }
    Popup::OnOpen();
    if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxLevelWin();
}

void LevelWinPopup::Init() {
    buttonClicked = false;
    // After the win the current id already points at the next level, so it is the won number.
    const Controller::OutsideLevel::Play* outside = Controller::OutsideLevel::Current();
    textLevelId->text = outside != nullptr
                            ? outside->title
                            : "LEVEL " + std::to_string(Data::GameData::CurrentLevelId());
    buttonNext->interactable = false;
    buttonNext->transform().SetLocalScale(Engine::Vec3::Zero());
    unlockProcessPanel->SetActive(false);
    imageWinNormalObject->SetActive(false);
}

// The start is exclusive and the end inclusive: a range of 5 to 10 matches 6 through 10. Where
// ranges overlap, the first in the list wins. The pointer leads into listUnlockProgress, so it
// holds only while that list is unchanged.
const Config::UnlockProgressSO* LevelWinPopup::RangeBefore(int nextLevelId) const {
    for (const Config::UnlockProgressSO& range : listUnlockProgress) {
        if (range.levelStart < nextLevelId && nextLevelId <= range.levelEnd) return &range;
    }
    return nullptr;
}

void LevelWinPopup::CheckUnlockProgress() {
    if (const Config::UnlockProgressSO* range = RangeBefore(currentLevelId)) {
        unlockProgressData.emplace(*range);
        InitUnlockProgress();
        return;
    }
    imageWinNormalObject->SetActive(true);
    ShowContinueButton();
}

void LevelWinPopup::ShowUnlockPicturesOfTheComingWin() {
    const Config::UnlockProgressSO* range = RangeBefore(Data::GameData::CurrentLevelId() + 1);
    if (range == nullptr || imageUnlockItem == nullptr || imageSliderProgress == nullptr) return;
    imageUnlockItem->sprite = range->spriteThumb;
    imageSliderProgress->sprite = range->spriteThumb;
}

void LevelWinPopup::InitUnlockProgress() {
    const UnlockProgressData& range = *unlockProgressData;
    // RangeBefore lets only ids above levelStart through, so d is at least 1 and percentPrev does
    // not start below zero. With levelStart 10, levelCount 5 and current level 13, the bar goes
    // from 0.4 to 0.6.
    const int d = currentLevelId - range.levelStart;
    const float count = static_cast<float>(range.levelCount);
    percent = static_cast<float>(d) / count;
    percentPrev = static_cast<float>(d - 1) / count;

    percentInt = static_cast<int>(std::ceil(percentPrev * 100));
    ShowPercent();
    // The bar fills with the fraction itself, here and in every fixed step.
    imageSliderProgress->fillAmount = percentPrev;

    imageUnlockItem->sprite = range.spriteThumb;
    imageSliderProgress->sprite = range.spriteThumb;

    textTitle->text = range.textTitle;
    textTitle->gameObject().SetActive(false);
    unlockProcessPanel->SetActive(true);

    isProgressing = true;
    // Spreads the gain over sliderTime: with fixed steps of 0.02 s, a gain of 0.2 moves 0.005 a
    // step, about 40 steps in 0.8 s.
    sliderStep = Engine::Time::FixedDeltaTime() * (percent - percentPrev) / sliderTime;
}

void LevelWinPopup::FixedUpdate() {
    if (!isProgressing) return;
    Engine::Time::RequestFrame();  // the bar fills on the fixed steps of the frames to come
    percentPrev = percentPrev + sliderStep;
    imageSliderProgress->fillAmount = percentPrev;
    // The last step can land a little past the goal, so the shown number is capped at 100.
    percentInt = std::min(RoundHalfToEven(percentPrev * 100), 100);
    ShowPercent();
    if (percentPrev >= percent) {
        // Cleared before the task starts, so that later fixed steps cannot start the finish again.
        isProgressing = false;
        Engine::StartTask(*this, OnFinishProgressing());
    }
}

void LevelWinPopup::ShowPercent() {
    textPercent->text = std::to_string(percentInt) + "%";
}

Engine::Task LevelWinPopup::OnFinishProgressing() {
    if (percentInt >= 100) {
        textPercent->gameObject().SetActive(false);
        rectImageUnlockItem->anchoredPosition = {0, 0};
        textTitle->gameObject().SetActive(true);

        // With reduced motion it stands at its size at once instead of shrinking into place.
        const float from = Engine::ReducedMotion::On() ? 1.0f : 6.0f;
        unlockSuccessPanel->transform().SetLocalScale({from, from, from});
        unlockSuccessPanel->SetActive(true);
        Engine::Tweens::Scale(unlockSuccessPanel->transform(), Engine::Vec3::One(), 0.2f)
            .SetEase(Engine::Ease::OutBack);
        co_await Engine::Wait::Seconds(1.5);
    }
    ShowContinueButton();
}

void LevelWinPopup::ShowContinueButton() {
    coinObject->SetActive(true);
    buttonNext->gameObject().SetActive(true);
    // With reduced motion the button shows at its size at once; what follows comes as late.
    if (Engine::ReducedMotion::On()) buttonNext->transform().SetLocalScale(Engine::Vec3::One());
    Engine::Tweens::Scale(buttonNext->transform(), Engine::Vec3::One(), 0.5f)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([this] { StartPlayingEffect(); });
}

void LevelWinPopup::StartPlayingEffect() {
    // The handle is kept so that OnButtonNextClicked can stop the effect midway.
    coinEffectHandle = Engine::StartTask(*this, PlayingCoinEffect());
}

Engine::Task LevelWinPopup::PlayingCoinEffect() {
    // The reward was stored with the progress at the win; the popup only shows it arriving,
    // and the counters count up to the balance already stored.
    auto* coins = Controller::CoinManager::Instance();
    auto* play = Controller::GamePlayController::Instance();
    if (coins != nullptr && play != nullptr && play->WinReward() > 0) {
        coins->PlayGainEffect(play->WinReward());
    }
    buttonNext->interactable = true;
    co_await Engine::Wait::Seconds(0.5);
    if (Engine::ReducedMotion::On()) {
        coinObject->transform().SetLocalScale(Engine::Vec3::Zero());  // gone, not shrinking
    } else {
        Engine::Tweens::Scale(coinObject->transform(), Engine::Vec3::Zero(), 0.5f);
    }
}

void LevelWinPopup::ShowBackButton() {
    // The button goes back to whoever set the level, not on to a next one.
    Engine::GameObject& button = buttonNext->gameObject();
    if (Engine::GameObject* icon = button.FindChild("Icon")) icon->SetActive(false);
    if (Engine::GameObject* label = button.FindChild("Label")) {
        if (auto* text = label->GetComponent<Engine::Text>()) text->text = "BACK";
        if (auto* rect = label->GetComponent<Engine::RectTransform>())
            rect->anchoredPosition = {0, 0};
    }
}

bool LevelWinPopup::IsOutsideLevel() const {
    auto* play = Controller::GamePlayController::Instance();
    return play != nullptr && play->IsOutsideLevel();
}

void LevelWinPopup::OnButtonNextClicked() {
    if (buttonClicked) return;
    // Nothing is paid here: the reward was stored at the win, whenever next is pressed.
    coinEffectHandle.Stop();
    buttonClicked = true;
    if (!IsOutsideLevel()) Data::GameData::ResetRandomLevel();
    if (auto* play = Controller::GamePlayController::Instance()) play->PlayNextLevel();
}

}  // namespace Tolvar::UI
