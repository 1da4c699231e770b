#include "Engine/Platform/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "Engine/App.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Prefab.h"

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

// The keys of the board's history, through the platform layer: which engine key each press
// makes, if any. Held keys repeat nothing.
TEST(SdlHistoryKeysTest, UndoAndRedoComeFromTheirUsualKeys) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto app = std::make_unique<App>(AppBackends{});
    struct Case {
        SDL_Scancode scancode;
        Uint16 mod;
        bool repeat;
        bool undo;
        bool redo;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Z, KMOD_NONE, false, true, false},
        {SDL_SCANCODE_Z, KMOD_LCTRL, false, true, false},
        {SDL_SCANCODE_Z, KMOD_RCTRL, false, true, false},
        {SDL_SCANCODE_Z, KMOD_LGUI, false, true, false},
        {SDL_SCANCODE_UNDO, KMOD_NONE, false, true, false},
        {SDL_SCANCODE_Y, KMOD_LCTRL, false, false, true},
        {SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, false, false, true},
        {SDL_SCANCODE_AGAIN, KMOD_NONE, false, false, true},
        {SDL_SCANCODE_Y, KMOD_NONE, false, false, false},
        {SDL_SCANCODE_Z, KMOD_LSHIFT, false, false, false},
        {SDL_SCANCODE_Z, KMOD_LALT, false, false, false},
        {SDL_SCANCODE_X, KMOD_LCTRL, false, false, false},
        {SDL_SCANCODE_Z, KMOD_NONE, true, false, false},
        {SDL_SCANCODE_Y, KMOD_LCTRL, true, false, false},
    };
    for (const Case& c : cases) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.scancode = c.scancode;
        down.key.keysym.mod = c.mod;
        down.key.repeat = c.repeat ? 1 : 0;
        SDL_PushEvent(&down);
        Platform::SdlEvents events(nullptr);
        EXPECT_TRUE(events.Pump(0));
        app->Step(1.0f / 60);
        const std::string name = std::string(SDL_GetScancodeName(c.scancode)) + " mod " +
                                 std::to_string(c.mod) + (c.repeat ? " held" : "");
        EXPECT_EQ(Input::GetKeyDown(Key::Undo), c.undo) << name;
        EXPECT_EQ(Input::GetKeyDown(Key::Redo), c.redo) << name;
        EXPECT_FALSE(Input::GetKeyDown(Key::Back)) << name;
    }
    app.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Pointers as SDL reports them, through the platform layer into the engine's input, on a
// headless 540 x 960 display (its drawable is the coordinate space of every pointer).
class SdlPointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        display = Platform::SdlDisplay::OpenHeadless({540, 960});
        events = std::make_unique<Platform::SdlEvents>(display);
        app = std::make_unique<App>(AppBackends{});
    }
    void TearDown() override {
        app.reset();
        events.reset();
        display.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    // A mouse button; SDL_TOUCH_MOUSEID as `which` is the copy SDL makes of a finger.
    static void Button(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void Motion(Uint32 which, int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    // Pumps what was pushed and steps the frame that dispatches it.
    void Frame() {
        ASSERT_TRUE(events->Pump(0));
        app->Step(1.0f / 60);
    }
    static Vec2 Where(int pointer) {
        Vec2 at{-1, -1};
        EXPECT_TRUE(Input::GetPointer(pointer, &at)) << "pointer " << pointer << " is not down";
        return at;
    }

    std::shared_ptr<Platform::SdlDisplay> display;
    std::unique_ptr<Platform::SdlEvents> events;
    std::unique_ptr<App> app;
};

// With SDL's mouse-from-touch copies on (as on phones), each finger arrives twice: once as
// itself and once as a mouse. Only the finger may count, or one tap would be two presses.
TEST_F(SdlPointerTest, AFingerAndSdlsMouseCopyOfItAreOnePointer) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Where(1), (Vec2{270, 240}));
    Vec2 unused;
    EXPECT_FALSE(Input::GetPointer(0, &unused)) << "the mouse copy pressed as well";

    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Motion(SDL_TOUCH_MOUSEID, 135, 480);
    Frame();
    EXPECT_EQ(Where(1), (Vec2{135, 480}));

    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    Button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 135, 480);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlPointerTest, TheMouseIsPointerZeroWhileItsLeftButtonIsDown) {
    Motion(0, 10, 10);  // moving with no button down is no pointer
    Button(SDL_MOUSEBUTTONDOWN, 0, 100, 200, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0) << "only the left button presses";

    Button(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Where(0), (Vec2{100, 200}));
    Motion(0, 120, 260);
    Frame();
    EXPECT_EQ(Where(0), (Vec2{120, 260}));
    Button(SDL_MOUSEBUTTONUP, 0, 120, 260);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlPointerTest, FingersTakeTheSmallestFreePointerIdsFromOne) {
    Finger(SDL_FINGERDOWN, 40, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 41, 0.9f, 0.9f);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Where(1), (Vec2{54, 96}));
    EXPECT_EQ(Where(2), (Vec2{486, 864}));

    Finger(SDL_FINGERUP, 40, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Where(1), (Vec2{270, 480})) << "the freed id is taken again";
    EXPECT_EQ(Where(2), (Vec2{486, 864}));

    // A finger SDL never reported down is no pointer.
    Finger(SDL_FINGERMOTION, 99, 0.3f, 0.3f);
    Finger(SDL_FINGERUP, 99, 0.3f, 0.3f);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(SdlPointerTest, AQuitEventEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(events->Pump(0));
}

