/*
 * Slides the settings rows in and out over a fading background. Start puts everything in the
 * hidden state and calls Show; after that Show and Hide each cancel the running tweens and start
 * their own set. The panel is switched on before the slide in, but switched off only when the
 * background's fade out completes.
 */
#include "Popup/SettingPopup.h"

#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::UI {

void SettingPopup::Start() {
    Engine::StartTask(*this, InitTask());
}

Engine::Task SettingPopup::InitTask() {
    LoadSwitches();

    for (Engine::RectTransform* row : listRectItems) {
        // Only x moves; each row keeps its own height in the list.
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
        // Staggers the rows: they start at 0, 0.1 and 0.2 s and so on, each sliding for 0.3 s.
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
    // Show kills this tween, so a panel reopened during the fade is not switched off by the old
    // completion.
    bgTween = Engine::Tweens::Fade(*imageBg, 0.0f, 0.4f).OnComplete([this] {
        panelObject->SetActive(false);
        imageBg->gameObject().SetActive(false);
    });
}

void SettingPopup::OnSettingsPopupBgClicked() {
    Hide();
    if (auto* hud = UIGamePlay::Instance()) hud->HideSettingsPopup();
}

// Goes by the active panel and not by isShown, so back is still taken while the panel fades out.
bool SettingPopup::WantsBackKey() const {
    return panelObject != nullptr && panelObject->ActiveInHierarchy();
}

}  // namespace Tolvar::UI
