#include "Undo/UndoHud.h"

#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"
#include "Scenes/GamePlayScene.h"
#include "UI/ScreenKit.h"
#include "UI/UIGamePlay.h"
#include "Undo/BoardHistory.h"

namespace Tolvar::Undo {

using W = UI::ScreenKit;

namespace {

// The HUD of this scene: the object with the gameplay HUD's component.
UI::UIGamePlay* FindHud(Engine::Scene& scene) {
    for (Engine::GameObject* object : scene.AllObjects()) {
        if (auto* hud = object->GetComponent<UI::UIGamePlay>()) return hud;
    }
    return nullptr;
}

Engine::GameObject* FindChild(Engine::GameObject* parent, const std::string& name) {
    for (Engine::GameObject* child : parent->Children()) {
        if (child->Name() == name) return child;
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
    Engine::GameObject* panel = FindChild(&hud->gameObject(), "SafeArea");
    if (panel == nullptr) return;

    // In a group the show/hide button hides with the top bar.
    Engine::GameObject* group = &W::Stretched(panel, "UndoControls")->gameObject();
    hud->listUIObjects.push_back(group);
    // Mirrors the show/hide button across the screen's bottom edge.
    Engine::GameObject* button = W::IconButton(
        group, "ButtonUndo", "button_round", "icon_undo", {115, 125}, {150, 150},
        [history] { history->OnButtonUndoClicked(); }, W::BottomLeft);
    if (Engine::GameObject* icon = FindChild(button, "Icon"))
        history->undoIcon = icon->GetComponent<Engine::Image>();

    // The test controls of a test build move up a row, clear of the button.
    if (hud->buttonTests != nullptr) {
        for (Engine::GameObject* control : hud->buttonTests->Children()) {
            if (auto* rect = control->GetComponent<Engine::RectTransform>())
                rect->anchoredPosition.y += 170;
        }
    }
}

}  // namespace Tolvar::Undo
