/*
 * Accepts a press without the turn the base class would make.
 */
#include "GamePlay/Controllers/BlockBarrier.h"

namespace Tolvar::Controller {

bool BlockBarrier::OnPointerDown(const Engine::PointerEventData&) {
    return true;
}

}  // namespace Tolvar::Controller
