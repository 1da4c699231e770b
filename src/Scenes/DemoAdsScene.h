#pragma once
// The "DemoAds" scene of test builds: a placeholder where an advertisement would stand.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class DemoAdsScene {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
