#pragma once
// Flipping one of the player's switches, the same way from both settings panels: the stored
// switch, then the sound player (a click when sound comes on, music on or off) or, for
// vibration, a 90 ms buzz when it comes on. Each takes the panel's copy and returns the new one.

#include "Data/GameSettings.h"

namespace Tolvar::UI {

class SettingsSwitch {
  public:
    static bool FlipSound(bool enabled);
    static bool FlipMusic(bool enabled);
    static bool FlipVibrate(bool enabled);
    // The colour symbols' next setting (automatic, on, off); they show or hide on the board at
    // once; nothing sounds or buzzes. Returns the new setting.
    static Data::GameSettings::ColorSymbolsMode FlipColorSymbols();
};

}  // namespace Tolvar::UI
