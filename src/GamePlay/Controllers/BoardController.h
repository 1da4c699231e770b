#pragma once
// The board of the level being played: the grid of cells, the registry of blocks by cell, the
// floor tiles, the lists of sources, bounce blocks and teleport pairs, the crystal counts, the
// construction task, the refresh cycle of the beams and the board-wide shrink operations.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Sprite.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Task.h"
#include "GamePlay/Controllers/BoardGrid.h"
#include "Utils/DataUtils/BlockInput.h"

namespace Tolvar::GamePlay {
class EffectParticle;
class PoolEffectParticle;
}  // namespace Tolvar::GamePlay

namespace Tolvar::Controller {

class BlockBase;
class BlockBounce;
class BlockGrass;
class BlockTarget;
class TeleportGroup;

class BoardController : public Engine::Component {
  public:
    static BoardController* Instance();

    // Set by the scene builder and the templates.
    Engine::GameObject* tileGrid = nullptr;
    Engine::SpriteRenderer* spriteBoardBg = nullptr;
    GamePlay::PoolEffectParticle* poolHitEffect = nullptr;
    Engine::Sprite tileOdd, tileOddBottom, tileOddTop;
    Engine::Prefab teleportGroupVerticalTemplate, teleportGroupHorizontalTemplate;
    Engine::Prefab blockNavigationTemplate, blockNavigationTwoLTemplate,
        blockNavigationTwoStraightTemplate;
    Engine::Prefab blockGrassOddTemplate, blockGrassBottomOddTemplate, blockGrassTopOddTemplate;
    Engine::Prefab sourceOneTemplate;
    std::vector<Engine::Prefab> targetPlusTemplates;  // per colour
    Engine::Prefab barrierTemplate;
    Engine::Prefab wallTopBottomTemplate, wallLeftRightTemplate;
    Engine::Sprite spriteGrassEnableOdd, spriteGrassDisableOdd, spriteGrassBottomDisableOdd,
        spriteGrassTopDisableOdd;
    std::vector<Engine::Prefab> listLaserLineTemplates;  // per colour

    // The construction task; started once by the play controller.
    Engine::Task Init();

    // The block on a cell, or null (also for a cell off the board).
    BlockBase* GetBlock(int x, int y) const;
    void AddBlockSourceCoord(Engine::Int2 coord);
    // The centre of a cell, also for cells outside the board.
    Engine::Vec3 GetPositionInTileGrid(int coordX, int coordY) const;
    Engine::Sprite GetSpriteGrassByCoord(int x, int y, bool enable) const;
    GamePlay::EffectParticle* GetHitEffect();

    // Requests one refresh of every beam; a request replaces one still waiting.
    void RefreshLine();
    // How many refreshes were requested since the board was made. Every turn and every break
    // ends in one, so an unchanged count means the player has not changed the board.
    int RefreshCount() const { return refreshCount; }
    void CheckRelatedBlock(Engine::Int2 blockCoord);
    // The crystal on `blockCoord` stands again: the floor tiles beside it darken back.
    void RestoreRelatedBlock(Engine::Int2 blockCoord);
    void ResetAfterTutorial();
    void ZoomOutAllBlock();
    void ZoomOutSourceWithColor(int colorInt);
    std::vector<TeleportGroup*>& GetTeleportItemsForTutorial() { return listTeleportGroups; }

