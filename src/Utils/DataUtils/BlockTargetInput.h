#pragma once
// A crystal cell with the colours it accepts. The level text never produces one; crystals are
// ordinary block entries of type 0.

#include <vector>

class BlockTargetInput {
  public:
    BlockTargetInput(int coordX, int coordY);

    int coordX = 0;
    int coordY = 0;
    std::vector<int> listTargetColors;
};
