#pragma once
// The "Loading" scene: a camera, the title on the dark background and the progress bar that
// the loading screen fills while the gameplay scene loads behind it.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class LoadingScene {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
