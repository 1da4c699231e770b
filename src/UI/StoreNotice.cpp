#include "UI/StoreNotice.h"

#include "Core/SceneInstance.h"
#include "Engine/Prefs.h"

namespace Tolvar::UI {

StoreNotice* StoreNotice::Instance() {
    return Core::SceneInstance<StoreNotice>::Get();
}

std::string StoreNotice::SaveProblemText(const std::string& why) {
    return "Progress could not be saved\n(" + why + ")\nIt is kept and saved again soon";
}

std::string StoreNotice::RecoveryText(const Engine::PrefsRecovery& recovery) {
    using Cause = Engine::PrefsRecovery::Cause;
    if (recovery.cause == Cause::None) return {};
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
    if (label != nullptr && label->text != text) label->text = text;
    if (panel != nullptr && panel->ActiveSelf() != !text.empty()) panel->SetActive(!text.empty());
    if (panelImage != nullptr) panelImage->raycastTarget = !recoveryText.empty();
}

}  // namespace Tolvar::UI
