#include "Utils/DataUtils/DataUtils.h"

// The names are compile-time constants; this unit only anchors the class in the library.
static_assert(DataUtils::LevelDifficultName.size() == 3);
