#pragma once
// The mirror variants of a replayed level: the same transform the board builder applies to each
// entry and teleport pair, without the colour map (a permutation of colours cannot change whether
// a level is solvable).

#include <optional>
#include <string>

#include "Data/RandomFlipType.h"
#include "GamePlay/Rules/LevelLayout.h"

class LevelMirror {
  public:
    static LevelLayout Apply(const LevelLayout& layout, Tolvar::Data::RandomFlipType flip);
    static BlockInput MirrorRows(BlockInput input, int rows);
    static BlockInput MirrorColumns(BlockInput input, int cols);
    static const char* Name(Tolvar::Data::RandomFlipType flip);
    // The mirror named none, h, v or all on a command line.
    static std::optional<Tolvar::Data::RandomFlipType> FromName(const std::string& name);
};
