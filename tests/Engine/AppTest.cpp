/*
 * Drives a whole App through simulated and real time and checks what a frame does: the order of
 * its phases, the clock, stepping helpers, quitting, settings and missing backends. The AppTest
 * cases use the fixture's App, which already has a loaded scene and moves only when stepped, while
 * the AppScenes and AppRun cases build their own or run with none. Since just one App may exist at
 * a time, each test has to destroy its App before the next begins. The AppRun cases use the real
 * clock, so their time limits are loose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "Engine/Analytics.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/Camera.h"
#include "Engine/Haptics.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"
#include "EngineFixture.h"
#include "Support/ExpectLoggedError.h"
#include "Support/LogCapture.h"

namespace Engine::Tests {
namespace {

using AppTest = EngineFixture;

// Writes each phase of the frame into the journal.
class PhaseWriter : public Component {
  public:
    Journal* journal = nullptr;
    Task Tasks() {
        for (;;) {
            journal->Add("task");
            co_await Wait::NextFrame();
        }
    }
    // Writes its entry only after the end-of-frame wait resumes, which places it behind "render"
    // in the journal.
    Task EndOfFrames() {
        for (;;) {
            co_await Wait::EndOfFrame();
            journal->Add("endOfFrame");
            co_await Wait::NextFrame();
        }
    }
    bool OnPointerDown(const PointerEventData&) override {
        journal->Add("press");
        return true;
    }

  protected:
    void FixedUpdate() override { journal->Add("fixed"); }
    void Update() override { journal->Add("update"); }
    void LateUpdate() override { journal->Add("late"); }
};

// The journal is attached to the renderer and cleared only after the set-up, so entries from the
// first step and from starting the tasks do not count. The press is injected before the step and
// lands mid-screen, on the 1000 by 1000 collider that the camera sees.
TEST_F(AppTest, AFrameRunsItsPhasesInOrder) {
    GameObject* object = CreateGameObject("phases");
    object->AddComponent<BoxCollider2D>()->size = {1000, 1000};
    GameObject* cameraObject = CreateGameObject("camera");
    cameraObject->AddComponent<Camera>();
    auto* writer = object->AddComponent<PhaseWriter>();
    writer->journal = &journal;
    app->Step(0.001f);  // Start, no fixed step yet
    StartTask(*writer, writer->Tasks());
    StartTask(*writer, writer->EndOfFrames());
    Tweens::Float(
        *object, [] { return 0.0f; }, [&](float) { journal.Add("tween"); }, 1, 10);
    renderer->journal = &journal;
    journal.Clear();
    Input::Inject({0, {270, 480}, PointerPhase::Down});
    app->Step(0.025f);
    // One or two fixed steps, depending on what the fixture's frames left banked.
    auto& e = journal.entries;
    // Merges equal neighbours, so "fixed", "fixed" becomes one entry. Phases that came back later
    // in the frame would still show up as a second entry.
    e.erase(std::unique(e.begin(), e.end()), e.end());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"press", "fixed", "update", "task",
                                                         "tween", "late", "render", "endOfFrame"}));
}

// The steps of 0.25 and 0.5 are exact in binary, so the sums can be compared closely: 0.25 + 4 *
// 0.5 = 2.25.
TEST_F(AppTest, TimeFollowsTheSteppedFrames) {
    const double start = Time::GameTime();
    const long frame = Time::FrameCount();
    app->Step(0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::GameTime() - start, 0.25);
    EXPECT_EQ(Time::FrameCount(), frame + 1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    app->StepFrames(4, 0.5f);
    EXPECT_DOUBLE_EQ(Time::GameTime() - start, 2.25);
    app->Step(-1);  // nonsense is no time at all
    EXPECT_DOUBLE_EQ(Time::GameTime() - start, 2.25);
}

// Dividing 1.4 by 0.7f gives slightly more than 2, so plain rounding up would run a third frame.
// The count must still round up for a real remainder: 0.25 / 0.1 is 2.5 and takes 3 frames.
TEST_F(AppTest, StepSecondsTakesWholeFramesWithoutAnExtraOneForRounding) {
    struct Case {
        double seconds;
        float frame;
        long frames;
    };
    // 0.7f is a little under 0.7: two of them fall short of 1.4 by a rounding error only.
    for (const Case& c : {Case{1.4, 0.7f, 2}, Case{0.5, 1.0f / 60.0f, 30},
                          Case{0.25, 0.1f, 3} /* the last frame ends past the time */,
                          Case{1.0, 0.0f, 0} /* no frame length: nothing, not a loop forever */,
                          Case{-1.0, 0.1f, 0}}) {
        SCOPED_TRACE(c.seconds);
        const long before = Time::FrameCount();
        app->StepSeconds(c.seconds, c.frame);
        EXPECT_EQ(Time::FrameCount() - before, c.frames);
    }
}

