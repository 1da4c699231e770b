#pragma once
// The gameplay screen's HUD: fits the camera to the board, shows the level number, owns the lose,
// win and in-game settings popups and handles the screen's buttons.

#include <vector>

#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/Text.h"
#include "UI/IBackKeyHandler.h"

namespace Tolvar::UI {

class SettingBoxPopup;
class LevelLosePopup;

class UIGamePlay : public Engine::Component, public IBackKeyHandler {
  public:
    static UIGamePlay* Instance();

    // Set by the scene builder.
    Engine::Camera* mainCamera = nullptr;
    Engine::Text* textLevelIdNormal = nullptr;
    std::vector<Engine::GameObject*> listUIObjects;
    Engine::GameObject* buttonTests = nullptr;
    Engine::Prefab settingsPopupTemplate;
    Engine::Canvas* canvasButtonSettings = nullptr;
    Engine::Prefab winPopupTemplate;
    Engine::Prefab losePopupTemplate;

    void StartLevel();
    void ShowWinPopup();
    void ShowLosePopup();
    void HideLosePopup();
    void HideSettingsPopup();

    void OnButtonHomeClicked();
    void OnButtonReloadCurrentLevelClicked();
    void OnButtonSettingsClicked();
    void OnButtonShowHideUIClicked();
    void OnButtonTestWinClicked();
    void OnButtonTestLoseClicked();
    void OnButtonAddCoinTestClicked();

    bool IsSettingsShowing() const { return isSettingsShowing; }
    SettingBoxPopup* CurrentSettingsPopup() const { return settingsPopup.Get(); }
    LevelLosePopup* CurrentLosePopup() const { return levelLosePopup.Get(); }

    // The camera size that fits a board of `mapSize` (columns, rows) on a screen of `aspect`,
    // starting from the scene's `size`; the camera only ever grows.
    static float FitCameraSize(float size, float aspect, Engine::Int2 mapSize);

    // Back on the board, with no popup open, opens the settings popup (which pauses).
    int BackKeyLayer() const override { return ScreenLayer; }
    void OnBackKey() override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowOthersUI();
    void ShowUiItem(Engine::GameObject* go, bool shown);

    bool isSettingsShowing = false;
    Engine::Ref<SettingBoxPopup> settingsPopup;
    Engine::Ref<LevelLosePopup> levelLosePopup;
};

}  // namespace Tolvar::UI
