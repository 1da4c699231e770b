/*
 * Keeps one panel's text, visibility and tap handling in step with two sources: the recovery note,
 * taken once in Awake and held until a tap clears it, and the save problem, asked for afresh on
 * each refresh. Build makes the canvas and wires the fields; from then on Update drives Refresh,
 * which shows whatever Shown puts together and hides the panel when that is empty.
 */
#include "UI/StoreNotice.h"

#include "Core/SceneInstance.h"
#include "Engine/Button.h"
#include "Engine/Prefs.h"
#include "Engine/SceneManager.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::UI {

StoreNotice* StoreNotice::Instance() {
    return Core::SceneInstance<StoreNotice>::Get();
}

StoreNotice* StoreNotice::Build(Engine::Scene& scene) {
    // Above every screen and popup: the player must see it wherever the write failed.
    Engine::GameObject* root =
        &ScreenKit::CreateCanvas(scene, "StoreNotice", "Popup", 1000)->gameObject();
    Engine::SceneManager::DontDestroyOnLoad(root);
    ScreenBuilder screen("StoreNotice");
    // The text box, warmed towards red.
    screen.AddImage("Panel", "text_box")
        .Anchor(ScreenKit::Top)
        .At({0, -330})
        .Size({1000, 400})
        .Color({1.0f, 0.62f, 0.72f, 1.0f});
    // Opaque inside its rounded edge: the screen beneath must not show through the words.
    screen.AddImage("Shade", "overlay")
        .In("Panel")
        .Size({900, 270})
        .Color({0.10f, 0.04f, 0.12f, 1.0f});
    screen.AddText("Text", "").In("Panel").Size({940, 360}).Font(40);
    const ScreenBuilder::Built built = screen.Build(root);

    // The component goes on the root, not the panel, so hiding the panel leaves Update's own
    // object active to show it again. The fields are still null at this point, which Refresh
    // allows for.
    auto* notice = root->AddComponent<StoreNotice>();
    notice->panel = built.Object("Panel");
    notice->panelImage = built.Get<Engine::Image>("Panel");
    notice->label = built.Get<Engine::Text>("Panel/Text");
    notice->panel->AddComponent<Engine::Button>()->AddListener([notice] { notice->Dismiss(); });
    notice->panel->SetActive(false);
    return notice;
}

std::string StoreNotice::SaveProblemText(const std::string& why) {
    return "Progress could not be saved\n(" + why + ")\nIt is kept and saved again soon";
}

std::string StoreNotice::RecoveryText(const Engine::PrefsRecovery& recovery) {
    using Cause = Engine::PrefsRecovery::Cause;
    if (recovery.cause == Cause::None) return {};
    // For example, 1 gives "1 saved value was kept", 3 gives "3 saved values were kept" and 0
    // gives the last wording.
    const std::string kept = recovery.kept == 1 ? "1 saved value was kept"
                             : recovery.kept > 0
                                 ? std::to_string(recovery.kept) + " saved values were kept"
                                 : "No saved value could be kept";
    const std::string what = recovery.cause == Cause::Damaged ? "Your saved progress was damaged"
                                                              : "Your saved progress was missing";
    return what + "\n" + kept + "\nThe old file is now\n" + recovery.movedTo + "\nTap to close";
}

std::string StoreNotice::Shown() const {
    std::string text = recoveryText;
    if (std::optional<std::string> why = Engine::Prefs::SaveProblem()) {
        // With both notes present a blank line parts them; after a tap only the save problem is
        // left.
        if (!text.empty()) text += "\n\n";
        text += SaveProblemText(*why);
    }
    return text;
}

void StoreNotice::Dismiss() {
    recoveryText.clear();
    Refresh();
}

void StoreNotice::Awake() {
    if (!Core::SceneInstance<StoreNotice>::Claim(this)) return;
    recoveryText = RecoveryText(Engine::Prefs::Store().Recovery());
    Refresh();
}

void StoreNotice::OnDestroy() {
    Core::SceneInstance<StoreNotice>::Release(this);
}

void StoreNotice::Update() {
    Refresh();
}

void StoreNotice::Refresh() {
    const std::string text = Shown();
    // Runs on every Update, so the label and panel are touched only on a real change.
    if (label != nullptr && label->text != text) label->text = text;
    if (panel != nullptr && panel->ActiveSelf() != !text.empty()) panel->SetActive(!text.empty());
    // Depends on recoveryText, not on the whole text: a save problem alone has nothing for a tap
    // to clear.
    if (panelImage != nullptr) panelImage->raycastTarget = !recoveryText.empty();
}

}  // namespace Tolvar::UI
