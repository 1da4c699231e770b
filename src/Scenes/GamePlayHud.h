#pragma once
// The gameplay screen's interface, added to the "GamePlay" scene after the board: the dark
// background behind the board, the top bar (home, reload, "Level {0}", countdown, coins,
// settings), the show/hide button, the test controls and the popup templates of the HUD.

#include "Engine/Scene.h"

namespace Tolvar::Scenes {

class GamePlayHud {
  public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Scenes
