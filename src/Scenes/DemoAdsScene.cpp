/*
 * Builds a popup scene whose one control is a close button. The popup component is made first and
 * gets its camera at once, but its panel only after the ScreenBuilder has run, because the panel
 * does not exist before that. A press on the button is passed to the popup, which decides what
 * closing means.
 */
#include "Scenes/DemoAdsScene.h"

#include "Popup/DemoAdsPopup.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

void DemoAdsScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 45);
    Engine::GameObject* root = &canvas->gameObject();
    // Created before the layout is described because the close button's handler below captures
    // this pointer.
    auto* popup = root->AddComponent<UI::DemoAdsPopup>();
    popup->mainCamera = camera;

    UI::ScreenBuilder screen("DemoAds");
    screen.AddBackdrop("Backdrop");
    screen.AddFill("SafeArea");
    screen.AddImage("Panel", "panel").In("SafeArea").Size({880, 1100});
    screen.AddText("Title", "Demo ad")
        .In("SafeArea/Panel")
        .At({0, 420})
        .Size({700, 120})
        .Font(84)
        .Color(W::Gold)
        .Bold();
    screen.AddImage("Card", "text_box").In("SafeArea/Panel").At({0, 80}).Size({760, 400});
    // Placed relative to the card, not the panel: 60 above the middle of a card that itself sits
    // 80 above the panel's middle, so 140 above that.
    screen.AddImage("Trophy", "trophy").In("SafeArea/Panel/Card").At({0, 60}).Size({200, 200});
    screen.AddText("Sponsor", "Your message here")
        .In("SafeArea/Panel/Card")
        .At({0, -110})
        .Size({700, 80})
        .Font(52)
        .Bold();
    screen.AddText("Note", "A test screen: the game itself\nshows no advertising.")
        .In("SafeArea/Panel")
        .At({0, -230})
        .Size({760, 140})
        .Font(44)
        .Color(W::TextSoft);
    screen.AddButton("ButtonClose", "button_blue")
        .In("SafeArea/Panel")
        .At({0, -420})
        .Size({420, 130})
        .Label("CLOSE")
        .OnPress([popup] { popup->OnButtonCloseClicked(); });
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    popup->popupPanelGO = built.Object("SafeArea/Panel");
}

}  // namespace Tolvar::Scenes
