#include "Scenes/AccessHooks.h"

#include "Engine/Scene.h"
#include "Keyboard/KeyboardNavigator.h"

namespace Tolvar::Scenes {

void AccessHooks::AddManagers(Engine::Scene& scene) {
    scene.CreateGameObject("KeyboardNavigator")->AddComponent<Keyboard::KeyboardNavigator>();
}

}  // namespace Tolvar::Scenes
