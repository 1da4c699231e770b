#pragma once
// Templates of the home screen's dialogs and of the level list's entries, built in code in
// reference pixels of the 1080 x 1920 canvas.

#include "Engine/Prefab.h"

namespace Tolvar::Prefabs {

class HomePrefabs {
  public:
    // Carries a ClearDataPopup on its root: "Delete all progress?", a large cancel and a red
    // delete button.
    static Engine::Prefab ClearDataPopup();
    // Asked by the back key on the home screen.
    static Engine::Prefab QuitPopup();
    // Carries a UILevelItem on its root: the three looks of an entry and its number.
    static Engine::Prefab LevelItem();
};

}  // namespace Tolvar::Prefabs
