#include "Prefabs/HomePrefabs.h"

#include <functional>
#include <string>

#include "Engine/GameObject.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/QuitPopup.h"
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
    std::string warning;
    std::string keepLabel;
    std::string leaveLabel;
    std::string leaveName;
    std::string leaveSprite;
};

GameObject* BuildConfirmation(GameObject* root, UI::Popup* popup, const Confirmation& c,
                              std::function<void()> onKeep, std::function<void()> onLeave) {
    W::BackdropLayer(root);
    GameObject* panel = &W::Picture(root, "Panel", "panel", {0, -30}, {880, 1100})->gameObject();
    popup->popupPanelGO = panel;

    W::Caption(panel, "Title", c.title, {0, 400}, {800, 120}, 76, W::Gold, true);
    W::Caption(panel, "Description", c.description, {0, 200}, {800, 170}, 50, W::TextSoft);
    if (!c.warning.empty())
        W::Caption(panel, "Warning", c.warning, {0, 60}, {800, 80}, 48, W::TextLight);

    W::ButtonParts keep = W::PressButton(panel, "ButtonCancel", "button_blue", {0, -150},
                                         {620, 190}, std::move(onKeep));
    W::Caption(keep.object, "Label", c.keepLabel, {0, 0}, {560, 110}, 54, W::TextLight, true);
    W::ButtonParts leave = W::PressButton(panel, c.leaveName, c.leaveSprite, {0, -370}, {460, 140},
                                          std::move(onLeave));
    W::Caption(leave.object, "Label", c.leaveLabel, {0, 0}, {400, 100}, 56, W::TextLight, true);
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

GameObject* BuildLevelItem(GameObject* parent) {
    GameObject* root = &W::Rect(parent, "LevelItem", {0, 0}, {200, 200})->gameObject();
    auto* item = root->AddComponent<UI::UILevelItem>();
    // The whole entry takes the tap; a drag that starts on it scrolls the list.
    Engine::Image* hit = W::Picture(root, "Hit", "", {0, 0}, {200, 200}, Engine::Color::Clear());
    hit->GetComponent<Engine::RectTransform>()->Stretch();
    hit->raycastTarget = true;
    auto* press = root->AddComponent<UI::BaseButton>();
    press->completedAnimCallback.push_back([item] { item->OnLevelSelected(); });
    item->pressAnimation = press;

    Engine::Image* locked = W::Picture(root, "Locked", "level_locked", {0, 0}, {200, 200});
    item->lockedGO = &locked->gameObject();
    Engine::Image* current = W::Picture(root, "InProgress", "level_current", {0, 0}, {220, 220});
    item->inProgressGO = &current->gameObject();
    Engine::Image* done = W::Picture(root, "Done", "level_done", {0, 0}, {200, 200});
    item->doneGO = &done->gameObject();
    item->textLevelNum =
        W::Caption(root, "Number", "01", {0, 6}, {170, 110}, 76, kNumberDone, true);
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
