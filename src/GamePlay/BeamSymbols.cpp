#include "GamePlay/BeamSymbols.h"

#include <cmath>

#include "Data/GameSettings.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "GamePlay/Controllers/LineController.h"

namespace Tolvar::GamePlay {

void BeamSymbols::Awake() {
    line = GetComponent<Engine::LineRenderer>();
    animation = GetComponent<LineController>();
}

Engine::SpriteRenderer* BeamSymbols::GlyphAt(size_t index) {
    while (glyphs.size() <= index) {
        Engine::GameObject* object = Engine::CreateGameObject("Symbol", &gameObject());
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite = glyph;
        renderer->size = Engine::Vec2(glyphSize, glyphSize);
        renderer->sortingOrder = sortingOrder;
        glyphs.push_back(renderer);
    }
    return glyphs[index];
}

void BeamSymbols::LateUpdate() {
    int shown = 0;
    if (Data::GameSettings::ColorSymbolsEnabled() && line != nullptr &&
        line->PositionCount() >= 2 && spacing > 0) {
        // Between two pulses of the texture, moving as they move: the line draws its
        // texture from its start, in the direction the beam travels.
        const int step = animation != nullptr ? animation->animationStep : 0;
        const float phase =
            std::fmod(pulseOffset + pulseStep * static_cast<float>(step) + 0.5f, spacing);
        for (int i = 0; i + 1 < line->PositionCount(); ++i) {
            const Engine::Vec3 from = line->GetPosition(i);
            const Engine::Vec3 to = line->GetPosition(i + 1);
            const Engine::Vec3 along = to - from;
            const float length = std::sqrt(along.x * along.x + along.y * along.y);
            if (length <= 2 * endMargin) continue;
            const Engine::Vec3 unit = along * (1.0f / length);
            float d = phase;
            while (d < endMargin) d += spacing;
            for (; d <= length - endMargin; d += spacing) {
                Engine::SpriteRenderer* renderer = GlyphAt(static_cast<size_t>(shown++));
                // Glyphs stay upright whatever way the line runs: they are the line's children
                // in world axes, as the line itself is never turned.
                renderer->transform().SetPosition(from + unit * d);
                if (!renderer->gameObject().ActiveSelf()) renderer->gameObject().SetActive(true);
            }
        }
    }
    for (size_t i = static_cast<size_t>(shown); i < glyphs.size(); ++i) {
        if (glyphs[i]->gameObject().ActiveSelf()) glyphs[i]->gameObject().SetActive(false);
    }
    shownCount = shown;
}

}  // namespace Tolvar::GamePlay
