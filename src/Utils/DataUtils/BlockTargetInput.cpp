/*
 * Stores the cell unchecked and leaves its list of accepted colours empty.
 */
#include "Utils/DataUtils/BlockTargetInput.h"

BlockTargetInput::BlockTargetInput(int coordX_, int coordY_) : coordX(coordX_), coordY(coordY_) {}
