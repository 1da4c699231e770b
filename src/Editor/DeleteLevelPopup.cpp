/*
 * Asks a yes-or-no question in a scene of its own, with a process-wide slot carrying the request
 * there. Open fills the slot and has the scene loaded, Build lays out the popup, and Start takes
 * the request over and empties the slot. Either button closes the popup, but only the delete
 * button removes the level and passes the caller's callback on. Register has to come before the
 * first Open, since it ties the scene's name to Build.
 */
#include "Editor/DeleteLevelPopup.h"

#include <utility>

#include "BaseControllers/SceneLoaderManager.h"
#include "Editor/MyLevelStore.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/ProcessState.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Editor {

namespace {
// The level the next popup asks about, from Open to the popup's start.
struct Pending {
    int id = 0;
    std::string title;
    std::function<void()> removed;
};

Pending& ThePending() {
    return Engine::ProcessState::Get<Pending>();
}
}  // namespace

void DeleteLevelPopup::Open(int id, const std::string& title, std::function<void()> removed) {
    // With the popup already loaded the new request is dropped, callback included, and the slot
    // stays as it is.
    if (Engine::SceneManager::IsLoaded(SceneName)) return;  // one question at a time
    // Filled before the load is requested, because Start reads the slot.
    Pending& pending = ThePending();
    pending.id = id;
    pending.title = title;
    pending.removed = std::move(removed);
    if (auto* loader = Controller::SceneLoaderManager::Instance())
        loader->LoadSceneAndActive(SceneName);
}

void DeleteLevelPopup::Register() {
    Engine::SceneManager::Register(SceneName, Build);
}

void DeleteLevelPopup::Build(Engine::Scene& scene) {
    using W = UI::ScreenKit;
    Engine::Camera* camera = W::CreatePopupCamera(scene);
    Engine::GameObject* root = &W::CreateCanvas(scene, "Canvas", "Popup", 62)->gameObject();
    // Added before the buttons are described, because their handlers capture this pointer.
    auto* popup = root->AddComponent<DeleteLevelPopup>();
    popup->mainCamera = camera;

    // The safe answer is the big, easy button; removing is the smaller red one below it.
    UI::ScreenBuilder screen(SceneName);
    screen.AddBackdrop("Backdrop");
    screen.AddFill("SafeArea");
    screen.AddImage("Panel", "panel").In("SafeArea").At({0, -30}).Size({880, 1000});
    screen.AddText("Title", "Delete this level?")
        .In("SafeArea/Panel")
        .At({0, 350})
        .Size({800, 120})
        .Font(76)
        .Color(W::Gold)
        .Bold();
    // Left empty here; Start writes the sentence once it has taken the title from the slot.
    screen.AddText("Description", "")
        .In("SafeArea/Panel")
        .At({0, 180})
        .Size({800, 170})
        .Font(50)
        .Color(W::TextSoft);
    screen.AddText("Warning", Warning).In("SafeArea/Panel").At({0, 50}).Size({800, 80}).Font(48);
    screen.AddButton("ButtonKeep", "button_blue")
        .In("SafeArea/Panel")
        .At({0, -150})
        .Size({620, 190})
        .Label("KEEP IT")
        .OnPress([popup] { popup->OnButtonKeepClicked(); });
    screen.AddButton("ButtonDelete", "button_red")
        .In("SafeArea/Panel")
        .At({0, -360})
        .Size({460, 140})
        .Label("DELETE")
        .OnPress([popup] { popup->OnButtonDeleteClicked(); });
    const UI::ScreenBuilder::Built built = screen.Build(root);

    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    // Start searches this panel for the description, so the pointer has to be set before it runs.
    popup->popupPanelGO = built.Object("SafeArea/Panel");
}

void DeleteLevelPopup::Start() {
    OnOpen(SceneName);
    Pending& pending = ThePending();
    id = pending.id;
    removed = std::move(pending.removed);
    const std::string title = pending.title;
    // Empties the slot, so that neither the id nor the callback lingers for a later popup. The
    // title is copied above because this wipes it.
    pending = Pending{};
    if (Engine::GameObject* text = popupPanelGO->FindChild("Description"))
        text->GetComponent<Engine::Text>()->text = DescriptionOf(title);
}

std::string DeleteLevelPopup::DescriptionOf(const std::string& title) {
    return title + " and its stars\nwill be removed.";
}

void DeleteLevelPopup::OnButtonKeepClicked() {
    // Marks the question as answered, so a press on the delete button while the popup closes does
    // nothing. The callback is dropped, as the level was not removed.
    answered = true;
    removed = nullptr;
    OnClose();
}

// Only the first answer counts: a second press, or one after the keep button, returns at once. An
// id of 0 means no level, so the store is not asked to remove anything.
void DeleteLevelPopup::OnButtonDeleteClicked() {
    if (answered) return;
    answered = true;
    // Stored first; the list beneath is told after.
    if (id != 0) MyLevelStore::Remove(id);
    // Moved out and then cleared explicitly, since a moved-from std::function may still hold
    // something. The callback goes to OnClose instead of being called here.
    std::function<void()> told = std::move(removed);
    removed = nullptr;
    OnClose(std::move(told));
}

}  // namespace Tolvar::Editor
