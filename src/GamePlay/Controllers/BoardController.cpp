/*
 * Builds the playing field from the level data and then keeps it as a grid other code can query.
 * Init works in three steps with waits between them: blocks and floor, then teleports and walls,
 * then the goal and the first beams. Throughout, x is the row, counted from the bottom, and y is
 * the column, so the size must be set before anything is placed. After the build, RefreshLine
 * restarts the beams, the related-block methods darken or light the floor around crystals, and
 * IsSettled tells whether everything has come to rest.
 */
#include "GamePlay/Controllers/BoardController.h"

#include <algorithm>

#include "Core/SceneInstance.h"
#include "Data/BlockInputType.h"
#include "Data/BlockType.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/EffectParticle.h"
#include "GamePlay/Pool/PoolEffectParticle.h"
#include "GamePlay/SymbolNeed.h"

namespace Tolvar::Controller {

using Data::BlockInputType;
using Data::BlockState;
using Data::BlockType;
using Data::Const;
using Data::GameData;
using Engine::Int2;
using Engine::Vec3;

namespace {

// The name doubles as a key: PutTile finds an existing floor tile by it, so "Tile-1-2" must keep
// meaning row 1, column 2.
std::string CellName(const char* kind, int a, int b) {
    return std::string(kind) + "-" + std::to_string(a) + "-" + std::to_string(b);
}

std::string EntryText(const BlockInput& input) {
    return std::to_string(input.coordX) + "," + std::to_string(input.coordY) + "," +
           std::to_string(input.typeNum) + "," + std::to_string(input.directionNum) + "," +
           std::to_string(input.colorNum);
}

bool IsSourceType(int t) {
    return t >= 10 && t <= 19;
}
bool IsBounceOrCrystalType(int t) {
    return (t >= 0 && t <= 9) || (t >= 20 && t <= 29);
}
bool Is(int t, BlockInputType type) {
    return t == Data::TypeNum(type);
}
bool HasTemplate(int t) {
    return Is(t, BlockInputType::Ball) || Is(t, BlockInputType::Target) ||
           Is(t, BlockInputType::ShapeL) || Is(t, BlockInputType::Straight) ||
           Is(t, BlockInputType::SourceOne) || Is(t, BlockInputType::FilterTwoL) ||
           Is(t, BlockInputType::FilterTwoStraight) || Is(t, BlockInputType::FilterOne) ||
           t == Data::BarrierTypeNum;
}
// These pieces point one way, so a mirror turns them only when they face along the mirrored axis.
bool IsSingleFacing(int t) {
    return Is(t, BlockInputType::Target) || Is(t, BlockInputType::SourceOne) ||
           Is(t, BlockInputType::FilterOne);
}
bool IsShapeL(int t) {
    return Is(t, BlockInputType::ShapeL) || Is(t, BlockInputType::FilterTwoL);
}

}  // namespace

BoardController* BoardController::Instance() {
    return Core::SceneInstance<BoardController>::Get();
}

void BoardController::Awake() {
    Core::SceneInstance<BoardController>::Claim(this);
    // Steps are (row, column): Int2(0, 1) is the next column and Int2(1, 0) the row above.
    fourDirections = {Int2(0, 1), Int2(1, 0), Int2(0, -1), Int2(-1, 0)};
}

void BoardController::OnDestroy() {
    Core::SceneInstance<BoardController>::Release(this);
}

Engine::Task BoardController::Init() {
    // Stays true across the waits below, so HasPendingWork reports the board busy until the last
    // step is done.
    isBuilding = true;
    isBuilt = false;
    const LevelData* level = GameData::CurrentLevelData();
    if (level == nullptr) {
        isBuilding = false;
        co_return;
    }
    levelId = level->Id();

    // Step 1: the blocks and the floor.
    const Int2 mapSize = level->MapSize();
    const bool sizeUsable = mapSize.x >= 1 && mapSize.y >= 1;
    if (!sizeUsable) {
        WarnEntry("board size " + std::to_string(mapSize.x) + "x" + std::to_string(mapSize.y) +
                  " is below 1; the board is left empty");
    }
    // The level gives columns first, while the board keeps rows first: a map size of (5, 7)
    // becomes size (7, 5), which is 7 rows of 5 columns. An unusable size becomes (0, 0), so the
    // loops over the cells do nothing and the later steps can still run.
    size = sizeUsable ? Int2(mapSize.y, mapSize.x) : Int2(0, 0);
    const int rows = size.x;
    const int cols = size.y;
    blockArr = BoardGrid<BlockBase>(rows, cols);
    grassBlockArr = BoardGrid<BlockGrass>(rows, cols);

    // A cell is 2 units wide, and the rest is a margin: 5 columns and 7 rows give 10.8 by 14.86.
    if (spriteBoardBg != nullptr) {
        spriteBoardBg->size = Engine::Vec2(2.0f * static_cast<float>(cols) + 0.8f,
                                           2.0f * static_cast<float>(rows) + 0.86f);
    }
    listSourceCoords.clear();
    listTeleportGroups.clear();
    listBounceBlocks.clear();
    listTeleportItemCoords.clear();
    listTargetBlocks.clear();
    listWalls.clear();
    // A new array is made instead of clearing the old one, because the pointer is handed to the
    // goal tracker in step 3. make_shared starts its counts at zero.
    countBlockTargetByColor = std::make_shared<std::array<int, 8>>();
    countBlockTarget = 0;

    const Vec3 bg =
        spriteBoardBg != nullptr ? spriteBoardBg->transform().Position() : transform().Position();
    // Moves the grid's origin to the bottom left corner of the cells. Half the width of the board
    // equals the number of columns, as a cell is 2 units wide, and the same holds for the rows.
    if (tileGrid != nullptr) {
        tileGrid->transform().SetPosition(
            Vec3(bg.x - static_cast<float>(cols), bg.y - static_cast<float>(rows) + 0.15f, 0));
    }
    InitTileGrid();

    isRandomLevel = GameData::IsRandomLevel();
    if (isRandomLevel) randomColors = GameData::ListRandomColors();

    std::vector<Data::BlockColor> levelColors;
    if (sizeUsable) {
        for (const BlockInput& entry : level->ListBlockInputs()) {
            // Works on a copy, since the check may replace the facing and the shuffle changes
            // colour, cell and facing, while the level's own entry has to stay as it is.
            BlockInput input(entry);
            if (!IsEntryUsable(input)) continue;
            // Comes after the check, because the mirror formulas keep a cell on the board only if
            // it was on the board before.
            if (isRandomLevel) ProcessRandomInput(input);
            const auto color = static_cast<Data::BlockColor>(input.colorNum);
            // Collected after the shuffle, so these are the colours the player sees. Barriers are
            // left out because their colour number is not checked, and negative numbers because
            // they mean no filter.
            if (input.typeNum != 40 && input.colorNum >= 0 &&
                std::find(levelColors.begin(), levelColors.end(), color) == levelColors.end())
                levelColors.push_back(color);
            const Int2 startCoord(input.coordX, input.coordY);
            const Vec3 blockPos = GetPositionInTileGrid(startCoord.x, startCoord.y);
            if (IsBounceOrCrystalType(input.typeNum)) {
                GenerateLaserBlock(input, startCoord, blockPos);
            } else if (IsSourceType(input.typeNum)) {
                GenerateLaserSource(input, startCoord, blockPos);
            } else if (input.typeNum == Data::BarrierTypeNum) {
                GenerateBarrier(startCoord, blockPos);
            }
        }
        // Waits until the last entry is placed, as each floor tile's value depends on the crystals
        // in the neighbouring cells.
        GenerateRelatedEmptyBlock();
    }
    // The automatic colour symbols follow the colours this level shows, judged once.
    Data::GameSettings::SetLevelNeedsColorSymbols(GamePlay::SymbolNeed::ForColors(levelColors));
    co_await Engine::Wait::EndOfFrame();

    // Step 2: the teleport pairs, then the walls where no gate stands.
    if (sizeUsable) {
        for (const Int2& entry : level->ListTeleportGroups()) {
            if (IsTeleportEntryUsable(entry)) GenerateTeleportGroup(entry);
        }
        // Has to follow the teleports, which fill the list of gate cells that the walls leave
        // open.
        InitWallCollider();
    }
    co_await Engine::Wait::Seconds(1.0);

    // Step 3: the goal, then the first trace of every beam.
    if (auto* target = TargetController::Instance()) {
        target->UpdateBallCounter(countBlockTarget, countBlockTargetByColor);
    }
    // The trace itself waits for the end of the frame, so isBuilt is already true when the first
    // beam is drawn. Until then the running handle keeps HasPendingWork true.
    RefreshLine();
    isBuilding = false;
    isBuilt = true;
}

void BoardController::WarnEntry(const std::string& what) const {
    Engine::Log::Warning("level " + std::to_string(levelId) + ": " + what);
}

// Decides whether an entry can be placed. Numbers that name nothing are dropped silently, other
// unusable entries are dropped with a warning, and a bad facing is the one thing repaired in
// place, which is why the input is not const.
bool BoardController::IsEntryUsable(BlockInput& input) const {
    const int t = input.typeNum;
    // Negative numbers, 30..39 and above 40 name nothing the board places.
    if (t < 0 || (t >= 30 && t <= 39) || t > Data::BarrierTypeNum) return false;
    const std::string entry = "block entry " + EntryText(input);
    if (!HasTemplate(t)) {
        WarnEntry(entry + ": type " + std::to_string(t) + " has no template; skipped");
        return false;
    }
    if (!blockArr.Contains(input.coordX, input.coordY)) {
        WarnEntry(entry + ": cell off the " + std::to_string(size.y) + "x" +
                  std::to_string(size.x) + " board; skipped");
        return false;
    }
    if (t != Data::BarrierTypeNum) {
        // Sources and crystals index the per-colour tables; a bounce block may be unfiltered.
        const int lowest =
            (Is(t, BlockInputType::Ball) || Is(t, BlockInputType::SourceOne)) ? 0 : -1;
        if (input.colorNum < lowest || input.colorNum >= Const::MaxColorNum) {
            WarnEntry(entry + ": colour " + std::to_string(input.colorNum) +
                      " is outside the colour table; skipped");
            return false;
        }
    }
    // A crystal is exempt because GenerateLaserBlock places it facing Up whatever the entry says,
    // and a barrier is placed without a facing.
    if (!Is(t, BlockInputType::Ball) && t != Data::BarrierTypeNum &&
        (input.directionNum < 0 || input.directionNum > 3)) {
        // A facing of None, or any other value, turns and travels like Up.
        WarnEntry(entry + ": facing " + std::to_string(input.directionNum) +
                  " is not Up, Right, Down or Left; placed facing Up");
        input.directionNum = 0;
    }
    return true;
}

// Teleport entries count from 1, with 0 marking the unused axis: (3, 0) joins the two ends of the
// third row and (0, 2) those of the second column. An entry with both numbers set, or neither, is
// refused.
bool BoardController::IsTeleportEntryUsable(Int2 entry) const {
    const bool rowPair = entry.x >= 1 && entry.x <= size.x && entry.y == 0;
    const bool columnPair = entry.x == 0 && entry.y >= 1 && entry.y <= size.y;
    if (rowPair || columnPair) return true;
    WarnEntry("teleport entry " + std::to_string(entry.x) + "," + std::to_string(entry.y) +
              " is neither (row, 0) nor (0, column) on the board; skipped");
    return false;
}

// Applies the level's shuffle to one entry: first the colour, through the random table, then the
// mirrors. A colour of -1 stays as it is, so an unfiltered piece remains unfiltered. The entry is
// changed in place and also returned.
BlockInput BoardController::ProcessRandomInput(BlockInput& input) const {
    if (input.colorNum >= 0 && input.colorNum < Const::MaxColorNum) {
        input.colorNum = randomColors[static_cast<std::size_t>(input.colorNum)];
    }
    const int rows = size.x;
    const int cols = size.y;
    int& d = input.directionNum;
    if (GameData::IsRandomWithFlipVertical()) {
        // With 7 rows, row 1 becomes row 5 and the middle row 3 stays where it is.
        input.coordX = rows - 1 - input.coordX;
        if (IsSingleFacing(input.typeNum)) {
            // Only Up and Down swap; a piece facing Left or Right looks the same in this mirror.
            if (d == 0 || d == 2) d = (d + 2) % 4;
        } else if (IsShapeL(input.typeNum)) {
            // An L piece moves by a quarter turn when mirrored, not a half: 0 and 1 swap, and so
            // do 2 and 3. Straight pieces match neither branch and keep their facing.
            d = (d % 2 == 0) ? d + 1 : d - 1;
        }
    }
    if (GameData::IsRandomWithFlipHorizontal()) {
        input.coordY = cols - 1 - input.coordY;
        if (IsSingleFacing(input.typeNum)) {
            if (d == 1 || d == 3) d = (d + 2) % 4;
        } else if (IsShapeL(input.typeNum)) {
            // Here 0 and 3 swap, and so do 1 and 2. After a vertical flip as well, facing 0 goes
            // to 1 and then to 2, which is the half turn that two mirrors add up to.
            d = (d % 2 == 0) ? (d + 3) % 4 : (d + 1) % 4;
        }
    }
    return input;
}

// Lays the floor tiles, reusing those already under the grid. Inner rows get the plain sprite, and
// the bottom and top rows their own. A board with no rows returns early, since its top row would
// be row -1.
void BoardController::InitTileGrid() {
    if (tileGrid == nullptr) return;
    TilesByName tiles;
    for (Engine::GameObject* child : tileGrid->Children()) tiles.emplace(child->Name(), child);
    const int rows = size.x;
    const int cols = size.y;
    if (rows > 2) {
        for (int x = 1; x <= rows - 2; ++x) {
            for (int y = 0; y < cols; ++y) PutTile(tiles, x, y, tileOdd);
        }
    }
    if (rows < 1) return;
    for (int y = 0; y < cols; ++y) {
        PutTile(tiles, 0, y, tileOddBottom);
        // On a board of one row this hits the same cell as the line above, and the top sprite
        // stays.
        PutTile(tiles, rows - 1, y, tileOddTop);
    }
}

void BoardController::PutTile(TilesByName& tiles, int x, int y, const Engine::Sprite& tile) {
    const std::string name = CellName("Tile", x, y);
    // The lookup adds a null entry for a missing name. As cell is a reference, the tile created
    // below is stored in the map, and a second call for the same cell finds it instead of making
    // another.
    Engine::GameObject*& cell = tiles[name];
    if (cell == nullptr) {
        cell = Engine::CreateGameObject(name, tileGrid);
        auto* renderer = cell->AddComponent<Engine::SpriteRenderer>();
        renderer->size = Engine::Vec2(2, 2);
        renderer->sortingOrder = -20;
        // Column goes to x and row to y, each at the cell's centre: row 1, column 2 sits at (5, 3)
        // from the grid's corner.
        cell->transform().SetLocalPosition(
            Vec3(2.0f * static_cast<float>(y) + 1.0f, 2.0f * static_cast<float>(x) + 1.0f, 0));
    }
    if (auto* renderer = cell->GetComponent<Engine::SpriteRenderer>()) renderer->sprite = tile;
}

BlockBase* BoardController::GetBlock(int x, int y) const {
    return blockArr.At(x, y);
}

void BoardController::AddBlockSourceCoord(Int2 coord) {
    listSourceCoords.push_back(coord);
}

void BoardController::AddBlock(Int2 coord, BlockBase* block) {
    blockArr.Set(coord, block);
}

// Gives the world centre of a cell, matching the tiles laid by PutTile. With the background at (0,
// 0) and 7 rows of 5 columns, row 3, column 2 lands at (0, 0.15). Coordinates just off the board
// work too, and GenerateWall relies on that.
Vec3 BoardController::GetPositionInTileGrid(int coordX, int coordY) const {
    const Vec3 bg =
        spriteBoardBg != nullptr ? spriteBoardBg->transform().Position() : transform().Position();
    const float rows = static_cast<float>(size.x);
    const float cols = static_cast<float>(size.y);
    return Vec3(bg.x - cols + 2.0f * static_cast<float>(coordY) + 1.0f,
                bg.y - rows + 0.15f + 2.0f * static_cast<float>(coordX) + 1.0f, 0);
}

Engine::Sprite BoardController::GetSpriteGrassByCoord(int x, int /*y*/, bool enable) const {
    if (x == 0) return spriteGrassBottomDisableOdd;
    if (x == size.x - 1) return spriteGrassTopDisableOdd;
    return enable ? spriteGrassEnableOdd : spriteGrassDisableOdd;
}

GamePlay::EffectParticle* BoardController::GetHitEffect() {
    return poolHitEffect != nullptr ? poolHitEffect->Get() : nullptr;
}

void BoardController::GenerateLaserSource(const BlockInput& blockInput, Int2 startCoord,
                                          Vec3 blockPos) {
    if (!Is(blockInput.typeNum, BlockInputType::SourceOne)) return;
    Engine::GameObject* object = Engine::Instantiate(sourceOneTemplate, &gameObject());
    if (object == nullptr) return;
    object->SetName(CellName("Source", startCoord.x, startCoord.y));
    object->transform().SetLocalScale(Vec3::Zero());
    if (auto* source = object->GetComponent<BlockSource>()) {
        const auto color = static_cast<std::size_t>(blockInput.colorNum);
        // A colour without a line template gets an empty prefab, so the source is still placed.
        // The cast cannot wrap, as IsEntryUsable has refused negative colours for sources.
        Engine::Prefab line = color < listLaserLineTemplates.size() ? listLaserLineTemplates[color]
                                                                    : Engine::Prefab{};
        source->Init(blockInput.colorNum, blockInput.directionNum, startCoord, blockPos, line);
        AddBlock(startCoord, source);
    }
}

// Places a crystal or a bounce block. The entry type picks the template, the starting scale and
// the name, and the component found on the new object then decides which of the board's lists it
// joins.
void BoardController::GenerateLaserBlock(const BlockInput& blockInput, Int2 startCoord,
                                         Vec3 blockPos) {
    const int t = blockInput.typeNum;
    const Engine::Prefab* prefab = nullptr;
    BlockType kind = BlockType::Bounce;
    int facing = blockInput.directionNum;
    float scale = 0;
    const char* name = "Navigation";
    // Ball is the entry type that makes a crystal. The entry type called Target makes a bounce
    // block with a single facing, unlike BlockType::Target, which marks a crystal.
    if (Is(t, BlockInputType::Ball)) {
        const auto color = static_cast<std::size_t>(blockInput.colorNum);
        if (color < targetPlusTemplates.size()) prefab = &targetPlusTemplates[color];
        kind = BlockType::Target;
        facing = static_cast<int>(Data::DirectionType::Up);
        scale = 1;
        name = "Plus";
    } else if (Is(t, BlockInputType::Target) || Is(t, BlockInputType::FilterOne)) {
        prefab = &blockNavigationTemplate;
    } else if (IsShapeL(t)) {
        prefab = &blockNavigationTwoLTemplate;
    } else if (Is(t, BlockInputType::Straight) || Is(t, BlockInputType::FilterTwoStraight)) {
        prefab = &blockNavigationTwoStraightTemplate;
    }
    if (prefab == nullptr || !*prefab) return;

    Engine::GameObject* object = Engine::Instantiate(*prefab, &gameObject());
    if (object == nullptr) return;
    object->SetName(CellName(name, startCoord.x, startCoord.y));
    object->transform().SetLocalScale(Vec3(scale, scale, scale));
    // Counted only once the object exists, so a crystal without a template does not raise the goal
    // beyond what can be broken.
    if (kind == BlockType::Target) {
        countBlockTarget += 1;
        (*countBlockTargetByColor)[static_cast<std::size_t>(blockInput.colorNum)] += 1;
    }
    auto* block = object->GetComponent<BlockBase>();
    if (block == nullptr) return;
    block->Init(kind, blockInput.colorNum, facing, startCoord, blockPos);
    AddBlock(startCoord, block);
    if (auto* bounce = dynamic_cast<BlockBounce*>(block)) {
        bounce->UpdateActivatedDirection(facing);
        // A colour of -1 means no filter, so only colours from 0 up are passed on.
        if (blockInput.colorNum >= 0) bounce->InitFilterColor(blockInput.colorNum);
        listBounceBlocks.push_back(bounce);
    }
    if (auto* target = dynamic_cast<BlockTarget*>(block)) listTargetBlocks.push_back(target);
}

// A barrier gets no Init call, so its position and full scale are set here directly.
void BoardController::GenerateBarrier(Int2 startCoord, Vec3 blockPos) {
    Engine::GameObject* object = Engine::Instantiate(barrierTemplate, &gameObject());
    if (object == nullptr) return;
    object->SetName(CellName("Barrier", startCoord.x, startCoord.y));
    object->transform().SetPosition(blockPos);
    object->transform().SetLocalScale(Vec3::One());
    if (auto* block = object->GetComponent<BlockBase>()) AddBlock(startCoord, block);
}

// Visits each cell that holds no crystal, including those with a source, bounce block or barrier,
// since the floor beneath them can lie next to a crystal as well.
void BoardController::GenerateRelatedEmptyBlock() {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            BlockBase* block = blockArr.At(x, y);
            if (block == nullptr || block->CurrentType() != BlockType::Target) {
                InitRelatedEmptyBlockArr(x, y);
            }
        }
    }
}

