#include "Undo/UndoHud.h"

#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"
#include "Scenes/GamePlayScene.h"
#include "UI/ScreenBuilder.h"
#include "UI/UIGamePlay.h"
#include "Undo/BoardHistory.h"

namespace Tolvar::Undo {

namespace {

// The HUD of this scene: the object with the gameplay HUD's component.
UI::UIGamePlay* FindHud(Engine::Scene& scene) {
    for (Engine::GameObject* object : scene.AllObjects()) {
        if (auto* hud = object->GetComponent<UI::UIGamePlay>()) return hud;
    }
    return nullptr;
}

}  // namespace

void UndoHud::Install() {
    Scenes::GamePlayScene::AddExtension(&UndoHud::Build);
}

void UndoHud::Build(Engine::Scene& scene) {
    auto* history = scene.CreateGameObject("BoardHistory")->AddComponent<BoardHistory>();
    UI::UIGamePlay* hud = FindHud(scene);
    if (hud == nullptr) return;  // a board without its HUD (tools, tests) keeps the keys
    Engine::GameObject* panel = hud->gameObject().FindChild("SafeArea");
    if (panel == nullptr) return;

    UI::ScreenBuilder screen("UndoControls");
    // In a group the show/hide button hides with the top bar.
    screen.AddFill("UndoControls");
    // Mirrors the show/hide button across the screen's bottom edge.
    screen.AddButton("ButtonUndo", "button_round")
        .In("UndoControls")
        .Anchor(UI::ScreenKit::BottomLeft)
        .At({115, 125})
        .Size({150, 150})
        .Icon("icon_undo")
        .OnPress([history] { history->OnButtonUndoClicked(); });
    const UI::ScreenBuilder::Built built = screen.Build(panel);
    hud->listUIObjects.push_back(built.Object("UndoControls"));
    history->undoIcon = built.Get<Engine::Image>("UndoControls/ButtonUndo/Icon");

    // The test controls of a test build move up a row, clear of the button.
    if (hud->buttonTests != nullptr) {
        for (Engine::GameObject* control : hud->buttonTests->Children()) {
            if (auto* rect = control->GetComponent<Engine::RectTransform>())
                rect->anchoredPosition.y += 170;
        }
    }
}

}  // namespace Tolvar::Undo
