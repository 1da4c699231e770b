/*
 * Passes beams between two linked gates and spreads them sideways where they come out. CanConnect
 * is called on the gate a beam enters; it marks the colour there and has the related gate mark it
 * too and return the exit point. These marks and counts build up until ResetColorConnect, so both
 * gates need a reset before beams are traced afresh.
 */
#include "GamePlay/Controllers/TeleportItem.h"

#include <string>

#include "Data/Const.h"
#include "GamePlay/Controllers/BlockBounce.h"

namespace Tolvar::Controller {

using Data::DirectionType;

// Beams start raySpace in front of the gate, on the side it faces: at x = -1.2, facing right, with
// a raySpace of 0.3, they start at x = -0.9.
void TeleportItem::Init(DirectionType direction, Engine::Vec3 pos) {
    directionActivate = direction;
    colorConnect.fill(false);
    transform().SetPosition(pos);
    connectCount = 0;
    rayStartPos = transform().Position();
    switch (directionActivate) {
        case DirectionType::Up:
            rayStartPos.y += raySpace;
            break;
        case DirectionType::Right:
            rayStartPos.x += raySpace;
            break;
        case DirectionType::Down:
            rayStartPos.y -= raySpace;
            break;
        case DirectionType::Left:
            rayStartPos.x -= raySpace;
            break;
        default:
            break;
    }
}

int TeleportItem::CanConnect(Data::BlockColor blockColor, Engine::Vec3& newRayStartPos) {
    const int c = static_cast<int>(blockColor);
    // A colour already marked is refused, which also keeps a beam from circling through the gates
    // without end. The refusal comes before any change, so marks and counts stay as they were.
    if (c < 0 || c >= Data::Const::MaxColorNum || colorConnect[static_cast<std::size_t>(c)] ||
        relatedTeleportItem == nullptr) {
        newRayStartPos = Engine::Vec3::Zero();
        return 0;
    }
    colorConnect[static_cast<std::size_t>(c)] = true;
    connectCount += 1;
    // The exit point comes from the related gate, which marks the colour as used on its side too,
    // so the same colour cannot come back in there.
    newRayStartPos = relatedTeleportItem->UpdateColorConnect(blockColor);
    return connectCount;
}

Engine::Vec3 TeleportItem::UpdateColorConnect(Data::BlockColor blockColor) {
    colorConnect[static_cast<std::size_t>(static_cast<int>(blockColor))] = true;
    // The count before the increment is the beam's slot: the first beam out gets slot 0, the
    // second slot 1.
    const int n = connectCount;
    connectCount += 1;
    const float a = BlockBounce::SideOffset(n);
    // The offset runs across the beam, along x for gates facing up or down and along y for the
    // others, so that beams of several colours leave side by side.
    if (directionActivate == DirectionType::Up || directionActivate == DirectionType::Down) {
        return rayStartPos + Engine::Vec3(a, 0, 0);
    }
    return rayStartPos + Engine::Vec3(0, a, 0);
}

// Clears this gate alone; the related one keeps its marks until its own reset.
void TeleportItem::ResetColorConnect() {
    colorConnect.fill(false);
    connectCount = 0;
}

void TeleportItem::ChangeSortingLayerNameForTutorial() {
    if (sortingGroup != nullptr)
        sortingGroup->sortingLayerName = std::string(Data::Const::LayerNameTutorial);
}

void TeleportItem::ResetSortingLayerNameAfterTutorial() {
    if (sortingGroup != nullptr)
        sortingGroup->sortingLayerName = std::string(Data::Const::LayerNameDefault);
}

}  // namespace Tolvar::Controller
