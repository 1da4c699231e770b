#pragma once
// The home screen: play the current level, open the level list or the settings panel, reset
// every stored value (after a confirmation), and, in test builds, a demonstration screen.

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/Task.h"
#include "Engine/Text.h"
#include "UI/IBackKeyHandler.h"

namespace Tolvar::UI {

class SettingPopup;
class ClearDataPopup;
class QuitPopup;

class UIHome : public Engine::Component, public IBackKeyHandler {
  public:
    static UIHome* Instance();

    // Seconds between the confirmed reset and the reload of the home screen.
    static constexpr float ReloadDelay = 0.2f;

    // Set by the scene builder.
    Engine::Text* textPlayLevel = nullptr;             // "Level {0}" under PLAY
    Engine::GameObject* buttonDemoAds = nullptr;       // kept in the test running mode only
    Engine::GameObject* settingPanelObject = nullptr;  // carries the drop-down SettingPopup
    Engine::Prefab clearDataPopupTemplate;             // carries a ClearDataPopup
    Engine::Prefab quitPopupTemplate;                  // carries a QuitPopup

    // Every button but the reset's is ignored while a reset runs.
    void OnButtonPlayClicked();
    // Shows the drop-down settings panel, or hides it when it is shown.
    void OnButtonSettingsClicked();
    void OnButtonLevelListClicked();
    // Opens the confirmation; nothing is deleted before it is confirmed.
    void OnButtonClearDataClicked();
    // The confirmed reset: every stored key goes in one step, the screen reloads 0.2 s later.
    void OnClearDataConfirmed();
    void OnButtonDemoAdsClicked();

    bool ButtonClicked() const { return buttonClicked; }
    ClearDataPopup* CurrentClearDataPopup() const { return clearDataPopup.Get(); }
    SettingPopup* DropDownSettings() const;
    QuitPopup* CurrentQuitPopup() const { return quitPopup.Get(); }

    // Back on the home screen, with nothing open above it, asks before quitting.
    int BackKeyLayer() const override { return ScreenLayer; }
    void OnBackKey() override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task FirstActiveTask();
    Engine::Task WaitToReload();

    bool buttonClicked = false;
    Engine::Ref<ClearDataPopup> clearDataPopup;
    Engine::Ref<QuitPopup> quitPopup;
};

}  // namespace Tolvar::UI
