#pragma once
// One gate of a teleport pair: stands just outside the board, faces into it, and sends a beam
// that enters it back onto the board from its related gate.

#include <array>

#include "Data/BlockColor.h"
#include "Data/DirectionType.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/SortingGroup.h"

namespace Tolvar::Controller {

class TeleportItem : public Engine::Component {
  public:
    // Set by the template.
    TeleportItem* relatedTeleportItem = nullptr;
    Engine::SortingGroup* sortingGroup = nullptr;
    float raySpace = 0.3f;

    void Init(Data::DirectionType directionActivate, Engine::Vec3 pos);
    // 0 when this colour already used the pair in this refresh; otherwise the gate's count of
    // beams, and where the beam leaves the related gate.
    int CanConnect(Data::BlockColor blockColor, Engine::Vec3& newRayStartPos);
    void ResetColorConnect();
    void ChangeSortingLayerNameForTutorial();
    void ResetSortingLayerNameAfterTutorial();

    TeleportItem* RelatedTeleportItem() const { return relatedTeleportItem; }
    Data::DirectionType DirectionActivate() const { return directionActivate; }
    Engine::Vec3 RayStartPos() const { return rayStartPos; }
    const std::array<bool, 8>& ColorConnect() const { return colorConnect; }

  private:
    Engine::Vec3 UpdateColorConnect(Data::BlockColor blockColor);

    Data::DirectionType directionActivate = Data::DirectionType::Up;
    std::array<bool, 8> colorConnect{};
    int connectCount = 0;
    Engine::Vec3 rayStartPos;
};

}  // namespace Tolvar::Controller
