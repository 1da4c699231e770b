#include "GamePlay/BlockSymbol.h"

#include "Data/GameSettings.h"
#include "Engine/GameObject.h"
#include "GamePlay/Controllers/BlockBase.h"

namespace Tolvar::GamePlay {

void BlockSymbol::Start() {
    // The colour is the block's own after Init, recoloured on a replay; a plain bounce block
    // has none and shows nothing.
    const int color = block != nullptr ? block->CurrentColorInt() : -1;
    hasColor = color >= 0 && color < static_cast<int>(glyphsByColor.size());
    if (hasColor && glyph != nullptr) glyph->sprite = glyphsByColor[static_cast<size_t>(color)];
}

void BlockSymbol::LateUpdate() {
    const bool show = hasColor && Data::GameSettings::ColorSymbolsEnabled();
    if (show == shown || glyph == nullptr) return;
    shown = show;
    glyph->gameObject().SetActive(show);
}

}  // namespace Tolvar::GamePlay
