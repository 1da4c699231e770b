#pragma once
// The app-wide manager: loads the player's data and settings at start-up, holds the game state,
// exposes the build configuration and saves the player's record when the app quits.

#include <string>

#include "Configs/GameConfigSO.h"
#include "Core/Singleton.h"
#include "Data/GameState.h"
#include "Engine/Task.h"

namespace Tolvar::Controller {

class GameManager : public Core::Singleton<GameManager> {
  public:
    void ChangeState(Data::GameState gameState) { gameState_ = gameState; }
    Data::GameState GameState() const { return gameState_; }
    int GetNumOfLevels() const { return gameConfigSo.numOfLevels; }
    bool IsFirstOpen() const;
    void SetFirstOpen(bool pFirstOpen);
    void OnLoadingFinished() { isLoadingFinished = true; }
    bool IsLoadingFinished() const { return isLoadingFinished; }
    bool IsProductionMode() const;
    int TotalLevelNum() const { return gameConfigSo.numOfLevels; }

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

  private:
    Engine::Task UnlockAllLevelsTask();
    void FailStart(const std::string& why);

    Config::GameConfigSO gameConfigSo;
    bool isLoadingFinished = false;
    Data::GameState gameState_ = Data::GameState::Home;
};

}  // namespace Tolvar::Controller
