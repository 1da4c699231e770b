#pragma once
// The colour symbol of a source, a filter or a crystal: the glyph of the block's colour (the cut
// of that colour's crystal), shown upright over the block while the colour-symbol switch is on.

#include <array>

#include "Engine/Component.h"
#include "Engine/Sprite.h"
#include "Engine/SpriteRenderer.h"

namespace Tolvar::Controller {
class BlockBase;
}

namespace Tolvar::GamePlay {

class BlockSymbol : public Engine::Component {
  public:
    // Set by the template: the block, the renderer of its glyph and the glyph of each colour.
    Controller::BlockBase* block = nullptr;
    Engine::SpriteRenderer* glyph = nullptr;
    std::array<Engine::Sprite, 8> glyphsByColor;

    bool IsShown() const { return shown; }
    // Whether its block has a colour to show (known from Start on).
    bool HasColor() const { return hasColor; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    bool hasColor = false;
    bool shown = true;  // as built; the first LateUpdate sets it
};

}  // namespace Tolvar::GamePlay
