#include "Scenes/BaseControllerScene.h"

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "BaseControllers/SoundController.h"
#include "Engine/Button.h"
#include "Engine/SceneManager.h"
#include "Scenes/AccessHooks.h"
#include "UI/BackKeyController.h"
#include "UI/ScreenKit.h"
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
    AccessHooks::AddManagers(scene);
}

void BaseControllerScene::BuildStoreNotice(Engine::Scene& scene) {
    using W = UI::ScreenKit;
    // Above every screen and popup: the player must see it wherever the write failed.
    Engine::Canvas* canvas = W::CreateCanvas(scene, "StoreNotice", "Popup", 1000);
    Engine::GameObject* root = &canvas->gameObject();
    Engine::SceneManager::DontDestroyOnLoad(root);
    Engine::Image* box = W::Picture(root, "Panel", "text_box", {0, -330}, {1000, 400},
                                    Engine::Color::White(), W::Top);
    box->color = {1.0f, 0.62f, 0.72f, 1.0f};  // the text box, warmed towards red
    // Opaque inside its rounded edge: the screen beneath must not show through the words.
    W::Picture(&box->gameObject(), "Shade", "overlay", {0, 0}, {900, 270},
               {0.10f, 0.04f, 0.12f, 1.0f});
    Engine::Text* label =
        W::Caption(&box->gameObject(), "Text", "", {0, 0}, {940, 360}, 40, W::TextLight);
    auto* notice = root->AddComponent<UI::StoreNotice>();
    notice->panel = &box->gameObject();
    notice->panelImage = box;
    notice->label = label;
    box->gameObject().AddComponent<Engine::Button>()->AddListener([notice] { notice->Dismiss(); });
    box->gameObject().SetActive(false);
}

}  // namespace Tolvar::Scenes