// The dark value is the number of crystals directly beside the cell, from 1 to 4: one to the left
// and one above give 2. Cells with none get no extra tile. Neighbours may lie off the board, so
// this counts on At giving null there.
void BoardController::InitRelatedEmptyBlockArr(int x, int y) {
    int count = 0;
    for (const Int2& d : fourDirections) {
        BlockBase* neighbour = blockArr.At(x + d.x, y + d.y);
        if (neighbour != nullptr && neighbour->CurrentType() == BlockType::Target) ++count;
    }
    if (count > 0) GenerateGlassBlock(x, y, count);
}

void BoardController::GenerateGlassBlock(int x, int y, int darkValue) {
    const Engine::Prefab& prefab = x == 0            ? blockGrassBottomOddTemplate
                                   : x == size.x - 1 ? blockGrassTopOddTemplate
                                                     : blockGrassOddTemplate;
    Engine::GameObject* object = Engine::Instantiate(prefab, &gameObject());
    if (object == nullptr) return;
    object->SetName(CellName("Grass", x, y));
    object->transform().SetPosition(GetPositionInTileGrid(x, y));
    if (auto* grass = object->GetComponent<BlockGrass>()) {
        grass->Init(darkValue);
        grassBlockArr.Set(Int2(x, y), grass);
    }
}

