/*
 * Forwards each haptics call to the running App's backend, looked up anew every time, and does
 * nothing when there is no App or no backend.
 */
#include "Engine/Haptics.h"

#include "Engine/App.h"

namespace Engine {

namespace {
IHapticsBackend* Backend() {
    App* app = App::Current();
    return app != nullptr ? app->Haptics() : nullptr;
}
}  // namespace

void Haptics::Init() {
    if (IHapticsBackend* backend = Backend()) backend->Init();
}

void Haptics::Pop() {
    if (IHapticsBackend* backend = Backend()) backend->Pop();
}

void Haptics::Vibrate(int milliseconds) {
    // Zero and negative lengths never reach the backend.
    if (milliseconds <= 0) return;
    if (IHapticsBackend* backend = Backend()) backend->Vibrate(milliseconds);
}

}  // namespace Engine
