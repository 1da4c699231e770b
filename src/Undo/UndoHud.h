#pragma once
// What undo adds to the gameplay screen: the board's history for the level and the undo button,
// in the HUD's bottom-left corner across from the show/hide button, hidden with the rest of the
// HUD by that button.

#include "Engine/Scene.h"

namespace Tolvar::Undo {

class UndoHud {
  public:
    // Adds Build to the gameplay scene's extensions; call once after the scenes are registered
    // (registering them again drops it).
    static void Install();
    // The extension: runs after the HUD is built.
    static void Build(Engine::Scene& scene);
};

}  // namespace Tolvar::Undo
