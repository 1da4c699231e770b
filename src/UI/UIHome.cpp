#include "UI/UIHome.h"

#include <string>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Core/SceneInstance.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"
#include "Data/UserData.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/SceneManager.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/QuitPopup.h"
#include "Popup/SettingPopup.h"

namespace Tolvar::UI {

using Data::GameData;

UIHome* UIHome::Instance() {
    return Core::SceneInstance<UIHome>::Get();
}

void UIHome::Awake() {
    Core::SceneInstance<UIHome>::Take(this);
}

void UIHome::OnDestroy() {
    Core::SceneInstance<UIHome>::Release(this);
}

void UIHome::Start() {
    if (textPlayLevel != nullptr) {
        textPlayLevel->text = "Level " + std::to_string(GameData::CurrentLevelIdDisplay());
    }
    // The game shows no advertising: the demonstration is for test builds only.
    Controller::GameManager* manager = Controller::GameManager::Instance();
    if (buttonDemoAds != nullptr && (manager == nullptr || manager->IsProductionMode())) {
        Engine::Destroy(buttonDemoAds);
        buttonDemoAds = nullptr;
    }
    Engine::StartTask(*this, FirstActiveTask());
}

Engine::Task UIHome::FirstActiveTask() {
    if (auto* manager = Controller::GameManager::Instance()) {
        manager->ChangeState(Data::GameState::Home);
    }
    co_await Engine::Wait::Seconds(0.3);
}

SettingPopup* UIHome::DropDownSettings() const {
    return settingPanelObject != nullptr ? settingPanelObject->GetComponent<SettingPopup>()
                                         : nullptr;
}

void UIHome::OnButtonPlayClicked() {
    // While a reset runs the screen is about to reload; leaving it now would end the reset
    // half way (its second half runs on this screen).
    if (buttonClicked) return;
    if (auto* loader = Controller::SceneLoaderManager::Instance()) loader->LoadGamePlayScene();
}

void UIHome::OnButtonSettingsClicked() {
    if (buttonClicked) return;
    SettingPopup* panel = DropDownSettings();
    if (panel == nullptr) return;
    // The panel shows itself when it first becomes active.
    if (!settingPanelObject->ActiveSelf()) {
        settingPanelObject->SetActive(true);
    } else if (panel->IsShown()) {
        panel->Hide();
    } else {
        panel->Show();
    }
}

void UIHome::OnButtonLevelListClicked() {
    if (buttonClicked) return;
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->LoadSceneAndActive(Data::SceneName::LevelListPopup);
    }
}

void UIHome::OnButtonDemoAdsClicked() {
    if (buttonClicked) return;
    if (auto* loader = Controller::SceneLoaderManager::Instance()) {
        loader->LoadSceneAndActive(Data::SceneName::DemoAds);
    }
}

void UIHome::OnButtonClearDataClicked() {
    if (buttonClicked || clearDataPopup || !clearDataPopupTemplate) return;
    Engine::GameObject* copy = Engine::Instantiate(clearDataPopupTemplate, &gameObject());
    if (copy == nullptr) return;
    clearDataPopup = copy->GetComponent<ClearDataPopup>();
    if (clearDataPopup) clearDataPopup->OnOpen();
}

void UIHome::OnBackKey() {
    // Not while the data reset runs; asked once at a time.
    if (buttonClicked || quitPopup || !quitPopupTemplate) return;
    Engine::GameObject* copy = Engine::Instantiate(quitPopupTemplate, &gameObject());
    if (copy == nullptr) return;
    quitPopup = copy->GetComponent<QuitPopup>();
    if (quitPopup) quitPopup->OnOpen();
}

void UIHome::OnClearDataConfirmed() {
    if (buttonClicked) return;
    buttonClicked = true;
    // Progress, coins, tutorial flags and switches go in one transaction: a crash leaves all of
    // them or none.
    Engine::Prefs::DeleteAll();
    // The record in memory follows at once, so that nothing written before the reload (the save
    // when the app quits) can bring the old progress back beside the deleted coins.
    GameData::UserData() = Data::UserData();
    Engine::StartTask(*this, WaitToReload());
}

Engine::Task UIHome::WaitToReload() {
    co_await Engine::Wait::Seconds(ReloadDelay);
    GameData::LoadUserData();
    if (auto* coins = Controller::CoinManager::Instance()) coins->ResetCoinTest();
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    auto* loader = Controller::SceneLoaderManager::Instance();
    if (active != nullptr && loader != nullptr) {
        Engine::StartTask(*loader, loader->LoadScene(active->Name(), false, true, nullptr));
    }
}

}  // namespace Tolvar::UI
