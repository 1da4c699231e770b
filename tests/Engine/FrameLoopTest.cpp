// No frame without a reason: what makes the next frame due, and how the real-time loop waits
// for it (or for input) instead of stepping at the frame rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/BoxCollider2D.h"
#include "Engine/Camera.h"
#include "Engine/EngineFixture.h"
#include "Engine/ParticleSystem.h"
#include "Engine/Platform/RecordingRenderer.h"
#include "Engine/Prefab.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "Engine/Tween.h"
#include "Support/CaseName.h"

namespace Engine::Tests {
namespace {

// Drives an App in two ways. The DueTest and QueuedInputTest cases step it in simulated time and
// then read SecondsUntilDue or SecondsUntilWake; the FrameLoop cases call Tick or Run on the real
// clock, with ScriptedEvents in the platform's place noting how long it was asked to wait in each
// pump. Waiter supplies tasks suspended on different kinds of wait, and Requester renews a request
// for a later frame from its Update. Each test has its App before it creates objects or starts
// tasks. Where frames are counted in real time, a turn of the loop and a frame are kept apart, as
// a turn may step none.
class Waiter : public Component {
  public:
    // StartTask runs this up to its wait at once, so the end counts from the game time of the
    // call. Several tests rely on that and read the due time right after StartTask, with no frame
    // in between.
    Task For(double seconds) { co_await Wait::Seconds(seconds); }
    Task EveryFrame() {
        // Has no end, so after any frame the task is again waiting for the next one.
        for (;;) co_await Wait::NextFrame();
    }
    Task Until() {
        // The condition can't turn true, and nothing tells the engine so: it has to look again in
        // every frame, which is why the case below expects a due time of 0.
        auto never = Wait::Until([] { return false; });
        co_await never;
    }
    // Ends its frame with work done after the frame was drawn.
    Task AfterDrawing() {
        // The step's frame resumes the task here, after drawing, and it goes straight into a wait
        // of 100 s. Going by that wait alone the next frame would be far off; the case expects 0,
        // as what a task does at this point isn't in the picture just drawn.
        co_await Wait::EndOfFrame();
        co_await Wait::Seconds(100);
    }
};

// Asks, in each frame it runs, for a frame at `wantedIn` from now, on a beat of `beat`.
class Requester : public Component {
  public:
    double wantedIn = 0;
    // At 0 the frame is asked for at the exact moment; above 0 the moment is moved up to the next
    // whole multiple of this many seconds of game time.
    double beat = 0;

