#pragma once
// A lower bound on the taps a board still needs, for a search that goes for the goal first.
//
// Every crystal left must at some moment be reached by a beam of its colour, along a path on
// which every block stands in a facing that sends the beam on. Taps only turn blocks clockwise,
// so a block whose facing no such path for some crystal can use needs at least the turns to the
// nearest facing one can; distinct blocks need distinct taps. The paths are those of a relaxed
// board: crystals and the sources of other colours let beams through (they may be gone by
// then), blocks take any facing on every pass, and nothing is used up within a refresh. So the
// bound never exceeds the taps of any win.

#include <cstdint>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"

class TapLowerBound {
  public:
    explicit TapLowerBound(const BeamModel& model);

    // Crystals that no beam of their colour reaches in any facing of anything: while one of them
    // is left, no tap sequence wins.
    uint64_t Unreachable() const { return unreachable; }

    int Estimate(const BeamModel::State& state) const;

  private:
    // Crystals that a beam of one colour reaches on the relaxed board, with one turnable block
    // held at one facing (fixedTap -1: all blocks free).
    uint64_t Reach(int colour, int fixedTap, int fixedFacing) const;

    struct Need {
        int crystal;
        uint8_t turns[4];  // by the block's facing now
    };

    const BeamModel& model;
    uint64_t unreachable = 0;
    std::vector<std::vector<Need>> needs;  // by tap slot; crystals that need it turned
};
