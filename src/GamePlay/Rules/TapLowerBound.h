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

#include <array>
#include <cstdint>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"

class TapLowerBound {
  public:
    explicit TapLowerBound(const BeamModel& model);

    // Crystals that no beam of their colour reaches in any facing of anything: while one of them
    // is left, no tap sequence wins.
    const BeamModel::Crystals& Unreachable() const { return unreachable; }
    // Turnable blocks whose facing can matter: the sources of colours with crystals and the
    // blocks a beam of such a colour can enter. The facing of any other block is never read, so
    // a search need not tell states apart by it, nor tap it.
    const BeamModel::TapSet& Relevant() const { return relevant; }

    int Estimate(const BeamModel::State& state) const;
    // A stronger bound, dearer to work out: on top of the turns each block is forced to make,
    // the cheapest relaxed path to the crystal that is hardest to reach, counting only the turns
    // beyond those.
    int EstimateWithPaths(const BeamModel::State& state) const;

  private:
    struct Need {
        int crystal;
        uint8_t turns[4];  // by the block's facing now
    };

    // A straight run of one colour's beam on the relaxed board, from a block's side or a
    // source: the crystals of that colour it passes, and the bounce block it enters (node
    // tap * 4 + entry side), or -1.
    struct Ray {
        BeamModel::Crystals crystals;
        int node = -1;
        bool anyCrystal = false;  // most runs pass none: the search skips their crystals
    };
    struct ColourPaths {
        int colour = 0;
        std::vector<int> sources;                 // tap slots
        std::vector<std::array<Ray, 4>> fromTap;  // by tap slot and direction
    };
    Ray Cast(int colour, int row, int col, int dir) const;
    // Crystals that a beam of one colour reaches on the relaxed board, with one turnable block
    // held at one facing (fixedTap -1: all blocks free).
    BeamModel::Crystals Reach(const ColourPaths& rays, int fixedTap, int fixedFacing,
                              BeamModel::TapSet* entered = nullptr) const;
    // The turns of one tap slot that no forced turn already pays for, to reach a facing.
    using Turns = std::vector<int>;
    int Excess(const BeamModel::State& state, const Turns& forced, int tap, int facing) const;
    void Forced(const BeamModel::State& state, Turns& forced) const;

    const BeamModel& model;
    BeamModel::Crystals unreachable;
    BeamModel::TapSet relevant;
    std::vector<std::vector<Need>> needs;  // by tap slot; crystals that need it turned
    std::vector<ColourPaths> paths;        // one per colour with crystals
    // By tap slot, facing and entry side: the sides a beam leaves by, a bit each (none when
    // absorbed, and none for sources).
    std::vector<std::array<std::array<uint8_t, 4>, 4>> exitSides;
    // The same by entered node (tap slot * 4 + entry side): every (facing, exit side) pair.
    std::vector<std::vector<std::pair<uint8_t, uint8_t>>> exitsOfNode;
    // Scratch of EstimateWithPaths, kept so that it allocates nothing (one search, one thread).
    mutable std::vector<int> dist;
    mutable Turns forcedScratch;
    mutable std::vector<std::array<int, 4>> excessScratch;
    mutable std::vector<int> crystalDist;
    mutable std::vector<std::vector<int>> buckets;
};
