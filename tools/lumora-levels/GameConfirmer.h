#pragma once
// Confirms a solution that the rule model found by playing it through the real game: the level
// is built in the game's "GamePlay" scene (mirrored the way a replay mirrors it, colours kept),
// every tap is a player's press on the block's cell, and after the board's first trace and after
// every tap the crystals the game has broken must be the ones the model predicts. No crystal may
// break before the first tap; the last tap must win, none before it.

#include <string>
#include <vector>

#include "Data/RandomFlipType.h"
#include "Engine/Math.h"
#include "GamePlay/Rules/LevelLayout.h"

class GameConfirmer {
  public:
    // Empty when the game agrees and wins; otherwise what it did instead, one sentence.
    static std::string Confirm(const LevelLayout& layout, Tolvar::Data::RandomFlipType flip,
                               const std::vector<Engine::Int2>& taps);
    // The same comparison for any taps the model can play: empty when the game breaks the same
    // crystals after every tap (and before the first) and wins exactly when the model wins.
    static std::string Compare(const LevelLayout& layout, Tolvar::Data::RandomFlipType flip,
                               const std::vector<Engine::Int2>& taps);

  private:
    static std::string Replay(const LevelLayout& layout, Tolvar::Data::RandomFlipType flip,
                              const std::vector<Engine::Int2>& taps, bool mustWin);
};