  protected:
    // A request is made again in each frame the component runs, so deactivating the object is
    // enough to end the series.
    void Update() override { Time::RequestFrameAt(Time::GameTime() + wantedIn, beat); }
};

struct DueCase {
    const char* name;
    // Sets something up on `object`; the frame that follows has the due time asked.
    std::function<void(GameObject& object)> setUp;
    // Seconds counted from the end of the step that follows setUp, not from setUp itself;
    // App::kForever stands for no frame due.
    double due;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const DueCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes its parameter through WithParamInterface on top of the fixture, so that the TEST_P and the
// plain TEST_F cases can share one class. The TEST_F cases have no parameter and must not call
// GetParam.
class DueTest : public EngineFixture, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueTest, TheNextFrameIsDueWhenWhatWaitsNeedsIt) {
    // On a beat of 1/4 s, so the times below land on exact binary fractions.
    app->StepFrames(3, 0.25f);
    GameObject* object = CreateGameObject("object");
    GetParam().setUp(*object);
    // One frame must run between setUp and the reading: a Requester asks from its Update, and a
    // task waiting for the end of a frame needs a frame to end.
    app->Step(0.25f);
    const double due = app->SecondsUntilDue();
    // kForever is a lower bound and not an exact time, so the case with nothing due is compared
    // with GE instead of a tolerance.
    if (GetParam().due >= App::kForever) {
        EXPECT_GE(due, App::kForever);
    } else {
        EXPECT_NEAR(due, GetParam().due, 1e-6);
    }
}

// Waits and delays start before the 0.25 s step and so have used up that much of their time: 2 -
// 0.25 = 1.75 for the wait, 1.5 - 0.25 = 1.25 for the delayed tween. The Requester asks during the
// step's own frame, so its 0.5 stays whole. Names must be unique and made of letters and digits,
// as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Reasons, DueTest,
    ::testing::Values(DueCase{"Nothing", [](GameObject&) {}, App::kForever},
                      DueCase{"AWaitOfSeconds",
                              [](GameObject& o) {
                                  auto* w = o.AddComponent<Waiter>();
                                  StartTask(*w, w->For(2));
                              },
                              1.75},
                      DueCase{"AWaitForTheNextFrame",
                              [](GameObject& o) {
                                  auto* w = o.AddComponent<Waiter>();
                                  StartTask(*w, w->EveryFrame());
                              },
                              0},
                      DueCase{"AConditionCheckedEachFrame",
                              [](GameObject& o) {
                                  auto* w = o.AddComponent<Waiter>();
                                  StartTask(*w, w->Until());
                              },
                              0},
                      DueCase{"WorkAfterTheFrameWasDrawn",
                              [](GameObject& o) {
                                  auto* w = o.AddComponent<Waiter>();
                                  StartTask(*w, w->AfterDrawing());
                              },
                              0},
                      DueCase{"ATweenPlaying",
                              [](GameObject& o) {
                                  Tweens::Float(
                                      o, [] { return 0.0f; }, [](float) {}, 1, 10);
                              },
                              0},
                      DueCase{"ATweenWaitingOutItsDelay",
                              [](GameObject& o) {
                                  // While the delay runs the value doesn't change, so no frame is
                                  // needed until it ends.
                                  Tweens::Float(
                                      o, [] { return 0.0f; }, [](float) {}, 1, 10)
                                      .SetDelay(1.5f);
                              },
                              1.25},
                      DueCase{"ParticlesAlive",
                              [](GameObject& o) {
                                  auto* p = o.AddComponent<ParticleSystem>();
                                  // With both limits at 5 s, no particle emitted during the 0.25 s
                                  // step can have died by its end.
                                  p->startLifetimeMin = p->startLifetimeMax = 5;
                                  p->Play();
                              },
                              0},
                      DueCase{"AFrameAskedForLater",
                              [](GameObject& o) { o.AddComponent<Requester>()->wantedIn = 0.5; },
                              0.5}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return info.param.name; });

// The moment asked for is rounded up to the beat. At game time 0.1 the request is for 0.4, which
// becomes 0.5, so the frame is due in 0.4 s; at 0.3 it is for 0.6, which becomes 1.0, so it is due
// in 0.7 s.
TEST_F(DueTest, AFrameAskedForOnABeatComesOnTheNextBeat) {
    auto* requester = CreateGameObject("beat")->AddComponent<Requester>();
    requester->wantedIn = 0.3;
    requester->beat = 0.5;
    for (int i = 0; i < 4; ++i) {
        app->Step(0.1f);
        const double now = Time::GameTime();
        const double due = app->SecondsUntilDue();
        // Rounding goes up, so the frame can't come before the 0.3 s asked for, and it adds less
        // than one beat: 0.3 + 0.5 = 0.8 is the open upper end.
        EXPECT_GE(due, 0.3 - 1e-6);
        EXPECT_LT(due, 0.8);
        // The beat is fixed to game time and not to the moment of asking, so it is now + due that
        // must be a whole number of half seconds.
        const double beats = (now + due) / 0.5;
        EXPECT_NEAR(beats, std::round(beats), 1e-6) << "lands on a half second";
    }
}

TEST_F(DueTest, SteppingToWhatIsDueLandsOnIt) {
    GameObject* object = CreateGameObject("object");
    // A value the test doesn't expect from the tween, so a later reading of 0 or more shows that
    // the setter has run.
    float seen = -1;
    Tweens::Float(
        *object, [] { return 0.0f; }, [&](float v) { seen = v; }, 1, 10)
        .SetDelay(1.5f);
    app->Step(0.25f);
    EXPECT_NEAR(app->SecondsUntilDue(), 1.25, 1e-6);
    // The step's length is returned: exactly the rest of the delay, so the landing frame is the
    // one in which the tween starts to play.
    EXPECT_NEAR(app->StepToNextDue(10), 1.25, 1e-6);
    EXPECT_EQ(app->SecondsUntilDue(), 0) << "playing now";
    EXPECT_GE(seen, 0.0f);
}

// The loop wakes once for a wait that ends shortly before a frame asked for on a beat (the
// beams' texture): that frame serves both.
TEST_F(DueTest, AWaitEndingJustBeforeABeatFrameWakesWithIt) {
    auto* requester = CreateGameObject("beat")->AddComponent<Requester>();
    requester->wantedIn = 0.001;
    requester->beat = 1.0 / 30;
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    app->Step(0.05f);
    const double now = Time::GameTime();
    // Works out the beat frame the way the request should: up to the next multiple of 1/30 s. With
    // now = 0.05, 0.051 * 30 = 1.53 goes up to 2, and 2/30 - 0.05 is about 0.0167 s. The 1e-9
    // keeps a product that is whole but for rounding from jumping one beat further.
    const double beatIn = std::ceil((now + 0.001) * 30 - 1e-9) / 30 - now;
    StartTask(*waiter, waiter->For(beatIn - 0.01));
    // Due and wake times are separate answers: the first is when something needs a frame, the
    // second is when the loop should get up, which may be a little later to serve two reasons at
    // once.
    EXPECT_NEAR(app->SecondsUntilDue(), beatIn - 0.01, 1e-6) << "the wait itself keeps its end";
    EXPECT_NEAR(app->SecondsUntilWake(), beatIn, 1e-6) << "woken once, on the beat";
}

TEST_F(DueTest, AWaitLongBeforeTheNextBeatFrameIsNotHeldBack) {
    auto* requester = CreateGameObject("beat")->AddComponent<Requester>();
    requester->wantedIn = 0.5;
    requester->beat = 1.0 / 30;
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    app->Step(0.05f);
    StartTask(*waiter, waiter->For(0.1));
    // The beat frame is at least 0.5 s away and the wait ends after 0.1 s, a gap of 0.4 s or more,
    // so the wait sets the wake-up by itself.
    EXPECT_NEAR(app->SecondsUntilWake(), 0.1, 1e-6);
}

TEST_F(DueTest, AFrameAskedForOffBeatGathersNoWait) {
    auto* requester = CreateGameObject("later")->AddComponent<Requester>();
    // The beat stays 0. The gap to the wait is 0.03 - 0.02 = 10 ms, the same as in the gathering
    // test above, so only the missing beat explains the different result.
    requester->wantedIn = 0.03;
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    app->Step(0.05f);
    StartTask(*waiter, waiter->For(0.02));
    EXPECT_NEAR(app->SecondsUntilWake(), 0.02, 1e-6);
}

TEST_F(DueTest, ASlowBeatHoldsAWaitBackNoMoreThanTheLongestGathered) {
    auto* requester = CreateGameObject("beat")->AddComponent<Requester>();
    requester->wantedIn = 0.3;
    requester->beat = 0.5;
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    app->Step(0.05f);
    const double now = Time::GameTime();
    const double beatIn = std::ceil((now + 0.3) * 2 - 1e-9) / 2 - now;
    // Ends twice the longest gathered time before the beat frame, out of its reach, although the
    // beat itself is half a second long.
    StartTask(*waiter, waiter->For(beatIn - 2 * App::kLongestGathered));
    EXPECT_NEAR(app->SecondsUntilWake(), beatIn - 2 * App::kLongestGathered, 1e-6);
    // Taken alone this wait is near enough to the beat frame to be gathered. The first wait is
    // still pending, and gathering one must not make the loop sleep past the other.
    StartTask(*waiter, waiter->For(beatIn - 0.5 * App::kLongestGathered));
    EXPECT_NEAR(app->SecondsUntilWake(), beatIn - 2 * App::kLongestGathered, 1e-6)
        << "the earlier wait still comes first";
}

// Each kind of input the platform layer hands the engine.
struct InputCase {
    const char* name;
    // Takes no App, because Input's injecting functions are static and the event goes to the input
    // queue directly.
    std::function<void()> inject;
};
void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}
// Has a name of its own because ScriptedEvents uses its action as the default input. It must stand
// before kEveryInput, which copies it, as both are set up in the order they are written.
const InputCase kPress{"APress", [] { Input::Inject({0, {10, 10}, PointerPhase::Down}); }};
const InputCase kEveryInput[] = {
    kPress,
    {"AFingerMoving",
     [] {
         // A pointer that was not pressed before: a plain move has to wake the loop too.
         Input::Inject({1, {20, 10}, PointerPhase::Move});
     }},
    {"AWheelNotch",
     [] {
         Input::InjectScroll({{10, 10}, {0, -1}});
     }},
    {"TheBackKey", [] { Input::InjectKey(Key::Back); }},
};

