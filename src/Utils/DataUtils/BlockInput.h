#pragma once
// One block entry of a level line: cell, type number, facing and colour, as written.

class BlockInput {
  public:
    BlockInput() = default;
    BlockInput(int coordX, int coordY, int typeNum, int directionNum, int colorNum);
    // The board builder works on copies so that the catalogue never changes.
    BlockInput(const BlockInput& input) = default;
    BlockInput& operator=(const BlockInput& input) = default;

    friend bool operator==(const BlockInput&, const BlockInput&) = default;

    int coordX = 0;        // row, 0 = bottom
    int coordY = 0;        // column, 0 = left
    int typeNum = 0;       // a BlockInputType value, or 40 for a barrier
    int directionNum = 0;  // a DirectionType value
    int colorNum = -1;     // a BlockColor value, -1 for none
};
