/*
 * Keeps two independent flags in the engine's state: setting the system's preference does not
 * change what On() returns. While there is no such state, both read false and setting either does
 * nothing.
 */
#include "Engine/ReducedMotion.h"

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"

namespace Engine {

bool ReducedMotion::On() {
    const EngineState* s = EngineCore::State();
    return s != nullptr && s->reducedMotion;
}

void ReducedMotion::Set(bool on) {
    if (EngineState* s = EngineCore::State()) s->reducedMotion = on;
}

bool ReducedMotion::SystemPrefers() {
    const EngineState* s = EngineCore::State();
    return s != nullptr && s->systemPrefersReducedMotion;
}

void ReducedMotion::SetSystemPrefers(bool prefers) {
    if (EngineState* s = EngineCore::State()) s->systemPrefersReducedMotion = prefers;
}

}  // namespace Engine
