#include "Scenes/BaseControllerScene.h"

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "BaseControllers/SoundController.h"
#include "Scenes/AccessHooks.h"
#include "UI/BackKeyController.h"
#include "UI/StoreNotice.h"

namespace Tolvar::Scenes {

void BaseControllerScene::Build(Engine::Scene& scene) {
    // The game manager comes first: it loads the record and the switches the others read.
    scene.CreateGameObject("GameManager")->AddComponent<Controller::GameManager>();

    // The sound player makes its effect and music players on its own object.
    scene.CreateGameObject("SoundController")->AddComponent<Controller::SoundController>();
    scene.CreateGameObject("CoinManager")->AddComponent<Controller::CoinManager>();
    scene.CreateGameObject("SceneLoaderManager")->AddComponent<Controller::SceneLoaderManager>();
    scene.CreateGameObject("BackKeyController")->AddComponent<UI::BackKeyController>();
    UI::StoreNotice::Build(scene);
    AccessHooks::AddManagers(scene);
}

}  // namespace Tolvar::Scenes