void BoardController::GenerateTeleportGroup(Int2 entry) {
    int r = entry.x;
    int c = entry.y;
    // Chosen before the flips below, which is fine because a flip leaves a 0 at 0 and so never
    // turns a row pair into a column pair.
    const Engine::Prefab& prefab =
        c <= 0 ? teleportGroupHorizontalTemplate : teleportGroupVerticalTemplate;
    Engine::GameObject* object = Engine::Instantiate(prefab, &gameObject());
    if (object == nullptr) return;
    object->SetName(CellName("Teleport", r, c));
    auto* group = object->GetComponent<TeleportGroup>();
    if (group == nullptr) return;
    if (isRandomLevel) {
        // These numbers count from 1, hence the + 1: with 7 rows, row 2 becomes row 6, in step
        // with block row 1 becoming row 5.
        if (GameData::IsRandomWithFlipVertical() && r >= 1) r = size.x - r + 1;
        if (GameData::IsRandomWithFlipHorizontal() && c >= 1) c = size.y - c + 1;
    }
    group->Init(r, c);
    // Records the two gate cells just outside the board, now counted from 0. With 5 columns, the
    // pair for row 2 gives (1, -1) and (1, 5), the cells that InitWallCollider checks.
    if (r <= 0) {
        listTeleportItemCoords.push_back(Int2(-1, c - 1));
        listTeleportItemCoords.push_back(Int2(size.x, c - 1));
    } else {
        listTeleportItemCoords.push_back(Int2(r - 1, -1));
        listTeleportItemCoords.push_back(Int2(r - 1, size.y));
    }
    listTeleportGroups.push_back(group);
}

