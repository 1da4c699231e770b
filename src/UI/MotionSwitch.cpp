/*
 * Reads the reduced-motion state from the engine but flips it through Access::MotionSetting.
 */
#include "UI/MotionSwitch.h"

#include "Access/MotionSetting.h"
#include "Engine/ReducedMotion.h"

namespace Tolvar::UI {

bool MotionSwitch::On() {
    return Engine::ReducedMotion::On();
}

bool MotionSwitch::Flip() {
    return Access::MotionSetting::Flip();
}

}  // namespace Tolvar::UI
