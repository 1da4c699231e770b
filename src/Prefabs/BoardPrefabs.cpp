/*
 * Builds in code the templates for the pieces, walls, beams and effects of the board, and hands
 * them to the controllers. Each template is a name with a function that creates the object tree
 * under a given parent and wires its components together. Small helpers supply what the templates
 * share, such as sprites, tap colliders, the common block root and the colour symbols. The two
 * Apply overloads are where it all comes together: one fills the board controller's sprites and
 * templates, the other the win effect and the broken-crystal sprites. Lists with one entry per
 * colour follow the order of AllColors.
 */
#include "Prefabs/BoardPrefabs.h"

#include "Data/DirectionType.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/GameObject.h"
#include "Engine/Layers.h"
#include "Engine/LineRenderer.h"
#include "Engine/ParticleSystem.h"
#include "Engine/SkeletonAnimation.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "GamePlay/BeamSymbols.h"
#include "GamePlay/BlockSymbol.h"
#include "GamePlay/Controllers/BlockBarrier.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/LineController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/EffectParticle.h"
#include "Utils/Utils.h"

namespace Tolvar::Prefabs {

using Controller::BlockBase;
using Data::BlockColor;
using Data::DirectionType;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// The order matters beyond this array: Apply fills the crystal, beam and broken-crystal lists in
// it, so an index means the same colour in all three. WinEffect also picks its colours by position
// here.
constexpr BlockColor AllColors[] = {BlockColor::Red,    BlockColor::Blue,  BlockColor::Yellow,
                                    BlockColor::Purple, BlockColor::Green, BlockColor::Orange,
                                    BlockColor::Aqua,   BlockColor::Pink};

// Draw order on the board: floor, blocks, beams, effects.
constexpr int OrderGrass = -10;
// Walls lie between floor and blocks, so a block that reaches over a wall is drawn on top of it.
constexpr int OrderWall = -5;
constexpr int OrderBlock = 0;
// The gaps leave room for layers within a group. Blocks use 0 to 2 (body, glass or glow, symbol)
// and beams 10 and 11 (line, symbol), so a new layer must stay below the next group's number.
constexpr int OrderLaser = 10;
constexpr int OrderEffect = 20;

// The renderer goes on the object itself and not on a child. Calling this twice for one object
// stacks two sprites that move and scale together, as the gates and crystals do. The pointer is
// returned for callers that tint or flip the sprite afterwards.
Engine::SpriteRenderer* AddSprite(GameObject* object, const char* sprite, Vec2 size,
                                  int order = OrderBlock) {
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::Sprite(sprite);
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

// Moves the whole object to the tap layer as well as giving it a collider, so call it on the
// object that is meant to receive the tap.
Engine::BoxCollider2D* AddTapCollider(GameObject* object, Vec2 size) {
    object->SetLayer(Engine::Layers::NameToLayer(BoardPrefabs::TapLayer));
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    collider->size = size;
    return collider;
}

// The colour symbol of a block: a glyph child drawn above `order`, upright under `parent`,
// hidden until the switch turns it on.
void AddBlockSymbol(BlockBase* block, GameObject* parent, float size, int order) {
    // The parent decides how the symbol moves: under a block's root it ignores the turning child,
    // and under a crystal's shape it follows the shape's scale.
    GameObject* object = Engine::CreateGameObject("Symbol", parent);
    // The red glyph is just the starting sprite; the table filled below holds the glyph for each
    // colour.
    Engine::SpriteRenderer* glyph = AddSprite(object, "glyph_red", Vec2(size, size), order);
    // The component sits on the block's own object and not on the glyph, so it doesn't depend on
    // the glyph's object being active.
    auto* symbol = block->gameObject().AddComponent<GamePlay::BlockSymbol>();
    symbol->block = block;
    symbol->glyph = glyph;
    for (BlockColor color : AllColors) {
        // Indexed by the enum's value and not by the position in AllColors, so reordering that
        // array leaves this table correct. The table must have room for the highest colour value.
        symbol->glyphsByColor[static_cast<size_t>(color)] =
            Engine::Sprite(BoardPrefabs::GlyphSpriteName(color));
    }
}

// The parts every block template shares: a tap collider on the root, a sorting group for the
// tutorial's layer switch, and a child that turns.
GameObject* BlockRoot(GameObject* parent, const char* name, BlockBase* (*addBlock)(GameObject*),
                      BlockBase** block) {
    // The block component is made by the function passed in and handed back through `block`, while
    // the return value is the root object. Callers need both: the root to add children and return,
    // the block to reach the turning child and its own fields.
    GameObject* root = Engine::CreateGameObject(name, parent);
    Engine::BoxCollider2D* collider = AddTapCollider(
        root, Vec2(BoardPrefabs::BlockColliderSize, BoardPrefabs::BlockColliderSize));
    auto* group = root->AddComponent<Engine::SortingGroup>();
    // What hangs under this child turns with the block; what hangs under the root stays upright.
    // The collider is on the root, so turning the look leaves the tap area alone.
    GameObject* rotate = Engine::CreateGameObject("Rotate", root);
    *block = addBlock(root);
    (*block)->colliderTap2D = collider;
    (*block)->listSortingGroups = {group};
    (*block)->rotateTransform = &rotate->transform();
    return root;
}

// Gives each block type a plain function of the same signature, which BlockRoot takes as a
// pointer. The result is seen as a BlockBase, so a caller may cast it back only to the type it
// named here.
template <class T>
BlockBase* Add(GameObject* object) {
    return object->AddComponent<T>();
}

// Shared by the three bounce blocks, which differ in name, sprite and open sides. The function
// keeps its own copy of the sides but only the pointer to the sprite name, so that text must live
// as long as the template; the callers here pass literals.
Engine::Prefab BounceTemplate(const char* name, const char* sprite,
                              std::vector<DirectionType> openSides) {
    return Engine::Prefab{
        name, [sprite, openSides](GameObject* parent) {
            BlockBase* block = nullptr;
            GameObject* root =
                BlockRoot(parent, "Navigation", &Add<Controller::BlockBounce>, &block);
            // The cast holds because the line above asked BlockRoot for a BlockBounce.
            auto* bounce = static_cast<Controller::BlockBounce*>(block);
            bounce->activateDirection = openSides;
            // The body and the glass both go under the turning child, so they keep their alignment
            // when the block turns.
            GameObject* rotate = &block->rotateTransform->gameObject();
            AddSprite(rotate, sprite,
                      Vec2(BoardPrefabs::BlockDrawSize, BoardPrefabs::BlockDrawSize));
            // Unfiltered blocks keep the glass clear; a filter tints it.
            GameObject* glass = Engine::CreateGameObject("Filter", rotate);
            Engine::SpriteRenderer* filter =
                AddSprite(glass, "filter_glass", Vec2(1.2f, 1.2f), OrderBlock + 1);
            // White with zero alpha: the glass is present but invisible until something gives it a
            // colour.
            filter->color = Engine::Color(1, 1, 1, 0);
            bounce->listFilterSprites = {filter};
            // Placed under the root so that the symbol stays upright, and at order 2 so that the
            // glass at 1 never covers it.
            AddBlockSymbol(block, root, BoardPrefabs::SymbolSize, OrderBlock + 2);
            return root;
        }};
}

// Makes both gates of a pair in one template, so neither can exist without its partner.
// `flipGateOne` says which of the two sprites is turned upside down.
Engine::Prefab GateTemplate(const char* name, bool flipGateOne) {
    return Engine::Prefab{
        name, [flipGateOne](GameObject* parent) {
            GameObject* root = Engine::CreateGameObject("Teleport", parent);
            auto* group = root->AddComponent<Controller::TeleportGroup>();
            Controller::TeleportItem* gates[2] = {nullptr, nullptr};
            // Exactly one gate of the pair is flipped. With flipGateOne true, pass 0 compares true
            // with true and flips, and pass 1 compares false with true and doesn't; with it false
            // the results swap.
            for (int i = 0; i < 2; ++i) {
                GameObject* gate = Engine::CreateGameObject(i == 0 ? "GateOne" : "GateTwo", root);
                // 1.2 along the board edge, 0.6 across it; a row pair's
                // quarter turn stands it upright.
                AddTapCollider(gate, Vec2(1.2f, 0.6f));
                // Each gate has a sorting group of its own, since the two stand apart and the
                // pair's root has none.
                auto* sorting = gate->AddComponent<Engine::SortingGroup>();
                GameObject* look = Engine::CreateGameObject("Look", gate);
                Engine::SpriteRenderer* body = AddSprite(look, "teleport_gate", Vec2(1.6f, 0.8f));
                // The sprite opens upwards; the gate opens into the board.
                body->flipY = (i == 0) == flipGateOne;
                // The glow has the body's size and lies one order above it, so it must take the
                // same flip or the two would face opposite ways.
                Engine::SpriteRenderer* glow =
                    AddSprite(look, "teleport_glow", Vec2(1.6f, 0.8f), OrderBlock + 1);
                glow->flipY = body->flipY;
                gates[i] = gate->AddComponent<Controller::TeleportItem>();
                gates[i]->sortingGroup = sorting;
            }
            // Linked after the loop because each gate needs a pointer to the other, and the second
            // doesn't exist during the first pass.
            gates[0]->relatedTeleportItem = gates[1];
            gates[1]->relatedTeleportItem = gates[0];
            group->teleportItemOne = gates[0];
            group->teleportItemTwo = gates[1];
            return root;
        }};
}

// Sets what the bursts have in common. Speed, lifetime, gravity and switching off at the end are
// left to the caller, and a burst for which these aren't set keeps the particle system's own
// defaults.
Engine::ParticleSystem* AddBurst(GameObject* object, const char* material, int count) {
    auto* ps = object->AddComponent<Engine::ParticleSystem>();
    ps->material = Engine::Sprite(material);
    ps->burstCount = count;
    ps->sortingOrder = OrderEffect;
    return ps;
}

}  // namespace

// Block symbols and beam symbols both take their sprite name from here, so a block and a beam of
// one colour show the same glyph.
std::string BoardPrefabs::GlyphSpriteName(BlockColor color) {
    return "glyph_" + Base::Utils::ColorName(color);
}

// The frames are in playing order. LaserLine also starts its line on laser_0, so the two should be
// changed together.
std::vector<Engine::Sprite> BoardPrefabs::LaserTextures() {
    return {Engine::Sprite("laser_0"), Engine::Sprite("laser_1"), Engine::Sprite("laser_2"),
            Engine::Sprite("laser_3")};
}

// The body, its colours and the start point of the beam's hit hang under the turning child; the
// symbol alone is attached to the root.
Engine::Prefab BoardPrefabs::Source() {
    return Engine::Prefab{
        "Source", [](GameObject* parent) {
            BlockBase* block = nullptr;
            GameObject* root = BlockRoot(parent, "Source", &Add<Controller::BlockSource>, &block);
            auto* source = static_cast<Controller::BlockSource*>(block);
            GameObject* rotate = &block->rotateTransform->gameObject();
            // The look turns with the block; its centre is the block centre,
            // where the drawn beam begins.
            GameObject* look = Engine::CreateGameObject("Skeleton", rotate);
            auto* skeleton = look->AddComponent<Engine::SkeletonAnimation>();
            skeleton->size = Vec2(BlockDrawSize, BlockDrawSize);
            skeleton->sortingOrder = OrderBlock;
            // The skins share both sprites and differ only in the tint of the core, so a new
            // colour needs no new artwork here. They are stored under the name GetSkinNameByColor
            // returns, and a lookup must use that same function to find them.
            for (BlockColor color : AllColors) {
                Engine::SkeletonAnimation::Skin skin;
                skin.sprite = Engine::Sprite("source_body");
                skin.overlay = Engine::Sprite("source_core");
                skin.overlayTint = Base::Utils::GetHexColorForParticle(color);
                skeleton->skins[Controller::BlockSource::GetSkinNameByColor(color)] = skin;
            }
            GameObject* hitStart = Engine::CreateGameObject("HitStart", rotate);
            // The offset is along the local up axis of the turning child, so the point goes round
            // with the block: at distance d it lies at (0, d) unturned and at (-d, 0) after a
            // counter-clockwise quarter turn.
            hitStart->transform().SetLocalPosition(Vec3(0, HitStartDistance, 0));
            source->skeletonSource = skeleton;
            source->hitStartTransform = &hitStart->transform();
            // Over the core, upright while the body turns.
            AddBlockSymbol(block, root, BoardPrefabs::SymbolSize, OrderBlock + 2);
            return root;
        }};
}

// The three bounce blocks have one open side, two adjacent ones or two opposite ones. The sides
// listed must match the way the sprite is drawn before any turn.
Engine::Prefab BoardPrefabs::BounceOne() {
    return BounceTemplate("BounceOne", "bounce_one", {DirectionType::Up});
}

Engine::Prefab BoardPrefabs::BounceL() {
    return BounceTemplate("BounceL", "bounce_l", {DirectionType::Up, DirectionType::Right});
}

Engine::Prefab BoardPrefabs::BounceStraight() {
    return BounceTemplate("BounceStraight", "bounce_straight",
                          {DirectionType::Up, DirectionType::Down});
}

Engine::Prefab BoardPrefabs::Crystal(BlockColor color) {
    // Kept as a string and captured by copy, since the name is put together here and has to
    // outlast this call; a bare pointer to its text would not.
    const std::string sprite = "crystal_" + Base::Utils::ColorName(color);
    return Engine::Prefab{
        "Crystal-" + Base::Utils::ColorName(color), [sprite, color](GameObject* parent) {
            // Unlike the source and bounce blocks, nothing visible is put under the turning child:
            // floor and gem hang from the root, so a turn of the block doesn't show.
            BlockBase* block = nullptr;
            GameObject* root = BlockRoot(parent, "Plus", &Add<Controller::BlockTarget>, &block);
            auto* target = static_cast<Controller::BlockTarget*>(block);
            // The crystal's own floor, darkened until it breaks.
            GameObject* floor = Engine::CreateGameObject("Grass", root);
            // The floor is a child of its own beside the shape, so shrinking the gem leaves it at
            // full size. The block keeps the renderer to be able to change the floor later.
            block->spriteGrass = AddSprite(floor, "grass_dark", Vec2(2, 2), OrderGrass);
            GameObject* shape = Engine::CreateGameObject("Shape", root);
            // At 1.8 against the gem's 1.5 the glow reaches 0.15 further on each side, and at the
            // lower order it shows as a rim behind the gem.
            Engine::SpriteRenderer* glow =
                AddSprite(shape, "crystal_glow", Vec2(1.8f, 1.8f), OrderBlock);
            glow->color = Base::Utils::GetHexColorForParticle(color);
            // Has to follow the colour assignment, which would overwrite the alpha again.
            glow->color.a = 0.6f;
            // A light tint of its colour keeps even the facets' highlights coloured.
            Engine::SpriteRenderer* gem =
                AddSprite(shape, sprite.c_str(), Vec2(1.5f, 1.5f), OrderBlock + 1);
            const Engine::Color tint = Base::Utils::GetHexColorForParticle(color);
            // Mixes 40 percent of the colour into white, channel by channel: a tint channel of 0
            // gives 0.6, 0.5 gives 0.8 and 1 stays 1. The gem's sprite is thus tinted but never
            // darkened below 60 percent in a channel.
            gem->color =
                Engine::Color(Engine::Lerp(1.0f, tint.r, 0.4f), Engine::Lerp(1.0f, tint.g, 0.4f),
                              Engine::Lerp(1.0f, tint.b, 0.4f), 1);
            // The shape holds glow, gem and symbol, so scaling this one transform shrinks all
            // three together.
            target->transformShape = &shape->transform();
            // On the gem, shrinking away with it when it breaks.
            AddBlockSymbol(block, shape, BoardPrefabs::SymbolSize, OrderBlock + 2);
            return root;
        }};
}

Engine::Prefab BoardPrefabs::Barrier() {
    return Engine::Prefab{"Barrier", [](GameObject* parent) {
                              BlockBase* block = nullptr;
                              GameObject* root = BlockRoot(parent, "Barrier",
                                                           &Add<Controller::BlockBarrier>, &block);
                              // The sprite goes on the turning child itself, with no child in
                              // between. A barrier gets no colour symbol.
                              AddSprite(&block->rotateTransform->gameObject(), "barrier",
                                        Vec2(BlockDrawSize, BlockDrawSize));
                              return root;
                          }};
}

// Floor is not made through BlockRoot: it has no tap collider, so it takes no taps meant for the
// block above it, and no turning child or sorting group. The sprite's name is part of the
// template's name, which keeps the middle, bottom and top variants apart.
Engine::Prefab BoardPrefabs::Grass(const Engine::Sprite& darkSprite) {
    return Engine::Prefab{"Grass-" + darkSprite.Name(), [darkSprite](GameObject* parent) {
                              GameObject* root = Engine::CreateGameObject("Grass", parent);
                              auto* grass = root->AddComponent<Controller::BlockGrass>();
                              auto* renderer = root->AddComponent<Engine::SpriteRenderer>();
                              renderer->sprite = darkSprite;
                              renderer->size = Vec2(2, 2);
                              renderer->sortingOrder = OrderGrass;
                              // The renderer on the root is also the one the block component
                              // refers to, so a change made through spriteGrass shows directly.
                              grass->spriteGrass = renderer;
                              return root;
                          }};
}

// A wall is a bare sprite with a tap collider of the same size and no block component. It is as
// long as a floor tile, 2 units, and 0.4 thick; the left and right version swaps the two numbers.
// Change the collider and the sprite together, or taps will no longer match what is drawn.
Engine::Prefab BoardPrefabs::WallTopBottom() {
    return Engine::Prefab{"WallTopBottom", [](GameObject* parent) {
                              GameObject* root = Engine::CreateGameObject("Wall", parent);
                              AddTapCollider(root, Vec2(2.0f, 0.4f));
                              AddSprite(root, "wall_h", Vec2(2.0f, 0.4f), OrderWall);
                              return root;
                          }};
}

Engine::Prefab BoardPrefabs::WallLeftRight() {
    return Engine::Prefab{"WallLeftRight", [](GameObject* parent) {
                              GameObject* root = Engine::CreateGameObject("Wall", parent);
                              AddTapCollider(root, Vec2(0.4f, 2.0f));
                              AddSprite(root, "wall_v", Vec2(0.4f, 2.0f), OrderWall);
                              return root;
                          }};
}

// Gate One of a column pair stands below the board facing up, like the sprite; gate Two above
// it faces down. A row pair turns both a quarter turn counter-clockwise, so there gate One
// (left, facing right) is the one to flip.
Engine::Prefab BoardPrefabs::TeleportVertical() {
    return GateTemplate("TeleportVertical", false);
}
Engine::Prefab BoardPrefabs::TeleportHorizontal() {
    return GateTemplate("TeleportHorizontal", true);
}

// Makes a beam in one fixed colour; Apply creates one template per colour. Line, texture animation
// and symbols are components of the same object, so they appear and disappear together.
Engine::Prefab BoardPrefabs::LaserLine(BlockColor color) {
    return Engine::Prefab{"LaserLine-" + Base::Utils::ColorName(color),
                          [color](GameObject* parent) {
                              GameObject* root = Engine::CreateGameObject("LaserLine", parent);
                              auto* line = root->AddComponent<Engine::LineRenderer>();
                              line->color = Base::Utils::GetHexColorForParticle(color);
                              // Gives the line a texture from the start, before the animation has
                              // set its first frame.
                              line->mainTexture = Engine::Sprite("laser_0");
                              line->sortingOrder = OrderLaser;
                              auto* animation = root->AddComponent<LineController>();
                              animation->textures = LaserTextures();
                              animation->fps = LaserFps;
                              auto* symbols = root->AddComponent<GamePlay::BeamSymbols>();
                              symbols->glyph = Engine::Sprite(GlyphSpriteName(color));
                              symbols->glyphSize = SymbolSize;
                              // One above the line, at 11, which keeps the glyphs readable on the
                              // beam and still below the effects at 20.
                              symbols->sortingOrder = OrderLaser + 1;
                              return root;
                          }};
}

// Two bursts in one effect: six slow sparks on the root and three small stars on a child.
Engine::Prefab BoardPrefabs::HitEffect() {
    return Engine::Prefab{"HitEffect", [](GameObject* parent) {
                              GameObject* root = Engine::CreateGameObject("HitEffect", parent);
                              auto* effect = root->AddComponent<GamePlay::EffectParticle>();
                              Engine::ParticleSystem* ps = AddBurst(root, "spark", 6);
                              ps->startSpeedMin = 0.5f;
                              ps->startSpeedMax = 1.5f;
                              // Set on the root's system and not on the stars, since it is the
                              // root that carries the whole effect.
                              ps->deactivateWhenDone = true;
                              GameObject* stars = Engine::CreateGameObject("Stars", root);
                              Engine::ParticleSystem* glow = AddBurst(stars, "star", 3);
                              glow->startSizeMin = 0.1f;
                              glow->startSizeMax = 0.2f;
                              effect->ps = ps;
                              effect->psRenderer = ps;
                              // Only the stars are listed for recolouring; the sparks keep the
                              // look of their material.
                              effect->particleSystemNeedChangeColors = {glow};
                              return root;
                          }};
}

// A single burst of fourteen shards, faster than the sparks of a hit and pulled down by gravity.
// It has no child system and lists nothing to recolour.
Engine::Prefab BoardPrefabs::BreakEffect() {
    return Engine::Prefab{"BreakEffect", [](GameObject* parent) {
                              GameObject* root = Engine::CreateGameObject("BreakEffect", parent);
                              auto* effect = root->AddComponent<GamePlay::EffectParticle>();
                              Engine::ParticleSystem* ps = AddBurst(root, "shard", 14);
                              ps->startSpeedMin = 2;
                              ps->startSpeedMax = 5;
                              ps->startLifetimeMin = 0.4f;
                              ps->startLifetimeMax = 0.8f;
                              ps->gravity = 6;
                              ps->deactivateWhenDone = true;
                              effect->ps = ps;
                              effect->psRenderer = ps;
                              return root;
                          }};
}

Engine::Prefab BoardPrefabs::WinEffect() {
    return Engine::Prefab{
        "WinEffect", [](GameObject* parent) {
            GameObject* root = Engine::CreateGameObject("WinEffect", parent);
            // Positions relative to the effect's root: one burst to the left, one to the right and
            // a higher one in the middle.
            const Vec3 spots[] = {{-4, 6, 0}, {4, 7, 0}, {0, 9, 0}};
            int i = 0;
            for (const Vec3& spot : spots) {
                GameObject* burst = Engine::CreateGameObject("Firework" + std::to_string(i), root);
                burst->transform().SetLocalPosition(spot);
                Engine::ParticleSystem* ps = AddBurst(burst, "star", 30);
                // Taking every second colour gives red, yellow and green for bursts 0, 1 and 2.
                // The array has eight entries, so a fifth spot would need index 8 and read past
                // its end.
                ps->startColor = Base::Utils::GetHexColorForParticle(AllColors[i * 2]);
                ps->startSpeedMin = 3;
                ps->startSpeedMax = 7;
                ps->startLifetimeMin = 0.8f;
                ps->startLifetimeMax = 1.4f;
                ps->gravity = 4;
                // These bursts start as soon as the object is built, unlike the hit and break
                // effects, which are left for others to play.
                ps->Play();
                ++i;
            }
            return root;
        }};
}

// Assigns the plain sprites first because the floor templates further down are made from them.
void BoardPrefabs::Apply(Controller::BoardController& board) {
    board.tileOdd = Engine::Sprite("tile_mid");
    board.tileOddBottom = Engine::Sprite("tile_bottom");
    board.tileOddTop = Engine::Sprite("tile_top");
    board.spriteGrassEnableOdd = Engine::Sprite("grass_light");
    board.spriteGrassDisableOdd = Engine::Sprite("grass_dark");
    board.spriteGrassBottomDisableOdd = Engine::Sprite("grass_dark_bottom");
    board.spriteGrassTopDisableOdd = Engine::Sprite("grass_dark_top");
    board.teleportGroupVerticalTemplate = TeleportVertical();
    board.teleportGroupHorizontalTemplate = TeleportHorizontal();
    board.blockNavigationTemplate = BounceOne();
    board.blockNavigationTwoLTemplate = BounceL();
    board.blockNavigationTwoStraightTemplate = BounceStraight();
    // Grass copies the sprite it is given, so the three dark sprites must already be set on the
    // board; assigning them later would not reach these templates.
    board.blockGrassOddTemplate = Grass(board.spriteGrassDisableOdd);
    board.blockGrassBottomOddTemplate = Grass(board.spriteGrassBottomDisableOdd);
    board.blockGrassTopOddTemplate = Grass(board.spriteGrassTopDisableOdd);
    board.sourceOneTemplate = Source();
    board.barrierTemplate = Barrier();
    board.wallTopBottomTemplate = WallTopBottom();
    board.wallLeftRightTemplate = WallLeftRight();
    // Emptied first so that applying twice replaces the entries. Otherwise the lists would grow
    // from 8 to 16.
    board.targetPlusTemplates.clear();
    board.listLaserLineTemplates.clear();
    // Both lists grow in the same pass, so the crystal and the beam at one index have the same
    // colour.
    for (BlockColor color : AllColors) {
        board.targetPlusTemplates.push_back(Crystal(color));
        board.listLaserLineTemplates.push_back(LaserLine(color));
    }
}

void BoardPrefabs::Apply(Controller::GamePlayController& play) {
    play.particleWinTemplate = WinEffect();
    play.listBrokenMaterials.clear();
    for (BlockColor color : AllColors) {
        // The same sprite name that Crystal builds for its gem, so the pieces of a broken crystal
        // match the whole one. The two must change together.
        play.listBrokenMaterials.push_back(
            Engine::Sprite("crystal_" + Base::Utils::ColorName(color)));
    }
}

}  // namespace Tolvar::Prefabs
