#pragma once
// The hook through which the board asks, once as it builds a level, whether the colours the
// level uses call for the colour symbols: a pair of them that a colour-vision deficiency may
// confuse, judged on the board's colour table.

#include <vector>

#include "Data/BlockColor.h"

namespace Tolvar::GamePlay {

class SymbolNeed {
  public:
    static bool ForColors(const std::vector<Data::BlockColor>& colors);
};

}  // namespace Tolvar::GamePlay