// Input waiting for the next frame's input step makes that frame due now, whatever else waits.
class QueuedInputTest : public EngineFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(QueuedInputTest, MakesAFrameDueAtOnce) {
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    // A long wait gives the due time a known value other than 0 before the input comes: 30 - 0.25
    // = 29.75 s.
    StartTask(*waiter, waiter->For(30));
    app->Step(0.25f);
    ASSERT_GT(app->SecondsUntilDue(), 29.0);
    GetParam().inject();
    // Read with no step since the injection, so the queue itself must be looked at when the due
    // time is asked for.
    EXPECT_EQ(app->SecondsUntilDue(), 0);
    EXPECT_EQ(app->SecondsUntilWake(), 0);
    app->Step(0.25f);
    // Back to the task's time, now about 29.5 s. Input left in the queue would keep the answer at
    // 0, and the loop would step frames without pause.
    EXPECT_GT(app->SecondsUntilDue(), 29.0) << "taken by that frame";
}

INSTANTIATE_TEST_SUITE_P(Kinds, QueuedInputTest, ::testing::ValuesIn(kEveryInput),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return info.param.name;
                         });

// An event source that sleeps as asked (a little at a time), counts what it was asked and can
// bring input with a given pump.
class ScriptedEvents : public IPlatformEvents {
  public:
    // Gets one entry per pump, so its size is also the number of the current pump, counted from 1.
    std::vector<double> waits;
    // Pump numbers start at 1, so -1 matches none and no input comes unless a test sets it.
    int pressAt = -1;
    int quitAt = 1000;
    std::function<void()> input = kPress.inject;
    // Notes the request first, then brings the input without sleeping if this is the chosen pump,
    // else sleeps. It returns false, meaning quit, from pump quitAt on.
    bool Pump(double waitSeconds) override {
        waits.push_back(waitSeconds);
        const int pump = static_cast<int>(waits.size());
        if (pump == pressAt) {
            input();
            return true;
        }
        if (waitSeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(waitSeconds, 0.05)));
        return pump < quitAt;
    }
    Int2 ScreenSize() const override { return {100, 100}; }
};

