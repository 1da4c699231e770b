#include "Scenes/LevelListScene.h"

#include "Engine/GridLayoutGroup.h"
#include "Engine/Image.h"
#include "Engine/ScrollRect.h"
#include "Popup/LevelListPopup.h"
#include "Prefabs/HomePrefabs.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

namespace {
// Four columns of 200-pixel entries in a 900-pixel viewport.
constexpr int kColumns = 4;
constexpr Engine::Vec2 kCell{200, 200};
constexpr Engine::Vec2 kSpacing{30, 34};
constexpr Engine::Vec2 kViewport{900, 1330};
// Close to one row's step, which is 200 + 34 = 234 pixels.
constexpr float kOpeningGap = 230;
}  // namespace

void LevelListScene::Build(Engine::Scene& scene) {
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas", "Popup", 40);
    Engine::GameObject* root = &canvas->gameObject();
    auto* popup = root->AddComponent<UI::LevelListPopup>();
    popup->mainCamera = camera;

    UI::ScreenBuilder screen("LevelList");
    screen.AddTallPanel("LEVELS", [popup] { popup->OnButtonCloseClicked(); });
    screen.AddList("Viewport").In("SafeArea/Panel").At({0, -62}).Size(kViewport);
    screen.AddGrid("Content").In("SafeArea/Panel/Viewport");
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    popup->popupPanelGO = built.Object("SafeArea/Panel");
    auto* grid = built.Get<Engine::GridLayoutGroup>("SafeArea/Panel/Viewport/Content");
    grid->constraintCount = kColumns;
    grid->cellSize = kCell;
    grid->spacing = kSpacing;
    // The list opens scrolled down by about one row (to 1 - 1/rows); a row's worth of space
    // above the first row keeps that row in view once it has.
    grid->paddingTop = kOpeningGap;
    grid->paddingLeft = (kViewport.x - kColumns * kCell.x - (kColumns - 1) * kSpacing.x) / 2;

    popup->scrollRect = built.Get<Engine::ScrollRect>("SafeArea/Panel/Viewport");
    popup->levelListParentTransform = built.Object("SafeArea/Panel/Viewport/Content");
    popup->levelItemTemplate = Prefabs::HomePrefabs::LevelItem();
}

}  // namespace Tolvar::Scenes
