/*
 * Plays short rumbles on the first haptic device that supports them, and does nothing when there
 * is none. Pop and Vibrate go through Rumble, which runs Init first.
 */
#include "Engine/Platform/SdlHaptics.h"

#include <SDL.h>

namespace Engine::Platform {

SdlHaptics::~SdlHaptics() {
    haptic_.reset();  // closed before its subsystem goes
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Init() {
    if (initialised_) return;
    // Set before the attempt, so a failed search is not repeated on each vibration.
    initialised_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
        // A device that fails a test is closed again when candidate goes out of scope.
        SdlHandle::Haptic candidate(SDL_HapticOpen(i));
        if (candidate != nullptr && SDL_HapticRumbleSupported(candidate.get()) == SDL_TRUE &&
            SDL_HapticRumbleInit(candidate.get()) == 0)
            haptic_ = std::move(candidate);
    }
}

void SdlHaptics::Rumble(float strength, int milliseconds) {
    Init();
    if (haptic_ == nullptr || milliseconds <= 0) return;
    SDL_HapticRumblePlay(haptic_.get(), strength, static_cast<Uint32>(milliseconds));
}

void SdlHaptics::Pop() {
    Rumble(0.5f, 25);
}

void SdlHaptics::Vibrate(int milliseconds) {
    Rumble(0.75f, milliseconds);
}

}  // namespace Engine::Platform
