#include "Popup/Popup.h"

#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

void Popup::OnOpen() {
    if (Engine::ReducedMotion::On()) {
        // Shown at once at its size, without growing.
        Popup::OnOpenImmediately();
        return;
    }
    popupPanelGO->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    popupPanelGO->SetActive(true);
    Engine::Tweens::Scale(popupPanelGO->transform(), Engine::Vec3::One(), 0.5f)
        .SetEase(Engine::Ease::OutBack);
}

void Popup::OnOpenImmediately() {
    // No tween runs on this path, so the full scale has to be set outright.
    popupPanelGO->transform().SetLocalScale(Engine::Vec3::One());
    popupPanelGO->SetActive(true);
}

void Popup::OnClose(std::function<void()> callback) {
    // Reduced motion keeps the panel's size for the same 0.3 s, so what follows comes as late.
    const Engine::Vec3 end =
        Engine::ReducedMotion::On() ? popupPanelGO->transform().LocalScale() : Engine::Vec3::Zero();
    Engine::Tweens::Scale(popupPanelGO->transform(), end, 0.3f)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([this, callback = std::move(callback)] {
            if (callback) callback();
            Engine::Destroy(&gameObject());
        });
}

void Popup::OnCloseImmediately() {
    Engine::Destroy(&gameObject());
}

}  // namespace Tolvar::UI
