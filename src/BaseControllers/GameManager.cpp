#include "BaseControllers/GameManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Configs/UnlockProgressSO.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"

namespace Tolvar::Controller {

using Data::GameData;

void GameManager::Awake() {
    Engine::Log::SetEnabled(false);
    Singleton::Awake();
    if (Engine::App* app = Engine::App::Current()) app->SetTargetFrameRate(60);
    isLoadingFinished = false;
    // Nothing is written until every stored value the start needs has been read: a start that
    // fails on the way (a configuration or catalogue that cannot be read) must leave the store
    // exactly as it found it, and then the game cannot go on.
    Engine::Prefs::HoldWrites();
    try {
        gameConfigSo = Config::GameConfigSO::Active();
        // Read later by the win popup; a file past the caps stops the start instead.
        Engine::Assets::ReadConfig(Config::UnlockProgressSO::AssetPath);
        GameData::ReadUserData();
        Data::GameSettings::LoadSettings();
    } catch (const std::exception& failure) {
        FailStart(failure.what());
        return;
    } catch (...) {
        FailStart("an unknown error");
        return;
    }
    Engine::Prefs::ReleaseWrites();
    GameData::SettleUserData();
}

void GameManager::FailStart(const std::string& why) {
    const std::string message =
        "the game could not start: " + why + "; nothing was written to the stored progress";
    Engine::Log::Error(message);
    if (Engine::App* app = Engine::App::Current()) app->Fail(message);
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
