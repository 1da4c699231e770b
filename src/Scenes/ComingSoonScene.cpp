#include "Scenes/ComingSoonScene.h"

#include "Engine/Button.h"
#include "Popup/ComingSoonPopup.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

void ComingSoonScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 50);
    Engine::GameObject* root = &canvas->gameObject();

    // The dim layer covers the whole screen and takes the press anywhere.
    Engine::RectTransform* dim = W::Stretched(root, "ScreenButton");
    auto* dimImage = dim->gameObject().AddComponent<Engine::Image>();
    dimImage->sprite = Engine::Sprite("overlay");
    dimImage->color = {0.0f, 0.0f, 0.05f, 0.75f};

    Engine::RectTransform* safe = W::Stretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();

    Engine::Image* panel = W::Picture(&safe->gameObject(), "Panel", "panel", {0, 0}, {860, 1075});
    Engine::GameObject* panelObject = &panel->gameObject();
    W::Picture(panelObject, "Trophy", "trophy", {0, 230}, {300, 300});
    W::Caption(panelObject, "Title", "Coming soon", {0, -10}, {760, 120}, 88,
               {1.0f, 0.93f, 0.55f, 1}, true);
    W::Caption(panelObject, "Description", "New levels are on their way.", {0, -140}, {760, 80}, 50,
               Engine::Color::White());
    W::Caption(panelObject, "Hint", "Tap to play again from level 1", {0, -300}, {760, 80}, 46,
               {0.75f, 0.85f, 1.0f, 1});

    auto* popup = root->AddComponent<UI::ComingSoonPopup>();
    popup->mainCamera = camera;
    popup->popupPanelGO = panelObject;
    auto* button = dim->gameObject().AddComponent<Engine::Button>();
    button->AddListener([popup] { popup->OnScreenClicked(); });
}

}  // namespace Tolvar::Scenes
