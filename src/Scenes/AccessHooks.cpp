/*
 * Sets up reduced motion and keyboard play for the scene it is given.
 */
#include "Scenes/AccessHooks.h"

#include "Access/MotionSetting.h"
#include "Engine/Scene.h"
#include "Keyboard/KeyboardNavigator.h"

namespace Tolvar::Scenes {

void AccessHooks::AddManagers(Engine::Scene& scene) {
    // Comes first, so the choice is loaded before the navigator exists.
    Access::MotionSetting::Load();
    scene.CreateGameObject("KeyboardNavigator")->AddComponent<Keyboard::KeyboardNavigator>();
}

}  // namespace Tolvar::Scenes
