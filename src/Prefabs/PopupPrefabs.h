#pragma once
// Templates of the popups and widgets, built in code: the lose, win and in-game settings popups,
// the coin counter and the drop-down settings panel. Every template fills its parent (a canvas
// or a rectangle on one) and lays itself out in reference pixels of the 1080 x 1920 canvas.

#include "Engine/Prefab.h"

namespace Tolvar::Prefabs {

class PopupPrefabs {
  public:
    // Carries a LevelLosePopup on its root.
    static Engine::Prefab LevelLosePopup();
    // Carries a LevelWinPopup on its root; the unlock ranges come from the configuration.
    static Engine::Prefab LevelWinPopup();
    // Carries a SettingBoxPopup on its root.
    static Engine::Prefab SettingBoxPopup();
    // A UICoin showing the balance at the top right of its parent. With the coin effect the
    // counter draws on a canvas of its own that goes above popups, so the flight and the count
    // stay visible over the win popup.
    static Engine::Prefab CoinCounter(bool hasCoinEffect);
    // Carries a SettingPopup on its root: a column of switch rows at the right edge.
    static Engine::Prefab SettingPanel();
    // A hint's answer when the board can no longer be won, with the reload.
    static Engine::Prefab HintNoWinPopup();
};

}  // namespace Tolvar::Prefabs
