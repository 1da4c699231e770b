#include "Scenes/GameScenes.h"

#include "Data/SceneName.h"
#include "Engine/SceneManager.h"
#include "Scenes/BaseControllerScene.h"
#include "Scenes/ComingSoonScene.h"
#include "Scenes/DemoAdsScene.h"
#include "Scenes/GamePlayHud.h"
#include "Scenes/GamePlayScene.h"
#include "Scenes/HomeScene.h"
#include "Scenes/LevelListScene.h"
#include "Scenes/LoadingScene.h"

namespace Tolvar::Scenes {

void RegisterGameScenes() {
    Engine::SceneManager::Register(Data::SceneName::Loading, LoadingScene::Build);
    Engine::SceneManager::Register(Data::SceneName::BaseController, BaseControllerScene::Build);
    // The HUD goes on top of the board's scene. The list is rebuilt here so that registering
    // again (tests start the app many times in one process) never adds a second HUD.
    GamePlayScene::ClearExtensions();
    GamePlayScene::AddExtension(GamePlayHud::Build);
    GamePlayScene::Register();
    Engine::SceneManager::Register(Data::SceneName::ComingSoonPopup, ComingSoonScene::Build);
    Engine::SceneManager::Register(Data::SceneName::Home, HomeScene::Build);
    Engine::SceneManager::Register(Data::SceneName::LevelListPopup, LevelListScene::Build);
    Engine::SceneManager::Register(Data::SceneName::DemoAds, DemoAdsScene::Build);
}

std::string FirstSceneName() {
    return Data::SceneName::Loading;
}

}  // namespace Tolvar::Scenes