bool BoardController::IsTeleportItemCoord(Int2 coord) const {
    return std::find(listTeleportItemCoords.begin(), listTeleportItemCoords.end(), coord) !=
           listTeleportItemCoords.end();
}

// Puts a wall piece at each border cell that is not a gate, so beams can leave the board only
// through teleports. The offsets pull the pieces inward: a top wall would sit 2 units above the
// last cell's centre, and -0.8 brings it to 1.2, just past that cell's edge at 1.
void BoardController::InitWallCollider() {
    const int rows = size.x;
    const int cols = size.y;
    for (int i = 0; i < cols; ++i) {
        if (!IsTeleportItemCoord(Int2(rows, i))) {
            GenerateWall(wallTopBottomTemplate, rows, i, Vec3(0, -0.8f, 0));
        }
        if (!IsTeleportItemCoord(Int2(-1, i))) {
            GenerateWall(wallTopBottomTemplate, -1, i, Vec3(0, 0.9f, 0));
        }
    }
    for (int i = 0; i < rows; ++i) {
        if (!IsTeleportItemCoord(Int2(i, -1))) {
            GenerateWall(wallLeftRightTemplate, i, -1, Vec3(0.8f, 0, 0));
        }
        if (!IsTeleportItemCoord(Int2(i, cols))) {
            GenerateWall(wallLeftRightTemplate, i, cols, Vec3(-0.8f, 0, 0));
        }
    }
}

