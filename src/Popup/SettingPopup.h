#pragma once
// The drop-down settings panel: its rows slide in one after another from the side over a
// darkened background; a press on the background slides them out again.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Task.h"
#include "Engine/Tween.h"
#include "UI/IBackKeyHandler.h"
#include "UI/SettingsRows.h"
#include "UI/UISettingsItem.h"

namespace Tolvar::UI {

class SettingPopup : public Engine::Component,
                     public IBackKeyHandler,
                     public SettingsRows<UISettingsItem> {
  public:
    static constexpr float backgroundColorAlpha = 0.3f;
    static constexpr float fadeTime = 0.3f;
    static constexpr float delayTime = 0.1f;

    // Set by the prefab.
    Engine::Image* imageBg = nullptr;
    Engine::GameObject* panelObject = nullptr;
    std::vector<Engine::RectTransform*> listRectItems;
    float anchorXShow = 65;
    float anchorXHidden = 250;

    void Show();
    void Hide();
    void OnSettingsPopupBgClicked();

    // While shown, back hides it as a press on its background does.
    int BackKeyLayer() const override { return PopupLayer; }
    bool WantsBackKey() const override;
    void OnBackKey() override { OnSettingsPopupBgClicked(); }

    // Between Show and Hide (the rows may still be sliding).
    bool IsShown() const { return isShown; }

  protected:
    void Start() override;

  private:
    Engine::Task InitTask();
    // Show and Hide may follow each other before the last slide ends; the newer one wins.
    void KillRunningTweens();

    bool isShown = false;
    std::vector<Engine::Tween> rowTweens;
    Engine::Tween bgTween;
};

}  // namespace Tolvar::UI
