#pragma once
// A block with no behaviour of its own: it stands in the grid so that beams stop at it.

#include "GamePlay/Controllers/BlockBase.h"

namespace Tolvar::Controller {

class BlockBarrier : public BlockBase {
  public:
    // A barrier never receives Init, so it has no cell or controllers to turn with: it takes
    // the press (nothing behind it is pressed) and does nothing, except tell a lesson that
    // lights it (its press ends that lesson as a press on the dark board would).
    bool OnPointerDown(const Engine::PointerEventData& data) override;
};

}  // namespace Tolvar::Controller
