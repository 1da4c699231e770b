#pragma once
// The "BaseController" scene: the app-wide managers (game manager, sound, coins, scene
// loader), each on an object of its own that survives every later scene change, and the notice
// about the stored progress over every screen.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class BaseControllerScene {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
