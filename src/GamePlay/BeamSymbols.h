#pragma once
// The colour symbols along one laser line: its colour's glyph at regular spacing, travelling
// with the pulses of the line's texture, while the colour-symbol switch is on. Glyphs are plain
// sprites placed along the line, made as the line's length needs them and then reused.

#include <vector>

#include "Engine/Component.h"
#include "Engine/LineRenderer.h"
#include "Engine/Sprite.h"
#include "Engine/SpriteRenderer.h"

class LineController;

namespace Tolvar::GamePlay {

class BeamSymbols : public Engine::Component {
  public:
    // Set by the template.
    Engine::Sprite glyph;
    float spacing = 2.0f;     // world units between glyphs: one a cell
    float glyphSize = 0.62f;  // world units; the prefab sets the board's symbol size
    float endMargin = 0.45f;  // no glyph this close to either end of the line
    int sortingOrder = 0;
    // Where the texture's pulses sit in the first frame, and how far they move a frame, in
    // world units along the line.
    float pulseOffset = 0.3f;
    float pulseStep = 0.25f;

    // Glyphs on show, for tests.
    int ShownCount() const { return shownCount; }
    const std::vector<Engine::SpriteRenderer*>& Glyphs() const { return glyphs; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    Engine::SpriteRenderer* GlyphAt(size_t index);
    static bool IsOpenFloor(Engine::Vec3 world);

    Engine::LineRenderer* line = nullptr;
    LineController* animation = nullptr;
    std::vector<Engine::SpriteRenderer*> glyphs;
    int shownCount = 0;
};

}  // namespace Tolvar::GamePlay
