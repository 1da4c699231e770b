#include "Scenes/BaseControllerScene.h"

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "BaseControllers/SoundController.h"
#include "Engine/Button.h"
#include "Engine/SceneManager.h"
#include "Prefabs/PopupWidgets.h"
#include "Scenes/SceneWidgets.h"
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
    BuildStoreNotice(scene);
}

void BaseControllerScene::BuildStoreNotice(Engine::Scene& scene) {
    using W = Prefabs::PopupWidgets;
    // Above every screen and popup: the player must see it wherever the write failed.
    Engine::Canvas* canvas = SceneWidgets::CreateCanvas(scene, "StoreNotice", "Popup", 1000);
    Engine::GameObject* root = &canvas->gameObject();
    Engine::SceneManager::DontDestroyOnLoad(root);
    Engine::Image* box = SceneWidgets::CreateImage(root, "Panel", "text_box", SceneWidgets::Top,
                                                   {0, -330}, {1000, 400});
    box->color = {0.16f, 0.05f, 0.08f, 0.96f};
    box->raycastTarget = true;
    Engine::Text* label =
        W::Caption(&box->gameObject(), "Text", "", {0, 0}, {940, 360}, 40, W::TextLight);
    auto* notice = root->AddComponent<UI::StoreNotice>();
    notice->panel = &box->gameObject();
    notice->label = label;
    box->gameObject().AddComponent<Engine::Button>()->AddListener([notice] { notice->Dismiss(); });
    box->gameObject().SetActive(false);
}

}  // namespace Tolvar::Scenes
