#pragma once
// The "LevelListPopup" scene: the level list, loaded on top of the home screen.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class LevelListScene {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
