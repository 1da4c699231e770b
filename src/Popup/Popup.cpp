/*
 * Opens and closes a dialog by scaling its panel, and destroys the dialog's whole object on
 * closing.
 */
#include "Popup/Popup.h"

#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

void Popup::OnOpen() {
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
    Engine::Tweens::Scale(popupPanelGO->transform(), Engine::Vec3::Zero(), 0.3f)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([this, callback = std::move(callback)] {
            // The callback runs while the popup still exists; destroying comes last.
            if (callback) callback();
            Engine::Destroy(&gameObject());
        });
}

void Popup::OnCloseImmediately() {
    Engine::Destroy(&gameObject());
}

}  // namespace Tolvar::UI