void BoardController::GenerateWall(const Engine::Prefab& prefab, int x, int y, Vec3 offset) {
    Engine::GameObject* object = Engine::Instantiate(prefab, &gameObject());
    if (object == nullptr) return;
    object->SetName(CellName("Wall", x, y));
    object->transform().SetPosition(GetPositionInTileGrid(x, y) + offset);
    listWalls.push_back(object);
}

// Asks for a new trace of the beams. A trace still waiting is stopped first, so several calls
// before the end of a frame lead to one trace, not several.
void BoardController::RefreshLine() {
    ++refreshCount;
    refreshLineHandle.Stop();
    refreshLineHandle = Engine::StartTask(*this, RefreshLineTask());
}

Engine::Task BoardController::RefreshLineTask() {
    // All connections are cleared before the first source runs. Clearing between sources would
    // wipe what earlier beams had just registered.
    for (TeleportGroup* group : listTeleportGroups) group->ResetColorConnect();
    for (BlockBounce* block : listBounceBlocks) block->ResetConnectCount();
    co_await Engine::Wait::EndOfFrame();
    for (const Int2& coord : listSourceCoords) {
        BlockBase* block = blockArr.At(coord);
        // Finished sources are skipped, so a source that has vanished does not draw its beam
        // again.
        if (block != nullptr && block->CurrentState() != BlockState::Complete) block->RefreshLine();
    }
}