// Each frame lasts 0.05 s, so a reading of 0.02 can only be the fixed step and not the frame's own
// length. The field starts at 0, which would also expose a FixedUpdate that did not run.
TEST_F(AppTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    class Reader : public Component {
      public:
        float seen = 0;

      protected:
        void FixedUpdate() override { seen = Time::DeltaTime(); }
    };
    auto* reader = CreateGameObject("reader")->AddComponent<Reader>();
    app->StepFrames(3, 0.05f);
    EXPECT_FLOAT_EQ(reader->seen, 0.02f);
}

// The first call stops on its condition after 5 frames, well inside its second. The next runs out
// of time after 0.5 / 0.1 = 5 more frames, hence frame + 10. The last has no time at all, yet
// succeeds because its condition already holds.
TEST_F(AppTest, StepUntilStopsWhenDoneOrOutOfTime) {
    const long frame = Time::FrameCount();
    EXPECT_TRUE(app->StepUntil([&] { return Time::FrameCount() >= frame + 5; }, 1.0f));
    EXPECT_EQ(Time::FrameCount(), frame + 5);
    EXPECT_FALSE(app->StepUntil([] { return false; }, 0.5f, 0.1f));
    EXPECT_EQ(Time::FrameCount(), frame + 10);
    EXPECT_TRUE(app->StepUntil([] { return true; }, 0));
}

// The constructor throws, so no destructor runs for the second App, and the failed attempt must
// leave Current() pointing at the first.
TEST_F(AppTest, OnlyOneAppAtATime) {
    EXPECT_EQ(App::Current(), app.get());
    EXPECT_THROW(App second, std::logic_error);
    EXPECT_EQ(App::Current(), app.get());
}

// The inactive object is told as well. Destroying the App afterwards must not send the hook again,
// and the journal can still be read then because the fixture owns it, not the App.
TEST_F(AppTest, NotifyQuitRunsOnApplicationQuitOnceEverywhere) {
    MakeProbe("a");
    Probe* hidden = MakeProbe("hidden");
    hidden->gameObject().SetActive(false);
    app->NotifyQuit();
    EXPECT_EQ(journal.Count("a:OnApplicationQuit"), 1);
    EXPECT_EQ(journal.Count("hidden:OnApplicationQuit"), 1);
    app.reset();
    EXPECT_EQ(journal.Count("a:OnApplicationQuit"), 1);
}

TEST_F(AppTest, SettingsAndScreen) {
    EXPECT_EQ(app->TargetFrameRate(), 60);
    app->SetTargetFrameRate(30);
    EXPECT_EQ(app->TargetFrameRate(), 30);
    EXPECT_EQ(app->ScreenSize(), (Int2{540, 960}));
    app->SetScreenSize({1080, 1920});
    EXPECT_EQ(app->ScreenSize(), (Int2{1080, 1920}));
    // One side of zero is enough to reject the whole size; the 5 is not taken over either.
    app->SetScreenSize({0, 5});  // ignored
    EXPECT_EQ(app->ScreenSize(), (Int2{1080, 1920}));
    EXPECT_EQ(app->Renderer(), renderer);
    EXPECT_EQ(app->Audio(), nullptr);
    EXPECT_EQ(app->Haptics(), nullptr);
}

