#include "UI/UIGamePlay.h"

#include <string>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/LevelEndEvent.h"
#include "Core/SceneInstance.h"
#include "Core/Signals.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Tween.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/SettingBoxPopup.h"

namespace Tolvar::UI {

using Data::GameData;

UIGamePlay* UIGamePlay::Instance() {
    return Core::SceneInstance<UIGamePlay>::Get();
}

void UIGamePlay::Awake() {
    Core::SceneInstance<UIGamePlay>::Take(this);
}

void UIGamePlay::Start() {
    levelLosePopup.Reset();
}

void UIGamePlay::OnDestroy() {
    Core::SceneInstance<UIGamePlay>::Release(this);
}

float UIGamePlay::FitCameraSize(float size, float aspect, Engine::Int2 mapSize) {
    const float needWidth = 2.0f * static_cast<float>(mapSize.x) + 2.0f;
    const float needHeight = 2.0f * static_cast<float>(mapSize.y) + 8.0f;
    float h = 2.0f * size;
    // A degenerate screen (zero width) cannot be widened into; keep the height
    // rule only.
    if (aspect > 0 && h * aspect < needWidth) {
        size = size * needWidth / (h * aspect);
        h = 2.0f * size;
    }
    if (h < needHeight) size = size * needHeight / h;
    return size;
}

void UIGamePlay::StartLevel() {
    const LevelData* level = GameData::CurrentLevelData();
    if (mainCamera != nullptr && level != nullptr) {
        mainCamera->orthographicSize =
            FitCameraSize(mainCamera->orthographicSize, mainCamera->Aspect(), level->MapSize());
    }
    if (textLevelIdNormal != nullptr) {
        const Controller::OutsideLevel::Play* outside = Controller::OutsideLevel::Current();
        textLevelIdNormal->text =
            outside != nullptr ? outside->title
                               : "Level " + std::to_string(GameData::CurrentLevelIdDisplay());
    }
    // Without a game manager the build counts as a player's build: no test
    // controls.
    Controller::GameManager* gameManager = Controller::GameManager::Instance();
    if (buttonTests != nullptr && (gameManager == nullptr || gameManager->IsProductionMode())) {
        Engine::Destroy(buttonTests);
        buttonTests = nullptr;
    }
    if (auto* sound = Controller::SoundController::Instance()) sound->StartPlayBgMusic();
}

void UIGamePlay::ShowWinPopup() {
    if (!winPopupTemplate) return;
    Engine::GameObject* copy = Engine::Instantiate(winPopupTemplate, &gameObject());
    if (copy == nullptr) return;
    if (auto* popup = copy->GetComponent<LevelWinPopup>()) popup->OnOpen();
}

void UIGamePlay::ShowLosePopup() {
    if (!levelLosePopup) {
        if (!losePopupTemplate) return;
        Engine::GameObject* copy = Engine::Instantiate(losePopupTemplate, &gameObject());
        if (copy == nullptr) return;
        levelLosePopup = copy->GetComponent<LevelLosePopup>();
        if (!levelLosePopup) return;
    }
    levelLosePopup->OnOpen();
}

void UIGamePlay::HideLosePopup() {
    // A revive can only follow an open lose popup; without one there is nothing
    // to close.
    if (LevelLosePopup* popup = levelLosePopup.Get()) popup->OnCloseImmediately();
    levelLosePopup.Reset();
}

void UIGamePlay::OnButtonSettingsClicked() {
    if (isSettingsShowing) {
        if (SettingBoxPopup* popup = settingsPopup.Get()) {
            popup->OnButtonCloseClicked();  // the second press closes the popup
            return;
        }
        // The popup went away without closing (destroyed from outside): count the settings
        // as closed and open a fresh popup with this press, rather than leaving the button
        // stuck above a popup that is not there.
        HideSettingsPopup();
    }
    if (!settingsPopup) {
        if (!settingsPopupTemplate) return;
        Engine::GameObject* copy = Engine::Instantiate(settingsPopupTemplate, &gameObject());
        if (copy == nullptr) return;
        settingsPopup = copy->GetComponent<SettingBoxPopup>();
        if (!settingsPopup) return;
    }
    if (canvasButtonSettings != nullptr) {
        // Lifted out of the HUD's own drawing only while the popup is open; otherwise the
        // button stays under every popup like the rest of the HUD.
        canvasButtonSettings->overrideSorting = true;
        canvasButtonSettings->sortingLayerName = std::string(Data::Const::LayerNamePopup);
    }
    settingsPopup->OnOpen();
    isSettingsShowing = true;
}

void UIGamePlay::HideSettingsPopup() {
    isSettingsShowing = false;
    if (canvasButtonSettings != nullptr) {
        canvasButtonSettings->sortingLayerName = std::string(Data::Const::LayerNameDefault);
        canvasButtonSettings->overrideSorting = false;
    }
}

void UIGamePlay::OnButtonShowHideUIClicked() {
    ShowOthersUI();
}

void UIGamePlay::ShowOthersUI() {
    if (listUIObjects.empty() || listUIObjects.front() == nullptr) return;
    const bool shown = listUIObjects.front()->ActiveSelf();
    for (Engine::GameObject* go : listUIObjects) ShowUiItem(go, shown);
}

void UIGamePlay::ShowUiItem(Engine::GameObject* go, bool shown) {
    if (go == nullptr) return;
    if (shown) {
        go->SetActive(false);
        return;
    }
    go->transform().SetLocalScale(Engine::Vec3::Zero());
    go->SetActive(true);
    Engine::Tweens::Scale(go->transform(), Engine::Vec3::One(), 0.5f);
}

void UIGamePlay::OnButtonHomeClicked() {
    // Leaving an outside level goes back to whoever set it; the catalogue's replay stays.
    if (Controller::OutsideLevel::Leave()) return;
    GameData::ResetRandomLevel();
    if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->BackToHomeScene();
}

void UIGamePlay::OnButtonReloadCurrentLevelClicked() {
    if (auto* controller = Controller::GamePlayController::Instance()) {
        controller->ReloadCurrentLevel(true);
    }
}

void UIGamePlay::OnButtonTestWinClicked() {
    GameData::DoPause();
    Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(Data::LevelResult::Win);
}

void UIGamePlay::OnButtonTestLoseClicked() {
    GameData::DoPause();
    if (auto* target = Controller::TargetController::Instance()) target->TestLose();
    Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(Data::LevelResult::Lose);
}

void UIGamePlay::OnButtonAddCoinTestClicked() {
    if (auto* coins = Controller::CoinManager::Instance()) coins->AddCoinTest();
}

void UIGamePlay::OnBackKey() {
    // A popup above the board takes the key itself; between a win or a loss and its popup
    // there is nothing to open.
    if (isSettingsShowing || !Data::GameData::IsPlaying()) return;
    auto* manager = Controller::GameManager::Instance();
    if (manager != nullptr && manager->GameState() != Data::GameState::Playing) return;
    OnButtonSettingsClicked();
}

}  // namespace Tolvar::UI
