#pragma once
// Plays a level that is not in the catalogue (the player's own, a received one) in the real game
// scene, through the game's OutsideLevel hook: it pays no coins and writes no progress; its win
// is handed to the caller with its stars and taps, and losing or leaving returns to the caller's
// scene.

#include <functional>
#include <string>

#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Editor {

class TestPlay {
  public:
    using OnWin = std::function<void(int stars, int taps)>;

    // Loads "GamePlay" with `level`. `provenFewest` is its proven fewest taps (-1: not proven;
    // a win then earns one star). `onWin` runs at the win, before the win popup shows, so the
    // caller stores the stars at once; then the popup's button (or a loss, or the home button)
    // loads `returnScene` (home when no scene of that name is listed).
    static void Start(const LevelData& level, int provenFewest, OnWin onWin,
                      std::string returnScene, std::string title = "Test");
    // Whether an attempt of an outside level is set up (between Start and the return).
    static bool Active();
};

}  // namespace Tolvar::Editor
