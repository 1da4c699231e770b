#pragma once
// A level from outside the catalogue (a player's own, a received one) played in the game scene
// instead of the catalogue's: set by a feature before it loads "GamePlay", asked as each attempt
// starts. Such an attempt pays nothing and writes nothing: no coins (its hints are free), no
// progress, no unlock, no tutorial, and the catalogue level the player is on stays as it was.
// Its win and its end are handed back to whoever set it. A paying one (the daily puzzle) is the
// exception: its win pays coins like a catalogue level's, stored in one write with what its
// feature adds, its hints cost coins and a lost countdown may be revived. The value lives with
// the process's other state and goes with its reset.

#include <functional>
#include <string>

#include "Engine/PrefsBatch.h"

#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Controller {

class OutsideLevel {
  public:
    struct Play {
        LevelData level{-1};
        // Shown where the catalogue's level number would be ("Level 12").
        std::string title;
        // The attempt was won; called once, before the win popup opens.
        std::function<void()> onWin;
        // The attempt is over and the game scene should go: lost, left by the home button, or
        // the win popup's button pressed. Whoever set the level loads the next scene.
        std::function<void()> onLeave;
        // Set for a paying attempt: the win's coins are in `win` and what the feature earned
        // joins it here, before the one write; called once, before onWin.
        std::function<void(Engine::PrefsBatch& win)> onWinStoring;
    };

    static void Set(Play play);
    static void Clear();
    // The level to play instead of the catalogue's; null when the catalogue's is played.
    static const Play* Current();
    // The attempt is over (see Play::onLeave); true when an outside level took it.
    static bool Leave();
    // An outside level is in play and pays like a catalogue level.
    static bool Pays();
};

}  // namespace Tolvar::Controller
