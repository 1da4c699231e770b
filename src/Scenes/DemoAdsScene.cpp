#include "Scenes/DemoAdsScene.h"

#include "Popup/DemoAdsPopup.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

void DemoAdsScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 45);
    Engine::GameObject* root = &canvas->gameObject();
    auto* popup = root->AddComponent<UI::DemoAdsPopup>();
    popup->mainCamera = camera;
    UI::ScreenKit::BackdropLayer(root);

    Engine::RectTransform* safe = W::Stretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::Image* panel = W::Picture(&safe->gameObject(), "Panel", "panel", {0, 0}, {880, 1100});
    Engine::GameObject* panelObject = &panel->gameObject();
    popup->popupPanelGO = panelObject;

    W::Caption(panelObject, "Title", "Demo ad", {0, 420}, {700, 120}, 84, UI::ScreenKit::Gold,
               true);
    Engine::Image* card = W::Picture(panelObject, "Card", "text_box", {0, 80}, {760, 400});
    W::Picture(&card->gameObject(), "Trophy", "trophy", {0, 60}, {200, 200});
    W::Caption(&card->gameObject(), "Sponsor", "Your message here", {0, -110}, {700, 80}, 52,
               UI::ScreenKit::TextLight, true);
    W::Caption(panelObject, "Note", "A test screen: the game itself\nshows no advertising.",
               {0, -230}, {760, 140}, 44, UI::ScreenKit::TextSoft);
    W::LabelButton(panelObject, "ButtonClose", "button_blue", "CLOSE", {0, -420}, {420, 130},
                   [popup] { popup->OnButtonCloseClicked(); });
}

}  // namespace Tolvar::Scenes
