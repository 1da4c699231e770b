#pragma once
// A teleport pair joining the two ends of one row or one column of the board.

#include "Engine/Component.h"
#include "Engine/Tween.h"

namespace Tolvar::Controller {

class TeleportItem;

class TeleportGroup : public Engine::Component {
  public:
    // Set by the template.
    TeleportItem* teleportItemOne = nullptr;
    TeleportItem* teleportItemTwo = nullptr;

    // row >= 1: a pair on board row row - 1; otherwise a pair on board column col - 1.
    void Init(int row, int col);
    void ResetColorConnect();
    void ZoomOut();
    void ChangeSortingLayerNameForTutorial();
    void ResetSortingLayerNameAfterTutorial();

    bool IsAnimating() const;

  private:
    Engine::Tween zoomOne;
    Engine::Tween zoomTwo;
};

}  // namespace Tolvar::Controller
