/*
 * Builds the home screen's delete-progress dialog, its quit dialog and one entry of the level list
 * as object trees, and wraps each build function with a name in a prefab. A builder first makes
 * the root under the given parent and puts its component there, because the press callbacks
 * capture that pointer; then it lays out the children and hands the component the parts it works
 * with. The two dialogs share one layout and differ in their texts, leave button and callbacks.
 */
#include "Prefabs/HomePrefabs.h"

#include <functional>
#include <string>

#include "Engine/GameObject.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/QuitPopup.h"
#include "UI/ScreenBuilder.h"
#include "UI/ScreenKit.h"
#include "UI/UILevelItem.h"

namespace Tolvar::Prefabs {

namespace {

using Engine::GameObject;
using W = UI::ScreenKit;

constexpr Engine::Color kNumberDone{0.95f, 0.98f, 1.0f, 1};
constexpr Engine::Color kNumberCurrent{1.0f, 0.95f, 0.7f, 1};

// A question with two answers: the safe one as the big, easy button, the other smaller below it.
struct Confirmation {
    std::string title;
    std::string description;
    // Empty leaves the line out, as in the quit dialog; the space at y = 60 then stays free.
    std::string warning;
    std::string keepLabel;
    std::string leaveLabel;
    // Names the button object and also forms the path of its label, "Panel/" + leaveName.
    std::string leaveName;
    std::string leaveSprite;
};

// Expects popup to sit on root already, and returns root so that a builder can end with this call.
// onKeep goes to the large button, onLeave to the smaller one.
GameObject* BuildConfirmation(GameObject* root, UI::Popup* popup, const Confirmation& c,
                              std::function<void()> onKeep, std::function<void()> onLeave) {
    UI::ScreenBuilder screen(root->Name());
    screen.AddBackdrop("Backdrop");
    screen.AddImage("Panel", "panel").At({0, -30}).Size({880, 1100});
    screen.AddText("Title", c.title)
        .In("Panel")
        .At({0, 400})
        .Size({800, 120})
        .Font(76)
        .Color(W::Gold)
        .Bold();
    screen.AddText("Description", c.description)
        .In("Panel")
        .At({0, 200})
        .Size({800, 170})
        .Font(50)
        .Color(W::TextSoft);
    if (!c.warning.empty())
        screen.AddText("Warning", c.warning).In("Panel").At({0, 60}).Size({800, 80}).Font(48);
    screen.AddButton("ButtonCancel", "button_blue")
        .In("Panel")
        .At({0, -150})
        .Size({620, 190})
        .OnPress(std::move(onKeep));
    screen.AddText("Label", c.keepLabel).In("Panel/ButtonCancel").Size({560, 110}).Font(54).Bold();
    screen.AddButton(c.leaveName, c.leaveSprite)
        .In("Panel")
        .At({0, -370})
        .Size({460, 140})
        .OnPress(std::move(onLeave));
    screen.AddText("Label", c.leaveLabel)
        .In("Panel/" + c.leaveName)
        .Size({400, 100})
        .Font(56)
        .Bold();
    GameObject* panel = screen.Build(root).Object("Panel");
    popup->popupPanelGO = panel;
    // The panel starts hidden while the root and the backdrop stay active, so opening the dialog
    // includes activating popupPanelGO.
    panel->SetActive(false);
    return root;
}

GameObject* BuildClearDataPopup(GameObject* parent) {
    GameObject* root = &W::Stretched(parent, "ClearDataPopup")->gameObject();
    auto* popup = root->AddComponent<UI::ClearDataPopup>();
    return BuildConfirmation(
        root, popup,
        {"Delete all progress?", "Your levels, coins, tutorials\nand settings will be erased.",
         "This cannot be undone.", "KEEP MY PROGRESS", "DELETE", "ButtonDelete", "button_red"},
        [popup] { popup->OnButtonCancelClicked(); }, [popup] { popup->OnButtonConfirmClicked(); });
}

GameObject* BuildQuitPopup(GameObject* parent) {
    GameObject* root = &W::Stretched(parent, "QuitPopup")->gameObject();
    auto* popup = root->AddComponent<UI::QuitPopup>();
    return BuildConfirmation(
        root, popup,
        {"Leave Lumora?", "Your progress is saved:\nthe next start goes on from here.", "",
         "KEEP PLAYING", "QUIT", "ButtonQuit", "button_grey"},
        [popup] { popup->OnButtonStayClicked(); }, [popup] { popup->OnButtonQuitClicked(); });
}

// The three state pictures share one centre and are all left active here; the item receives each
// of them to show the one that fits. The current one is 220 across on a root of 200, so it reaches
// 10 pixels past each edge.
GameObject* BuildLevelItem(GameObject* parent) {
    GameObject* root = &W::Rect(parent, "LevelItem", {0, 0}, {200, 200})->gameObject();
    auto* item = root->AddComponent<UI::UILevelItem>();
    UI::ScreenBuilder screen("LevelItem");
    // The whole entry takes the tap; a drag that starts on it scrolls the list.
    screen.AddImage("Hit", "").Stretch().Color(Engine::Color::Clear());
    screen.AddImage("Locked", "level_locked").Size({200, 200});
    screen.AddImage("InProgress", "level_current").Size({220, 220});
    screen.AddImage("Done", "level_done").Size({200, 200});
    screen.AddText("Number", "01").At({0, 6}).Size({170, 110}).Font(76).Color(kNumberDone).Bold();
    const UI::ScreenBuilder::Built built = screen.Build(root);

    // The image is fully transparent, so this flag is what makes it a target for touches.
    built.Get<Engine::Image>("Hit")->raycastTarget = true;
    auto* press = root->AddComponent<UI::BaseButton>();
    press->completedAnimCallback.push_back([item] { item->OnLevelSelected(); });
    item->pressAnimation = press;
    item->lockedGO = built.Object("Locked");
    item->inProgressGO = built.Object("InProgress");
    item->doneGO = built.Object("Done");
    item->textLevelNum = built.Get<Engine::Text>("Number");
    // The number is built in the done colour; the item gets both colours so that it can switch
    // with the state.
    item->numberColorDone = kNumberDone;
    item->numberColorInProgress = kNumberCurrent;
    return root;
}

}  // namespace

Engine::Prefab HomePrefabs::ClearDataPopup() {
    return {"ClearDataPopup", BuildClearDataPopup};
}

Engine::Prefab HomePrefabs::QuitPopup() {
    return {"QuitPopup", BuildQuitPopup};
}

Engine::Prefab HomePrefabs::LevelItem() {
    return {"LevelItem", BuildLevelItem};
}

}  // namespace Tolvar::Prefabs