// The fixture supplies a renderer and a screen size but no other backend. Prefs still stores
// values, and the static call and the App's own accessor reach the same store. The log capture
// starts after the haptics calls, so the single line it holds comes from the analytics event.
TEST_F(AppTest, NullBackendsFallBackQuietly) {
    Prefs::SetInt("k", 3);
    EXPECT_EQ(app->Prefs().GetInt("k"), 3);
    Haptics::Init();
    Haptics::Pop();
    Haptics::Vibrate(90);
    TestSupport::LogCapture logged;
    Analytics::Event("game_start", Json{{"level", 4}});
    ASSERT_EQ(logged.Lines().size(), 1u);
    EXPECT_EQ(logged.Events(), std::vector<std::string>{R"({"event":"game_start","level":4})"});
}

// With no scene loaded, creating an object brings an active scene into being to hold it. Loading a
// scene then destroys that scene and its object, which the emptied Ref shows, and leaves one scene
// instead of two.
TEST(AppScenes, ObjectsMadeBeforeAnySceneLoadsGoToAnEmptyActiveScene) {
    App app;
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    GameObject* early = CreateGameObject("early");
    ASSERT_NE(early->GetScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), early->GetScene());
    Ref<GameObject> ref(early);
    SceneManager::Register("AppScenesEmpty", [](Scene&) {});
    auto op = SceneManager::LoadSceneAsync("AppScenesEmpty");
    app.Step(1.0f / 60.0f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(ref);  // a single load replaces it like any other scene
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
}

TEST(AppScenes, EngineCallsWithoutAnAppAreHarmless) {
    ASSERT_EQ(App::Current(), nullptr);
    // Has to exist before the call below that logs the error it expects.
    TestSupport::ExpectLoggedError expected("no App is running");
    EXPECT_EQ(CreateGameObject("nowhere"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    EXPECT_TRUE(SceneManager::LoadedScenes().empty());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Time::FrameCount(), 0);
    Input::Inject({0, {1, 1}, PointerPhase::Down});
}

// Event source that waits as asked and asks to quit after a few pumps.
class CountingEvents : public IPlatformEvents {
  public:
    int pumps = 0;
    int quitAfter = 3;
    bool Pump(double waitSeconds) override {
        if (waitSeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(waitSeconds, 0.5)));
        // Pumps 1 to 3 return true and the fourth returns false, which tells the loop that the
        // window closed.
        return ++pumps <= quitAfter;
    }
    Int2 ScreenSize() const override { return {300, 600}; }
};

// Asks for a frame in every frame, as an animation driven by Update does.
class Animator : public Component {
  protected:
    void Update() override { Time::RequestFrame(); }
};

// The Animator keeps frames coming; without its request the loop would have no reason to step
// again. The fourth pump reports the close and gets no frame, hence 4 pumps but 3 frames.
TEST(AppRun, RunsInRealTimeAtTheTargetRateUntilTheWindowCloses) {
    AppBackends backends;
    auto events = std::make_unique<CountingEvents>();
    // The App takes ownership of the event source, so this pointer is valid only while the App
    // lives.
    CountingEvents* raw = events.get();
    backends.events = std::move(events);
    App app(std::move(backends));
    EXPECT_EQ(app.ScreenSize(), (Int2{300, 600}));
    CreateGameObject("animator")->AddComponent<Animator>();
    app.SetTargetFrameRate(100);
    const auto start = std::chrono::steady_clock::now();
    app.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(raw->pumps, 4);
    EXPECT_EQ(Time::FrameCount(), 3);
    // Three frames 10 ms apart span just 20 ms, so this bound also needs the wait handed to the
    // closing pump.
    EXPECT_GE(seconds, 0.025);  // it waited between frames
    EXPECT_LE(Time::DeltaTime(), 0.1f);
}

// The count already includes the running frame when Update reads it, so Quit is called in the
// second frame. That frame is the last one, and the count stays at 2.
TEST(AppRun, QuitFromAComponentEndsRun) {
    class Quitter : public Component {
      protected:
        void Update() override {
            Time::RequestFrame();
            if (Time::FrameCount() >= 2) App::Current()->Quit();
        }
    };
    App app;
    app.SetTargetFrameRate(1000);
    CreateGameObject("quitter")->AddComponent<Quitter>();
    app.Run();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
}  // namespace Engine::Tests