// Takes one off the dark value of each floor tile around a crystal. A tile between two crystals
// starts at 2, so it needs both to break before it reaches 0. Tiles already at 0 are left alone.
void BoardController::CheckRelatedBlock(Int2 blockCoord) {
    for (const Int2& d : fourDirections) {
        const Int2 n = blockCoord + d;
        if (!grassBlockArr.Contains(n)) continue;
        BlockGrass* grass = grassBlockArr.At(n);
        if (grass == nullptr || grass->DarkValue() <= 0) continue;
        grass->DecreaseDarkValue(blockCoord);
    }
}

// The reverse of CheckRelatedBlock, for a crystal put back. It has no test for a value above 0,
// because a tile that has reached 0 must be raised again too.
void BoardController::RestoreRelatedBlock(Int2 blockCoord) {
    for (const Int2& d : fourDirections) {
        const Int2 n = blockCoord + d;
        if (!grassBlockArr.Contains(n)) continue;
        if (BlockGrass* grass = grassBlockArr.At(n)) grass->IncreaseDarkValue(blockCoord);
    }
}

void BoardController::ResetAfterTutorial() {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            BlockBase* block = blockArr.At(x, y);
            // A finished block (a vanished source, a broken crystal) stays finished: freed, a
            // source would be traced again from where it no longer is.
            if (block != nullptr && block->CurrentState() != BlockState::Complete) {
                block->SetCurrentState(BlockState::Idle);
            }
        }
    }
}