// The window's events through the real-time loop: on a screen at rest (nothing due, the loop
// waiting for input alone) each event SDL queues is taken, and acted on, in the loop's turn that
// it wakes, whatever its kind. A key's auto-repeat is no second press.
class Receiver : public Component {
  public:
    int presses = 0;
    int wheelTurns = 0;
    int backs = 0;
    bool OnPointerDown(const PointerEventData&) override {
        ++presses;
        return true;
    }
    bool OnScroll(const PointerEventData&) override {
        ++wheelTurns;
        return true;
    }

  protected:
    void Update() override { backs += Input::GetKeyDown(Key::Back) ? 1 : 0; }
};

struct WakeCase {
    const char* name;
    std::function<void()> push;  // the events SDL queues
    int presses, wheelTurns, backs;
    int down = 0;  // pointers still down after the frame
};
void PrintTo(const WakeCase& c, std::ostream* out) {
    *out << c.name;
}

void PushKey(SDL_Scancode scancode, Uint32 type, bool repeat) {
    SDL_Event key{};
    key.type = type;
    key.key.keysym.scancode = scancode;
    key.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&key);
}

class SdlLoopTest : public ::testing::TestWithParam<WakeCase> {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        AppBackends backends;
        backends.events =
            std::make_unique<Platform::SdlEvents>(Platform::SdlDisplay::OpenHeadless({540, 960}));
        app = std::make_unique<App>(std::move(backends));
        app->SetTargetFrameRate(1000);
        GameObject* object = CreateGameObject("receiver");
        object->AddComponent<BoxCollider2D>()->size = {10000, 10000};
        CreateGameObject("camera")->AddComponent<Camera>();
        receiver = object->AddComponent<Receiver>();
    }
    void TearDown() override {
        app.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    std::unique_ptr<App> app;
    Receiver* receiver = nullptr;
};

TEST_P(SdlLoopTest, AnEventOnAScreenAtRestIsTakenInTheTurnItWakes) {
    ASSERT_TRUE(app->Tick(0.5));
    ASSERT_TRUE(app->Tick(0.05));  // whatever the first frame left
    ASSERT_GE(app->SecondsUntilDue(), App::kForever) << "at rest";
    const App::LoopStats before = app->Loop();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // past the frame rate's period
    GetParam().push();
    // Nothing else is due: without the events this turn would wait its whole half second.
    ASSERT_TRUE(app->Tick(0.5));
    EXPECT_EQ(app->Loop().wakeUps, before.wakeUps + 1);
    EXPECT_EQ(app->Loop().frames, before.frames + 1) << "the turn stepped a frame";
    EXPECT_EQ(receiver->presses, GetParam().presses);
    EXPECT_EQ(receiver->wheelTurns, GetParam().wheelTurns);
    EXPECT_EQ(receiver->backs, GetParam().backs);
    EXPECT_EQ(Input::TouchCount(), GetParam().down);
    EXPECT_GE(app->SecondsUntilDue(), App::kForever) << "nothing was left for a later frame";
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlLoopTest,
    ::testing::Values(
        WakeCase{"Escape",
                 [] {
                     PushKey(SDL_SCANCODE_ESCAPE, SDL_KEYDOWN, false);
                     PushKey(SDL_SCANCODE_ESCAPE, SDL_KEYUP, false);
                 },
                 0, 0, 1},
        WakeCase{"BackspaceHeldDownAndRepeating",
                 [] {
                     PushKey(SDL_SCANCODE_BACKSPACE, SDL_KEYDOWN, false);
                     for (int i = 0; i < 5; ++i) PushKey(SDL_SCANCODE_BACKSPACE, SDL_KEYDOWN, true);
                 },
                 0, 0, 1},
        WakeCase{"AWheelNotch",
                 [] {
                     SDL_Event wheel{};
                     wheel.type = SDL_MOUSEWHEEL;
                     wheel.wheel.y = -1;
                     wheel.wheel.preciseY = -1;
                     wheel.wheel.mouseX = 270;
                     wheel.wheel.mouseY = 480;
                     SDL_PushEvent(&wheel);
                 },
                 0, 1, 0},
        WakeCase{"AFinger",
                 [] {
                     SDL_Event finger{};
                     finger.type = SDL_FINGERDOWN;
                     finger.tfinger.touchId = 1;
                     finger.tfinger.fingerId = 3;
                     finger.tfinger.x = 0.5f;
                     finger.tfinger.y = 0.5f;
                     SDL_PushEvent(&finger);
                 },
                 1, 0, 0, 1},
        // A window event: the window that loses focus lets go of the mouse it held down.
        WakeCase{"TheWindowLosingFocus",
                 [] {
                     SDL_Event button{};
                     button.type = SDL_MOUSEBUTTONDOWN;
                     button.button.button = SDL_BUTTON_LEFT;
                     button.button.x = 270;
                     button.button.y = 480;
                     SDL_PushEvent(&button);
                     SDL_Event focus{};
                     focus.type = SDL_WINDOWEVENT;
                     focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                     SDL_PushEvent(&focus);
                 },
                 1, 0, 0}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine::Tests