class Pressable : public Component {
  public:
    int presses = 0;
    bool OnPointerDown(const PointerEventData&) override {
        ++presses;
        return true;
    }
};

TEST(FrameLoop, WaitsForWhatIsDueOrForInputAndStepsOnlyThen) {
    AppBackends backends;
    auto events = std::make_unique<ScriptedEvents>();
    // Taken before the move below hands the object to the App, which owns it from then on; the
    // pointer is good as long as the App lives.
    ScriptedEvents* scripted = events.get();
    backends.events = std::move(events);
    App app(std::move(backends));
    // Leaves 1 ms between frames, so the pacing of the frame rate hardly shows beside the waits
    // under test.
    app.SetTargetFrameRate(1000);
    GameObject* object = CreateGameObject("object");
    // Larger than anything the camera shows, so the press at pixel (10, 10) hits the object
    // without the test having to place it.
    object->AddComponent<BoxCollider2D>()->size = {1000, 1000};
    GameObject* cameraObject = CreateGameObject("camera");
    cameraObject->AddComponent<Camera>();
    auto* pressable = object->AddComponent<Pressable>();
    auto* waiter = object->AddComponent<Waiter>();

    ASSERT_TRUE(app.Tick());  // the first frame comes at once
    EXPECT_EQ(app.Loop().frames, 1);
    StartTask(*waiter, waiter->For(30));
    // Pump 1 belonged to the first frame and pumps 2 and 3 to the two waiting turns, so the fourth
    // brings the press.
    scripted->pressAt = 4;
    ASSERT_TRUE(app.Tick());
    ASSERT_TRUE(app.Tick());
    // Two turns, each asked to wait for the task's 30 s and woken early: no frame.
    ASSERT_EQ(scripted->waits.size(), 3u);
    EXPECT_GT(scripted->waits[1], 29.0);
    EXPECT_LE(scripted->waits[1], 30.0);
    EXPECT_EQ(app.Loop().frames, 1);
    // Wake-ups count every turn of the loop, with or without a frame: three turns so far, one
    // frame.
    EXPECT_EQ(app.Loop().wakeUps, 3);
    // The next turn brings a press: a frame comes at once and takes it.
    ASSERT_TRUE(app.Tick());
    // Allows a few more turns, in case the frame rate's period puts the frame off past the turn
    // that brought the press. The limit of five makes a loop that steps no frame fail instead of
    // hang.
    for (int i = 0; i < 5 && app.Loop().frames < 2; ++i) ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.Loop().frames, 2);
    EXPECT_EQ(pressable->presses, 1);
    ASSERT_TRUE(app.Tick());
    EXPECT_GT(scripted->waits.back(), 29.0) << "then back to waiting for the task";
}

