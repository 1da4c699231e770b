#include "GamePlay/BeamSymbols.h"

#include <cmath>

#include "Data/GameSettings.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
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

bool BeamSymbols::IsOpenFloor(Engine::Vec3 world) {
    const Controller::BoardController* board = Controller::BoardController::Instance();
    if (board == nullptr) return false;
    const Engine::Vec3 origin = board->GetPositionInTileGrid(0, 0);
    const int row = static_cast<int>(std::floor((world.y - origin.y) / 2.0f + 0.5f));
    const int col = static_cast<int>(std::floor((world.x - origin.x) / 2.0f + 0.5f));
    const Engine::Int2 size = board->Size();
    if (row < 0 || row >= size.x || col < 0 || col >= size.y) return false;  // gates and walls
    const Controller::BlockBase* block = board->GetBlock(row, col);
    if (block == nullptr) return true;
    // A broken crystal leaves its cell bare; every other block covers it.
    const auto* crystal = dynamic_cast<const Controller::BlockTarget*>(block);
    return crystal != nullptr && crystal->IsBroken();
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
            const float half = glyphSize * 0.5f;
            for (; d <= length - endMargin; d += spacing) {
                // Beams run under the blocks they cross: a glyph shows only where all of it
                // lies over bare floor.
                const Engine::Vec3 at = from + unit * d;
                if (!IsOpenFloor(at - unit * half) || !IsOpenFloor(at + unit * half)) continue;
                Engine::SpriteRenderer* renderer = GlyphAt(static_cast<size_t>(shown++));
                // Glyphs stay upright whatever way the line runs: they are the line's children
                // in world axes, as the line itself is never turned.
                renderer->transform().SetPosition(at);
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
