/*
 * Describes a popup's pictures and texts to a ScreenBuilder, then wires up the finished objects.
 * The order matters: objects can be fetched by path only from the result of Build(root), so the
 * safe area, the popup component and the button are attached after it. The press handler sits on
 * the dim layer alone, and it goes to the popup component on the canvas root.
 */
#include "Scenes/ComingSoonScene.h"

#include "Engine/Button.h"
#include "Popup/ComingSoonPopup.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

void ComingSoonScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    // Order 50 is the highest on the "Popup" layer among these scenes: the demo ad uses 45 and the
    // level list 40.
    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 50);
    Engine::GameObject* root = &canvas->gameObject();

    UI::ScreenBuilder screen("ComingSoon");
    // The dim layer covers the whole screen and takes the press anywhere.
    screen.AddImage("ScreenButton", "overlay").Stretch().Color({0.0f, 0.0f, 0.05f, 0.75f});
    screen.AddFill("SafeArea");
    screen.AddImage("Panel", "panel").In("SafeArea").Size({860, 1075});
    screen.AddImage("Trophy", "trophy").In("SafeArea/Panel").At({0, 230}).Size({300, 300});
    screen.AddText("Title", "Coming soon")
        .In("SafeArea/Panel")
        .At({0, -10})
        .Size({760, 120})
        .Font(88)
        .Color({1.0f, 0.93f, 0.55f, 1})
        .Bold();
    screen.AddText("Description", "New levels are on their way.")
        .In("SafeArea/Panel")
        .At({0, -140})
        .Size({760, 80})
        .Font(50)
        .Color(Engine::Color::White());
    screen.AddText("Hint", "Tap to play again from level 1")
        .In("SafeArea/Panel")
        .At({0, -300})
        .Size({760, 80})
        .Font(46)
        .Color({0.75f, 0.85f, 1.0f, 1});
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    Engine::GameObject* dim = built.Object("ScreenButton");
    // The dim layer was added as an image, not with AddButton, so its press target and its Button
    // are set up by hand.
    built.Get<Engine::Image>("ScreenButton")->raycastTarget = true;
    auto* popup = root->AddComponent<UI::ComingSoonPopup>();
    popup->mainCamera = camera;
    popup->popupPanelGO = built.Object("SafeArea/Panel");
    auto* button = dim->AddComponent<Engine::Button>();
    button->AddListener([popup] { popup->OnScreenClicked(); });
}

}  // namespace Tolvar::Scenes
