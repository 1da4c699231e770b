#pragma once
// The "GamePlay" scene: the camera, the board with its templates, the play controller and the
// goal tracker. Other parts of the game add their objects (the HUD) through extensions, which
// run at the end of the builder, in the order they were added.

#include <functional>

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class GamePlayScene {
  public:
    using Extension = std::function<void(Engine::Scene&)>;

    // Registers the builder under "GamePlay".
    static void Register();
    static void Build(Engine::Scene& scene);
    static void AddExtension(Extension extension);
    // Drops every extension (tests and tools that want the board alone).
    static void ClearExtensions();
};

}  // namespace Tolvar::Scenes
