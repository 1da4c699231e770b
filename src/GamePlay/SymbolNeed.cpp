/*
 * Maps each block colour through GetHexFilterColor and lets ColorConfusion judge the whole list at
 * once; it keeps no state between calls.
 */
#include "GamePlay/SymbolNeed.h"

#include "Access/ColorConfusion.h"
#include "Utils/Utils.h"

namespace Tolvar::GamePlay {

bool SymbolNeed::ForColors(const std::vector<Data::BlockColor>& colors) {
    std::vector<Engine::Color> shown;
    shown.reserve(colors.size());
    for (Data::BlockColor color : colors) shown.push_back(Base::Utils::GetHexFilterColor(color));
    return Access::ColorConfusion::NeedsSymbols(shown);
}

}  // namespace Tolvar::GamePlay