void BoardController::ZoomOutAllBlock() {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (BlockBase* block = blockArr.At(x, y)) block->ZoomOut(true);
        }
    }
    // Teleports stand outside the grid, so the loop above does not reach them.
    for (TeleportGroup* group : listTeleportGroups) group->ZoomOut();
}

void BoardController::ZoomOutSourceWithColor(int colorInt) {
    for (const Int2& coord : listSourceCoords) {
        // A cell whose source was replaced by a later entry holds another block or none.
        BlockBase* block = blockArr.At(coord);
        if (block == nullptr || block->CurrentType() != BlockType::LaserSource) continue;
        if (block->CurrentColorInt() == colorInt) block->ZoomOut(false);
    }
}

// True only when the board is built, nothing on it is moving or waiting, and no win is pending.
// Without a board the answer is false, while a missing goal tracker simply counts as no win
// pending.
bool BoardController::IsSettled() {
    BoardController* board = Instance();
    if (board == nullptr || !board->IsBuilt() || board->HasPendingWork()) return false;
    TargetController* target = TargetController::Instance();
    return target == nullptr || !target->IsWinPending();
}

// Checks the cheap flags first and then looks through the cells, crystals and teleports, stopping
// at the first one still busy.
bool BoardController::HasPendingWork() const {
    if (isBuilding || refreshLineHandle.IsRunning() || pendingCrystalBreaks > 0) return true;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (BlockBase* block = blockArr.At(x, y); block != nullptr && block->IsAnimating()) {
                return true;
            }
            if (BlockGrass* grass = grassBlockArr.At(x, y);
                grass != nullptr && grass->IsAnimating()) {
                return true;
            }
        }
    }
    // Crystals are asked separately because their shrink and floor fade are tweens of BlockTarget,
    // which the grid's BlockBase pointers do not expose.
    for (BlockTarget* target : listTargetBlocks) {
        if (target->IsAnimatingBreak()) return true;
    }
    for (TeleportGroup* group : listTeleportGroups) {
        if (group->IsAnimating()) return true;
    }
    return false;
}

}  // namespace Tolvar::Controller