// Whatever the input, the turn of the loop that brings it steps the frame that takes it: on a
// screen at rest no later input or tap is needed for it to act.
class FrameLoopInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(FrameLoopInput, IsTakenInTheTurnItArrives) {
    AppBackends backends;
    auto events = std::make_unique<ScriptedEvents>();
    ScriptedEvents* scripted = events.get();
    backends.events = std::move(events);
    App app(std::move(backends));
    app.SetTargetFrameRate(1000);
    ASSERT_TRUE(app.Tick());  // the first frame; then nothing is due
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // past the frame rate's period
    scripted->input = GetParam().inject;
    scripted->pressAt = 2;
    ASSERT_TRUE(app.Tick());
    ASSERT_EQ(scripted->waits.size(), 2u);
    // The length is noted before the input is injected, so it shows what the loop asked for while
    // nothing was due.
    EXPECT_GE(scripted->waits[1], App::kForever) << "it waited for input alone";
    EXPECT_EQ(app.Loop().frames, 2) << "the turn that brought it stepped a frame";
    EXPECT_GE(app.SecondsUntilDue(), App::kForever) << "and that frame took it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameLoopInput, ::testing::ValuesIn(kEveryInput),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return info.param.name;
                         });

TEST(FrameLoop, TheFrameObserverHearsOfEachFrameSteppedAndOfNoOtherWakeUp) {
    AppBackends backends;
    auto events = std::make_unique<ScriptedEvents>();
    backends.events = std::move(events);
    App app(std::move(backends));
    app.SetTargetFrameRate(1000);
    auto* waiter = CreateGameObject("object")->AddComponent<Waiter>();
    std::vector<std::chrono::steady_clock::time_point> woke;
    std::vector<double> took;
    app.SetFrameObserver([&](std::chrono::steady_clock::time_point at, double seconds) {
        woke.push_back(at);
        took.push_back(seconds);
    });
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(app.Tick());  // the first frame
    const auto after = std::chrono::steady_clock::now();
    ASSERT_EQ(woke.size(), 1u);
    EXPECT_GE(woke[0], before);
    EXPECT_LE(woke[0], after);
    EXPECT_GE(took[0], 0.0);
    // The frame is stepped inside Tick, so its time can't exceed the time measured around the
    // call.
    EXPECT_LE(took[0], std::chrono::duration<double>(after - before).count());
    // Turns that wait for a task far off and step no frame are not frames.
    StartTask(*waiter, waiter->For(30));
    ASSERT_TRUE(app.Tick());
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.Loop().frames, 1);
    EXPECT_EQ(woke.size(), 1u);
    // woke and took are declared after the App and so destroyed before it. Taking the observer
    // away first leaves the App no callback that refers to them.
    app.SetFrameObserver(nullptr);
}

// Pictures queued for frames to come are made between frames, a slice at a time: no frame is
// stepped for them, the loop comes back for the next slice soon, and a slice never runs into the
// moment the next frame is due.
struct PrewarmLoop {
    PrewarmLoop() {
        AppBackends backends;
        auto events = std::make_unique<ScriptedEvents>();
        // Both raw pointers are taken before ownership moves to the App, and stay valid while
        // `app` holds it.
        scripted = events.get();
        backends.events = std::move(events);
        auto renderer = std::make_unique<Platform::RecordingRenderer>();
        recorder = renderer.get();
        backends.renderer = std::move(renderer);
        app = std::make_unique<App>(std::move(backends));
    }
    // Called after a first Tick in both tests: by then the loop prepares pictures within a budget,
    // so Prewarm queues them instead of having them made on the spot.
    void Queue() {
        Prewarm(Prefab{"Popup",
                       [](GameObject* parent) {
                           GameObject* root = CreateGameObject("PopupRoot", parent);
                           root->AddComponent<SpriteRenderer>()->sprite = Sprite("picture");
                           return root;
                       }},
                nullptr);
    }
    ScriptedEvents* scripted = nullptr;
    Platform::RecordingRenderer* recorder = nullptr;
    std::unique_ptr<App> app;
};

