#pragma once
// The board positions a search has met, packed: two bits for each turnable block whose facing
// can matter and a bit per crystal, in as few words as the board needs (two for a 10 x 10 board
// of 40 blocks), with an open-addressing index of 32-bit node numbers over them. Positions that
// differ only in blocks no beam can enter, or in sources already gone, are one position here.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GamePlay/Rules/BeamModel.h"

class StateStore {
  public:
    // `relevant`: the tap slots whose facings tell positions apart.
    StateStore(const BeamModel& model, const BeamModel::TapSet& relevant, size_t expected);

    size_t Size() const { return count; }
    size_t WordsPerState() const { return words; }
    // Makes room for `positions` at once, so that no insert before that many grows the store:
    // a growth rehashes and copies every position met, which at half a million positions takes
    // some 20 ms, too long for a search that runs between frames. The room is taken now (8 to
    // 16 bytes a position for the index, 8 a word of a position for the keys); memory the
    // system hands out on first use is not touched until the positions come.
    void Reserve(size_t positions);
    // Adds a position as node Size() and returns -1, or returns the node it already is.
    int64_t Insert(const BeamModel::State& state);
    // The position of a node: facings of blocks left out of the key as the board was built (a
    // search never turns them), sources that are gone as facing Up.
    BeamModel::State At(size_t node) const;

  private:
    void Pack(const BeamModel::State& state, uint64_t* out) const;
    size_t Hash(const uint64_t* key) const;
    bool Equal(size_t node, const uint64_t* key) const;
    void Grow();
    void Rehash();  // the index, empty at its new size, filled again with every node

    const BeamModel& model;
    std::vector<int> slots;   // the tap slots in the key, in order
    BeamModel::Facings base;  // the facings of the slots left out
    size_t words = 1;
    size_t count = 0;
    std::vector<uint64_t> keys;   // words per node, node after node
    std::vector<uint32_t> index;  // node + 1, or 0 for a free slot
    std::vector<uint64_t> scratch;
};
