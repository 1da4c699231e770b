/*
 * Places two gates at opposite ends of a board line, facing each other, and passes resets, layer
 * changes and the closing zoom on to both. Init takes its positions from the current level's size
 * and the board's grid, so both must exist before it is called; otherwise it leaves the gates
 * where they are. Either gate may be null in the other methods, which then serve the one that is
 * there.
 */
#include "GamePlay/Controllers/TeleportGroup.h"

#include "Data/GameData.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TeleportItem.h"

namespace Tolvar::Controller {

using Data::DirectionType;

void TeleportGroup::Init(int row, int col) {
    const LevelData* level = Data::GameData::CurrentLevelData();
    // MapSize holds columns in x and rows in y.
    const int rows = level != nullptr ? level->MapSize().y : 0;
    const int cols = level != nullptr ? level->MapSize().x : 0;
    BoardController* board = BoardController::Instance();
    if (board == nullptr || teleportItemOne == nullptr || teleportItemTwo == nullptr) return;

    // A pair on a row is turned a quarter; a pair on a column keeps the upright angle.
    const float angle = row > 0 ? 90.0f : 0.0f;
    teleportItemOne->transform().SetLocalRotationZ(angle);
    teleportItemTwo->transform().SetLocalRotationZ(angle);

    // Row and column numbers count from 1 here, and the board's from 0. Row 2 on a board five
    // columns wide puts the gates on board row 1, one 1.2 units left of column 0, the other 1.2
    // units right of column 4.
    if (row >= 1) {
        teleportItemOne->Init(DirectionType::Right,
                              board->GetPositionInTileGrid(row - 1, 0) + Engine::Vec3(-1.2f, 0, 0));
        teleportItemTwo->Init(DirectionType::Left, board->GetPositionInTileGrid(row - 1, cols - 1) +
                                                       Engine::Vec3(1.2f, 0, 0));
    } else {
        // Board row 0 is the lowest, so the gate that faces up stands below it and its partner
        // stands above the last row.
        teleportItemOne->Init(DirectionType::Up,
                              board->GetPositionInTileGrid(0, col - 1) + Engine::Vec3(0, -1.2f, 0));
        teleportItemTwo->Init(DirectionType::Down, board->GetPositionInTileGrid(rows - 1, col - 1) +
                                                       Engine::Vec3(0, 1.2f, 0));
    }
}

void TeleportGroup::ResetColorConnect() {
    if (teleportItemOne != nullptr) teleportItemOne->ResetColorConnect();
    if (teleportItemTwo != nullptr) teleportItemTwo->ResetColorConnect();
}

void TeleportGroup::ZoomOut() {
    if (teleportItemOne != nullptr) {
        // The tween is kept so that IsAnimating can tell whether a gate is still shrinking.
        zoomOne = Engine::Tweens::Scale(teleportItemOne->transform(), Engine::Vec3::Zero(), 0.2f)
                      .SetDelay(0.15f);
    }
    if (teleportItemTwo != nullptr) {
        zoomTwo = Engine::Tweens::Scale(teleportItemTwo->transform(), Engine::Vec3::Zero(), 0.2f)
                      .SetDelay(0.15f);
    }
}

void TeleportGroup::ChangeSortingLayerNameForTutorial() {
    if (teleportItemOne != nullptr) teleportItemOne->ChangeSortingLayerNameForTutorial();
    if (teleportItemTwo != nullptr) teleportItemTwo->ChangeSortingLayerNameForTutorial();
}

void TeleportGroup::ResetSortingLayerNameAfterTutorial() {
    if (teleportItemOne != nullptr) teleportItemOne->ResetSortingLayerNameAfterTutorial();
    if (teleportItemTwo != nullptr) teleportItemTwo->ResetSortingLayerNameAfterTutorial();
}

bool TeleportGroup::IsAnimating() const {
    return zoomOne.IsActive() || zoomTwo.IsActive();
}

}  // namespace Tolvar::Controller