TEST(FrameLoop, PicturesQueuedAheadAreMadeBetweenFramesASliceAtATime) {
    PrewarmLoop loop;
    App& app = *loop.app;
    ASSERT_TRUE(app.Tick());  // the first frame
    loop.Queue();
    ASSERT_EQ(loop.recorder->PrewarmsQueued(), 1u) << "the real-time loop queues it";
    // The first two slices will make nothing, and the third finishes the picture.
    loop.recorder->SetSlowPrewarms(2);
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(app.Tick());
    EXPECT_EQ(loop.recorder->PrewarmCount(), 1) << "made in the third slice";
    EXPECT_EQ(loop.recorder->PrewarmSlices(), std::vector<double>(3, App::PrepareBudget))
        << "nothing due: each slice takes the whole budget";
    ASSERT_EQ(loop.scripted->waits.size(), 4u);
    // A turn makes its slice before it pumps. Turns 1 and 2 end with work left and so wait
    // PrewarmPoll at most; in turn 3 the slice finishes the picture first, and the wait of that
    // same turn already has no end.
    for (int turn = 1; turn <= 2; ++turn)
        EXPECT_LE(loop.scripted->waits[turn], App::PrewarmPoll) << "back soon for more";
    EXPECT_GE(loop.scripted->waits[3], App::kForever) << "all made: nothing to come back for";
    EXPECT_EQ(app.Loop().frames, 1) << "no frame was stepped for it";
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(loop.recorder->PrewarmSlices().size(), 3u) << "nothing left: not asked again";
}

TEST(FrameLoop, ASliceOfPicturesMadeAheadEndsBeforeTheNextFrameIsDue) {
    PrewarmLoop loop;
    App& app = *loop.app;
    // With wantedIn and beat at 0 it asks in each frame for another at once, like an animation
    // that doesn't stop, so the frame rate alone spaces the frames.
    auto* requester = CreateGameObject("animation")->AddComponent<Requester>();
    ASSERT_TRUE(app.Tick());
    loop.Queue();
    // Far more slices than the test runs, so the work is still unfinished in both phases and an
    // empty list of slices can't mean there was nothing to make.
    loop.recorder->SetSlowPrewarms(1000);
    // A frame due every millisecond: no time between frames, no slice.
    app.SetTargetFrameRate(1000);
    // Counts frames instead of turns, as a turn may step none; `first` is read once, before the
    // loop.
    for (long first = app.Loop().frames; app.Loop().frames < first + 20;) ASSERT_TRUE(app.Tick());
    EXPECT_TRUE(loop.recorder->PrewarmSlices().empty());
    // Every 4 ms: slices fill the time before the next frame, less the margin.
    app.SetTargetFrameRate(250);
    for (long first = app.Loop().frames; app.Loop().frames < first + 20;) ASSERT_TRUE(app.Tick());
    ASSERT_FALSE(loop.recorder->PrewarmSlices().empty());
    for (double slice : loop.recorder->PrewarmSlices()) {
        EXPECT_GT(slice, 0.0);
        // 250 frames a second leave 1/250 = 0.004 s between two of them, and the margin is taken
        // off to leave room before the next. The 1e-9 is for rounding alone.
        EXPECT_LE(slice, 0.004 - App::PrewarmMargin + 1e-9);
    }
    // The animation stops and the rest is made; then the loop waits for input alone.
    requester->gameObject().SetActive(false);
    // From here the next slice finishes the picture. It may take some turns to get one, as a frame
    // asked for earlier can still come first.
    loop.recorder->SetSlowPrewarms(0);
    for (int turn = 0; turn < 10 && loop.recorder->PrewarmCount() == 0; ++turn)
        ASSERT_TRUE(app.Tick());
    EXPECT_EQ(loop.recorder->PrewarmCount(), 1);
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(app.Tick());
    EXPECT_GE(loop.scripted->waits.back(), App::kForever);
}

