// Vibration through SDL: nothing is asked of SDL until the first vibration, a machine without a
// rumble device vibrates silently, and the haptic subsystem is given back at the end.

#include "Engine/Platform/SdlHaptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "Support/LogCapture.h"

namespace Engine::Tests {
namespace {

using Platform::SdlHaptics;

TEST(SdlHaptics, LooksForADeviceOnlyWhenFirstAskedToVibrate) {
    // CTest runs each test in a process of its own; in a shared one another test may have
    // left the subsystem on.
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0) GTEST_SKIP() << "SDL haptics already on here";
    TestSupport::LogCapture logged;
    {
        SdlHaptics haptics;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u)
            << "a start-up cost for a game that never vibrates";
        EXPECT_FALSE(haptics.HasDevice());
        haptics.Pop();
        const bool subsystem = SDL_WasInit(SDL_INIT_HAPTIC) != 0;
        if (subsystem && SDL_NumHaptics() == 0) {
            EXPECT_FALSE(haptics.HasDevice());
        }
        // Asking again looks no further, and odd lengths are harmless.
        haptics.Init();
        haptics.Vibrate(0);
        haptics.Vibrate(-5);
        haptics.Vibrate(40);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC) != 0, subsystem);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "the haptic subsystem was kept after the end";
    EXPECT_TRUE(logged.Problems().empty());
}

TEST(SdlHaptics, TwoInstancesEachGiveBackOnlyTheirOwnShareOfTheSubsystem) {
    SdlHaptics first;
    first.Init();
    const bool subsystem = SDL_WasInit(SDL_INIT_HAPTIC) != 0;
    {
        SdlHaptics second;
        second.Vibrate(10);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC) != 0, subsystem) << "the second took the first's share";
    first.Pop();
}

}  // namespace
}  // namespace Engine::Tests
