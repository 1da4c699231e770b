#pragma once
// The "ComingSoonPopup" scene: shown on top when no level can be played; a press anywhere
// starts over at the first level.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class ComingSoonScene {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
