#pragma once
// The board's templates: what an editor would hold for the sources, bounce blocks, crystals,
// barrier, floor tiles, walls, teleport pairs, laser lines and particle effects. The colliders
// and offsets here decide every hit point of every beam.

#include <string>
#include <vector>

#include "Data/BlockColor.h"
#include "Engine/Prefab.h"
#include "Engine/Sprite.h"

namespace Tolvar::Controller {
class BoardController;
class GamePlayController;
}  // namespace Tolvar::Controller

namespace Tolvar::Prefabs {

class BoardPrefabs {
  public:
    static constexpr const char* TapLayer = "TapObject";
    static constexpr float BlockColliderSize = 1.2f;
    static constexpr float BlockDrawSize = 1.8f;
    static constexpr float HitStartDistance = 0.7f;
    static constexpr int HitEffectPoolSize = 20;
    static constexpr int BreakEffectPoolSize = 8;
    static constexpr float LaserFps = 30.0f;
    // A colour symbol's box, world units, on a block and along a beam: its drawing (rim
    // included) spans GlyphInk of it, 16 CSS pixels or more on a phone 390 pixels wide even on
    // the widest board.
    static constexpr float SymbolSize = 1.06f;
    static constexpr float GlyphInk = 0.86f;

    static Engine::Prefab Source();
    static Engine::Prefab BounceOne();
    static Engine::Prefab BounceL();
    static Engine::Prefab BounceStraight();
    static Engine::Prefab Crystal(Data::BlockColor color);
    static Engine::Prefab Barrier();
    static Engine::Prefab Grass(const Engine::Sprite& darkSprite);
    static Engine::Prefab WallTopBottom();
    static Engine::Prefab WallLeftRight();
    // A column pair (gates below and above the board) or a row pair (left and right).
    static Engine::Prefab TeleportVertical();
    static Engine::Prefab TeleportHorizontal();
    static Engine::Prefab LaserLine(Data::BlockColor color);
    static Engine::Prefab HitEffect();
    static Engine::Prefab BreakEffect();
    static Engine::Prefab WinEffect();

    // "glyph_red" and so on: the colour symbols, each with an outline of its own (a star, a
    // diamond, two triangles, a disc, a square, a plus and a bow tie).
    static std::string GlyphSpriteName(Data::BlockColor color);
    static std::vector<Engine::Sprite> LaserTextures();

    // Fills the board controller's templates, tiles and floor sprites.
    static void Apply(Controller::BoardController& board);
    // Fills the play controller's break materials and win effect.
    static void Apply(Controller::GamePlayController& play);
};

}  // namespace Tolvar::Prefabs
