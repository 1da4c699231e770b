#include "Popup/SettingPopup.h"

#include "Data/GameSettings.h"
#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "UI/SettingsSwitch.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::UI {

void SettingPopup::Start() {
    Engine::StartTask(*this, InitTask());
}

Engine::Task SettingPopup::InitTask() {
    musicEnabled = Data::GameSettings::MusicEnabled();
    soundEnabled = Data::GameSettings::SoundEnabled();
    vibrateEnabled = Data::GameSettings::VibrateEnabled();
    musicItem->Refresh(musicEnabled);
    soundItem->Refresh(soundEnabled);
    vibrateItem->Refresh(vibrateEnabled);
    colorSymbolsEnabled = Data::GameSettings::ColorSymbolsEnabled();
    if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbolsEnabled);

    for (Engine::RectTransform* row : listRectItems) {
        row->anchoredPosition = {anchorXHidden, row->anchoredPosition.y};
    }
    // Cleared at once and directly, so that the fade-in below starts from nothing.
    imageBg->color.a = 0;
    Show();
    co_await Engine::Wait::NextFrame();
}

void SettingPopup::KillRunningTweens() {
    for (Engine::Tween& tween : rowTweens) tween.Kill();
    rowTweens.clear();
    bgTween.Kill();
}

void SettingPopup::Show() {
    KillRunningTweens();
    isShown = true;
    panelObject->SetActive(true);
    imageBg->gameObject().SetActive(true);
    float delay = 0;
    for (Engine::RectTransform* row : listRectItems) {
        rowTweens.push_back(Engine::Tweens::AnchorPosX(*row, anchorXShow, fadeTime)
                                .SetEase(Engine::Ease::OutBack)
                                .SetDelay(delay));
        delay += delayTime;
    }
    bgTween = Engine::Tweens::Fade(*imageBg, backgroundColorAlpha, fadeTime);
}

void SettingPopup::Hide() {
    KillRunningTweens();
    isShown = false;
    float delay = 0;
    for (Engine::RectTransform* row : listRectItems) {
        rowTweens.push_back(Engine::Tweens::AnchorPosX(*row, anchorXHidden, fadeTime)
                                .SetEase(Engine::Ease::InBack)
                                .SetDelay(delay));
        delay += delayTime;
    }
    bgTween = Engine::Tweens::Fade(*imageBg, 0.0f, 0.4f).OnComplete([this] {
        panelObject->SetActive(false);
        imageBg->gameObject().SetActive(false);
    });
}

void SettingPopup::OnSettingsPopupBgClicked() {
    Hide();
    if (auto* hud = UIGamePlay::Instance()) hud->HideSettingsPopup();
}

void SettingPopup::OnButtonSoundClicked() {
    soundEnabled = SettingsSwitch::FlipSound(soundEnabled);
    soundItem->Refresh(soundEnabled);
}

void SettingPopup::OnButtonMusicClicked() {
    musicEnabled = SettingsSwitch::FlipMusic(musicEnabled);
    musicItem->Refresh(musicEnabled);
}

void SettingPopup::OnButtonVibrateClicked() {
    vibrateEnabled = SettingsSwitch::FlipVibrate(vibrateEnabled);
    vibrateItem->Refresh(vibrateEnabled);
}

bool SettingPopup::WantsBackKey() const {
    return panelObject != nullptr && panelObject->ActiveInHierarchy();
}

void SettingPopup::OnButtonColorSymbolsClicked() {
    colorSymbolsEnabled = SettingsSwitch::FlipColorSymbols(colorSymbolsEnabled);
    if (colorSymbolsItem != nullptr) colorSymbolsItem->Refresh(colorSymbolsEnabled);
}

}  // namespace Tolvar::UI