    // Read access for the play flow, the tutorial, tools and tests.
    Engine::Int2 Size() const { return size; }
    const BoardGrid<BlockBase>& BlockArr() const { return blockArr; }
    const BoardGrid<BlockGrass>& GrassBlockArr() const { return grassBlockArr; }
    const std::vector<Engine::Int2>& ListSourceCoords() const { return listSourceCoords; }
    const std::vector<BlockBounce*>& ListBounceBlocks() const { return listBounceBlocks; }
    const std::vector<TeleportGroup*>& ListTeleportGroups() const { return listTeleportGroups; }
    const std::vector<Engine::Int2>& ListTeleportItemCoords() const {
        return listTeleportItemCoords;
    }
    // Crystals in placement order.
    const std::vector<BlockTarget*>& ListTargetBlocks() const { return listTargetBlocks; }
    // Wall pieces in creation order.
    const std::vector<Engine::GameObject*>& ListWalls() const { return listWalls; }
    int CountBlockTarget() const { return countBlockTarget; }
    const std::array<int, 8>& CountBlockTargetByColor() const { return *countBlockTargetByColor; }

    // The construction has run all three steps.
    bool IsBuilt() const { return isBuilt; }
    // Something on the board still moves or waits: construction, a refresh, a crystal break,
    // a block's or floor tile's animation. The countdown does not count.
    bool HasPendingWork() const;
    // A board is built and at rest, with no win waiting to be declared: what a tap did is
    // final. False without a board.
    static bool IsSettled();
    // A beam hit a crystal of its colour; the break follows at the end of the frame.
    void BeginCrystalBreak() { ++pendingCrystalBreaks; }
    void EndCrystalBreak() { --pendingCrystalBreaks; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::Task RefreshLineTask();

    void AddBlock(Engine::Int2 coord, BlockBase* block);
    void InitTileGrid();
    // The tiles the grid holds already, by name, so each cell finds its own without a search.
    using TilesByName = std::unordered_map<std::string, Engine::GameObject*>;
    void PutTile(TilesByName& tiles, int x, int y, const Engine::Sprite& tile);
    BlockInput ProcessRandomInput(BlockInput& input) const;

    void GenerateLaserSource(const BlockInput& blockInput, Engine::Int2 startCoord,
                             Engine::Vec3 blockPos);
    void GenerateLaserBlock(const BlockInput& blockInput, Engine::Int2 startCoord,
                            Engine::Vec3 blockPos);
    void GenerateBarrier(Engine::Int2 startCoord, Engine::Vec3 blockPos);
    void GenerateRelatedEmptyBlock();
    void InitRelatedEmptyBlockArr(int x, int y);
    void GenerateGlassBlock(int x, int y, int darkValue);
    void GenerateTeleportGroup(Engine::Int2 entry);
    void InitWallCollider();
    void GenerateWall(const Engine::Prefab& prefab, int x, int y, Engine::Vec3 offset);
    bool IsTeleportItemCoord(Engine::Int2 coord) const;

    // Bad entries are skipped with one warning each; a facing outside Up..Left becomes Up.
    bool IsEntryUsable(BlockInput& input) const;
    bool IsTeleportEntryUsable(Engine::Int2 entry) const;
    void WarnEntry(const std::string& what) const;

    Engine::Int2 size;
    int refreshCount = 0;
    BoardGrid<BlockBase> blockArr;
    BoardGrid<BlockGrass> grassBlockArr;
    std::vector<Engine::Int2> listSourceCoords;
    std::vector<BlockBounce*> listBounceBlocks;
    std::vector<TeleportGroup*> listTeleportGroups;
    std::vector<Engine::Int2> listTeleportItemCoords;
    std::vector<BlockTarget*> listTargetBlocks;
    std::vector<Engine::GameObject*> listWalls;
    std::array<Engine::Int2, 4> fourDirections{};
    int countBlockTarget = 0;
    // Shared with the goal tracker, whose decrements show here.
    std::shared_ptr<std::array<int, 8>> countBlockTargetByColor =
        std::make_shared<std::array<int, 8>>();
    bool isRandomLevel = false;
    std::array<int, 8> randomColors{0, 1, 2, 3, 4, 5, 6, 7};
    Engine::TaskHandle refreshLineHandle;

    int levelId = -1;
    bool isBuilding = false;
    bool isBuilt = false;
    int pendingCrystalBreaks = 0;
};

}  // namespace Tolvar::Controller
