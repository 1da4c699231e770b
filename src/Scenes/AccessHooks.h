#pragma once
// The hook through which the game starts its ways to play without a pointer or with less motion:
// the app-wide managers those features add beside the game's own.

namespace Engine {
class Scene;
}

namespace Tolvar::Scenes {

class AccessHooks {
  public:
    // Adds the features' app-wide managers to the scene of the game's own managers, and applies
    // the stored reduced-motion choice.
    static void AddManagers(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
