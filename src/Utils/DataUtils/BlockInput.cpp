/*
 * Stores the five numbers in the order a level entry lists them, without checking ranges.
 */
#include "Utils/DataUtils/BlockInput.h"

BlockInput::BlockInput(int coordX_, int coordY_, int typeNum_, int directionNum_, int colorNum_)
    : coordX(coordX_),
      coordY(coordY_),
      typeNum(typeNum_),
      directionNum(directionNum_),
      colorNum(colorNum_) {}