TEST(FrameLoop, WithNothingDueTheWaitHasNoEnd) {
    AppBackends backends;
    auto events = std::make_unique<ScriptedEvents>();
    ScriptedEvents* scripted = events.get();
    backends.events = std::move(events);
    App app(std::move(backends));
    ASSERT_TRUE(app.Tick());
    // The first frame used pump 1, so the very next pump reports the quit.
    scripted->quitAt = 2;
    EXPECT_FALSE(app.Tick()) << "the window closed";
    ASSERT_EQ(scripted->waits.size(), 2u);
    EXPECT_GE(scripted->waits[1], App::kForever);
    EXPECT_EQ(app.Loop().frames, 1);
    EXPECT_TRUE(app.QuitRequested());
}

TEST(FrameLoop, FramesWokenOnABeatLandOnItInGameTime) {
    AppBackends backends;
    backends.events = std::make_unique<ScriptedEvents>();
    App app(std::move(backends));
    auto* requester = CreateGameObject("beat")->AddComponent<Requester>();
    requester->wantedIn = 0.001;
    requester->beat = 1.0 / 30;
    std::vector<double> times;
    while (times.size() < 6) {
        // The count before and after a turn tells whether it stepped a frame; waiting turns add no
        // time to the list.
        const long before = app.Loop().frames;
        ASSERT_TRUE(app.Tick());
        if (app.Loop().frames > before) times.push_back(Time::GameTime());
    }
    // After the first frame every one lands on a multiple of 1/30 s, one beat apart, however
    // late the thread woke.
    for (std::size_t i = 2; i < times.size(); ++i) {
        // Starts at index 2 since each time is also compared with the one before: the first frame
        // comes at once, off the beat, so index 1 is the earliest that can be on it.
        const double beats = times[i] * 30;
        EXPECT_NEAR(beats, std::round(beats), 1e-6) << times[i];
        EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 30, 1e-6);
    }
}

TEST(FrameLoop, AWaitEndingJustBeforeABeatTakesNoFrameOfItsOwn) {
    AppBackends backends;
    backends.events = std::make_unique<ScriptedEvents>();
    App app(std::move(backends));
    auto* requester = CreateGameObject("beat")->AddComponent<Requester>();
    requester->wantedIn = 0.001;
    requester->beat = 1.0 / 30;
    auto* waiter = CreateGameObject("waiter")->AddComponent<Waiter>();
    TaskHandle wait;
    std::vector<double> times;
    double endedAt = -1;
    while (times.size() < 8) {
        const long before = app.Loop().frames;
        ASSERT_TRUE(app.Tick());
        if (app.Loop().frames == before) continue;
        times.push_back(Time::GameTime());
        // times[2] is on a beat, so the wait of 2/30 - 0.008, about 0.0587 s, ends between the
        // beats at 0.0333 and 0.0667 s. It should be seen to end in the frame at 0.0667, times[4].
        if (times.size() == 3) {
            // Ends 8 ms before the second beat from here.
            wait = StartTask(*waiter, waiter->For(2.0 / 30 - 0.008));
        } else if (times.size() > 3 && endedAt < 0 && !wait.IsRunning()) {
            // Noted once, in the first frame after which the task no longer runs; -1 marks that it
            // hasn't ended yet.
            endedAt = times.back();
        }
    }
    EXPECT_NEAR(endedAt - times[2], 2.0 / 30, 1e-6) << "it ended on the beat after its moment";
    for (std::size_t i = 2; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] * 30, std::round(times[i] * 30), 1e-6) << times[i];
        EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 30, 1e-6) << "no frame between two beats";
    }
}

TEST(FrameLoop, RunForEndsAfterItsTime) {
    AppBackends backends;
    backends.events = std::make_unique<ScriptedEvents>();
    App app(std::move(backends));
    const auto start = std::chrono::steady_clock::now();
    // The limit is in real seconds. ScriptedEvents would report a quit at pump 1000 only, so Run
    // has to stop by its own clock.
    app.Run(0.2);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.2);
    EXPECT_FALSE(app.QuitRequested()) << "it ran out of time, nobody quit";
    EXPECT_EQ(app.Loop().frames, 1) << "nothing asked for more";
}

}  // namespace
}  // namespace Engine::Tests
