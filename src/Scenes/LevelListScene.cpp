#include "Scenes/LevelListScene.h"

#include "Engine/GridLayoutGroup.h"
#include "Engine/Image.h"
#include "Engine/ScrollRect.h"
#include "Popup/LevelListPopup.h"
#include "Prefabs/HomePrefabs.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

namespace {
// Four columns of 200-pixel entries in a 900-pixel viewport.
constexpr int kColumns = 4;
constexpr Engine::Vec2 kCell{200, 200};
constexpr Engine::Vec2 kSpacing{30, 34};
constexpr Engine::Vec2 kViewport{900, 1330};
constexpr float kOpeningGap = 230;
}  // namespace

void LevelListScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);

    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 40);
    Engine::GameObject* root = &canvas->gameObject();
    auto* popup = root->AddComponent<UI::LevelListPopup>();
    popup->mainCamera = camera;
    UI::ScreenKit::BackdropLayer(root);

    Engine::RectTransform* safe = W::Stretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::Image* panel =
        W::Picture(&safe->gameObject(), "Panel", "panel_tall", {0, -40}, {980, 1592});
    Engine::GameObject* panelObject = &panel->gameObject();
    popup->popupPanelGO = panelObject;

    W::Caption(panelObject, "Title", "LEVELS", {0, 700}, {600, 120}, 88, UI::ScreenKit::Gold, true);
    // 140 tall: at least 44 pixels on a 360 x 640 phone.
    W::IconButton(panelObject, "ButtonClose", "button_round", "icon_close", {392, 700}, {140, 140},
                  [popup] { popup->OnButtonCloseClicked(); });

    // The viewport takes the drags that start between entries; entries pass theirs on.
    Engine::RectTransform* viewport = W::Rect(panelObject, "Viewport", {0, -62}, kViewport);
    auto* viewportImage = viewport->gameObject().AddComponent<Engine::Image>();
    viewportImage->color = Engine::Color::Clear();
    auto* scroll = viewport->gameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform* content = W::Stretched(&viewport->gameObject(), "Content");
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* grid = content->gameObject().AddComponent<Engine::GridLayoutGroup>();
    grid->constraintCount = kColumns;
    grid->cellSize = kCell;
    grid->spacing = kSpacing;
    // The list opens scrolled down by about one row (to 1 - 1/rows); a row's worth of space
    // above the first row keeps that row in view once it has.
    grid->paddingTop = kOpeningGap;
    grid->paddingLeft = (kViewport.x - kColumns * kCell.x - (kColumns - 1) * kSpacing.x) / 2;
    scroll->content = content;

    popup->scrollRect = scroll;
    popup->levelListParentTransform = &content->gameObject();
    popup->levelItemTemplate = Prefabs::HomePrefabs::LevelItem();
}

}  // namespace Tolvar::Scenes
