#pragma once
// The "Home" scene: the title, PLAY with the level it starts, the level list, the drop-down
// settings, the coin counter, the data reset and (test builds only) the demonstration screen.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class HomeScene {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
