#include "Engine/Platform/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "Engine/App.h"
#include "Engine/Input.h"

namespace Engine::Tests {
namespace {

// SDL's event queue alone, without a window: key events need no display.
class SdlEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        app = std::make_unique<App>(AppBackends{});
    }
    void TearDown() override {
        app.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Pushes one key down (and its release), pumps it through the platform layer and steps a
    // frame; whether the engine saw Back in that frame.
    bool BackAfter(SDL_Scancode scancode, bool repeat = false) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.scancode = scancode;
        down.key.repeat = repeat ? 1 : 0;
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        Platform::SdlEvents events(nullptr);
        EXPECT_TRUE(events.Pump(0));
        app->Step(1.0f / 60);
        return Input::GetKeyDown(Key::Back);
    }

    std::unique_ptr<App> app;
};

TEST_F(SdlEventsTest, EscapeBackspaceAndThePhonesBackButtonAreAllBack) {
    EXPECT_TRUE(BackAfter(SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(BackAfter(SDL_SCANCODE_BACKSPACE));
    EXPECT_TRUE(BackAfter(SDL_SCANCODE_AC_BACK));
}

TEST_F(SdlEventsTest, OtherKeysAndHeldKeysAreNot) {
    EXPECT_FALSE(BackAfter(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(BackAfter(SDL_SCANCODE_A));
    EXPECT_FALSE(BackAfter(SDL_SCANCODE_ESCAPE, true));  // the key's auto-repeat
}

}  // namespace
}  // namespace Engine::Tests
