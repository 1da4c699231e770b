/*
 * Prepares the app's shared state in Awake and writes the player's record back on quit. Awake
 * loads the record and the settings before Start launches a task that, 0.3 seconds later, may
 * overwrite the highest level in that record.
 */
#include "BaseControllers/GameManager.h"

#include <algorithm>

#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Log.h"

namespace Tolvar::Controller {

using Data::GameData;

void GameManager::Awake() {
    Engine::Log::SetEnabled(false);
    Singleton::Awake();
    // Held as a copy, so a later GameConfigSO::SetActive does not change what this manager
    // reports.
    gameConfigSo = Config::GameConfigSO::Active();
    if (Engine::App* app = Engine::App::Current()) app->SetTargetFrameRate(60);
    GameData::LoadUserData();
    Data::GameSettings::LoadSettings();
    isLoadingFinished = false;
}

void GameManager::Start() {
    Engine::StartTask(*this, UnlockAllLevelsTask());
}

Engine::Task GameManager::UnlockAllLevelsTask() {
    co_await Engine::Wait::Seconds(0.3);
    if (gameConfigSo.unlockAllLevels) {
        // Stored with the next save of the record, at the latest when the app quits.
        GameData::UserData().maxLevelId =
            std::max(gameConfigSo.numOfLevels, Data::Const::TotalFakeLevelCount);
    }
}

bool GameManager::IsFirstOpen() const {
    // The stored flag is inverted: 0 reads as a first open, and SetFirstOpen(false) stores 1.
    return GameData::UserData().firstOpen == 0;
}

void GameManager::SetFirstOpen(bool pFirstOpen) {
    GameData::UserData().firstOpen = pFirstOpen ? 0 : 1;
    GameData::SaveUserData();
}

bool GameManager::IsProductionMode() const {
    return gameConfigSo.runningMode == Data::RunningMode::Production;
}

void GameManager::OnApplicationQuit() {
    GameData::SaveUserData();
}

}  // namespace Tolvar::Controller
