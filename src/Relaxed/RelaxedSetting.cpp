/*
 * Keeps the switch in the preferences alone, with no cached copy.
 */
#include "Relaxed/RelaxedSetting.h"

#include "Engine/Prefs.h"

namespace Tolvar::Relaxed {

bool RelaxedSetting::Enabled() {
    return Engine::Prefs::GetInt(Key, 0) == 1;
}

void RelaxedSetting::Flip() {
    // A stored 7 reads as off, so it flips to 1.
    Engine::Prefs::SetInt(Key, Enabled() ? 0 : 1);
}

}  // namespace Tolvar::Relaxed
