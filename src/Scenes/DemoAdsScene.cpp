/*
 * Builds a panel with a sample card and a close button over a dark backdrop. The popup component
 * is attached to the canvas's object before the panel exists, receives the camera at once and the
 * panel once it is made, and is what the close button calls.
 */
#include "Scenes/DemoAdsScene.h"

#include "Popup/DemoAdsPopup.h"
#include "Prefabs/PopupWidgets.h"
#include "Scenes/SceneWidgets.h"
#include "UI/SafeArea.h"

namespace Tolvar::Scenes {

using W = SceneWidgets;

void DemoAdsScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 45);
    Engine::GameObject* root = &canvas->gameObject();
    auto* popup = root->AddComponent<UI::DemoAdsPopup>();
    popup->mainCamera = camera;
    // Added to the root and not to the safe area, so the dark layer fills the canvas.
    Prefabs::PopupWidgets::BackdropLayer(root);

    Engine::RectTransform* safe = W::CreateStretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::Image* panel =
        W::CreateImage(&safe->gameObject(), "Panel", "panel", W::Center, {0, 0}, {880, 1100});
    Engine::GameObject* panelObject = &panel->gameObject();
    popup->popupPanelGO = panelObject;

    W::CreateText(panelObject, "Title", "Demo ad", W::Center, {0, 420}, {700, 120}, 84,
                  Prefabs::PopupWidgets::Gold, true);
    // The card's children are placed from its own centre: the trophy at 60 in a card at 80 stands
    // 140 above the panel's centre. The card's lower edge is at 80 - 200 = -120, which leaves 40
    // units before the note's box begins at -160.
    Engine::Image* card =
        W::CreateImage(panelObject, "Card", "text_box", W::Center, {0, 80}, {760, 400});
    W::CreateImage(&card->gameObject(), "Trophy", "trophy", W::Center, {0, 60}, {200, 200});
    W::CreateText(&card->gameObject(), "Sponsor", "Your message here", W::Center, {0, -110},
                  {700, 80}, 52, Prefabs::PopupWidgets::TextLight, true);
    W::CreateText(panelObject, "Note", "A test screen: the game itself\nshows no advertising.",
                  W::Center, {0, -230}, {760, 140}, 44, Prefabs::PopupWidgets::TextSoft);
    W::CreateLabelButton(panelObject, "ButtonClose", "button_blue", "CLOSE", W::Center, {0, -420},
                         {420, 130}, [popup] { popup->OnButtonCloseClicked(); });
}

}  // namespace Tolvar::Scenes
