/*
 * Takes each press on a barrier, after passing it to the running tutorial if there is one.
 */
#include "GamePlay/Controllers/BlockBarrier.h"

#include "GamePlay/Controllers/TutorialBase.h"

namespace Tolvar::Controller {

bool BlockBarrier::OnPointerDown(const Engine::PointerEventData&) {
    if (TutorialBase* tutorial = TutorialBase::Instance()) tutorial->OnLitBlockPressed(*this);
    return true;
}

}  // namespace Tolvar::Controller
