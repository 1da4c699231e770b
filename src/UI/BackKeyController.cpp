/*
 * Finds who should answer the back key and passes the press on. Update reacts when the key goes
 * down, and TopHandler searches the loaded scenes anew each time, so handlers need not sign up or
 * sign off.
 */
#include "UI/BackKeyController.h"

#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/SceneManager.h"
#include "UI/IBackKeyHandler.h"

namespace Tolvar::UI {

IBackKeyHandler* BackKeyController::TopHandler() {
    IBackKeyHandler* top = nullptr;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (!object->ActiveInHierarchy()) continue;
            for (const auto& component : object->Components()) {
                if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
                auto* handler = dynamic_cast<IBackKeyHandler*>(component.get());
                // A handler that doesn't want the key is passed over, which lets a lower one have
                // it. With layers 0, 40 and 40, the second 40 wins.
                if (handler != nullptr && handler->WantsBackKey() &&
                    (top == nullptr || handler->BackKeyLayer() >= top->BackKeyLayer())) {
                    top = handler;
                }
            }
        }
    }
    return top;
}

void BackKeyController::Awake() {
    // Like the other app-wide managers, it outlives every screen.
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void BackKeyController::Update() {
    if (!Engine::Input::GetKeyDown(Engine::Key::Back)) return;
    // The search is over before the handler runs, so changes it makes to objects or scenes can't
    // upset the loops. Without a handler the press does nothing.
    if (IBackKeyHandler* handler = TopHandler()) handler->OnBackKey();
}

}  // namespace Tolvar::UI
