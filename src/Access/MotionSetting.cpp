/*
 * Passes the reduced-motion choice between the stored prefs and the engine's flag.
 */
#include "Access/MotionSetting.h"

#include "Engine/Prefs.h"
#include "Engine/ReducedMotion.h"

namespace Tolvar::Access {

bool MotionSetting::Load() {
    const bool on = Engine::Prefs::HasKey(Key) ? Engine::Prefs::GetInt(Key) != 0
                                               : Engine::ReducedMotion::SystemPrefers();
    Engine::ReducedMotion::Set(on);
    return on;
}

bool MotionSetting::Flip() {
    // Flips the engine's flag, not the stored value, so Load should have run first.
    const bool on = !Engine::ReducedMotion::On();
    Engine::Prefs::SetInt(Key, on ? 1 : 0);
    Engine::ReducedMotion::Set(on);
    return on;
}

}  // namespace Tolvar::Access
