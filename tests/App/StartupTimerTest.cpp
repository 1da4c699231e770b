// The start-up timer stands between the App and the frame renderer: it notes the first frame
// and the first frame with a playable board, and prints them when asked.

#include "App/StartupTimer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Engine/App.h"
#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/FramePresenter.h"
#include "Engine/Platform/Platform.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Support/GameTestWorld.h"

namespace Tolvar::Tests {
namespace {

using Lumora::StartupTimer;

// Counts frames and answers a fixed pixel; what the timer must pass through.
class CountingRenderer : public Engine::IFrameRenderer {
  public:
    explicit CountingRenderer(int* frames) : frames_(frames) {}
    Engine::Int2 OutputSize() const override { return {48, 64}; }
    void Draw(const Engine::DrawList&, const Engine::DirtyRegion&) override { ++*frames_; }
    bool SaveScreenshot(const std::string& path) override { return path == "yes.png"; }
    Engine::Color ReadPixel(int, int) override { return {0.25f, 0.5f, 0.75f, 1}; }
    // Ready only once asked twice: a frame held while its pictures are made.
    bool Prepare(const Engine::DrawList&, const Engine::DirtyRegion&, double) override {
        return ++prepares > 2;
    }
    int prepares = 0;
    // Pictures queued ahead are all made in the second slice.
    bool PrewarmSome(double) override { return ++prewarmSlices > 1; }
    int prewarmSlices = 0;

  private:
    int* frames_;
};

class StartupTimerTest : public GameTestWorld {
  protected:
    // The whole game in a headless App whose renderer is the timer around a counting one.
    StartupTimer* MakeTimedApp(std::ostream* out) {
        UseAssets();
        Engine::AppBackends backends = Engine::Platform::CreateHeadlessTestBackends({540, 960});
        auto timer = std::make_unique<StartupTimer>(std::make_unique<CountingRenderer>(&frames),
                                                    start, out, [this] { return now; });
        StartupTimer* raw = timer.get();
        backends.renderer = std::move(timer);
        app = std::make_unique<Engine::App>(std::move(backends));
        return raw;
    }

    int frames = 0;
    // The timer's clock: it moves only when a test moves it.
    const StartupTimer::Clock::time_point start{std::chrono::seconds(1000)};
    StartupTimer::Clock::time_point now = start;
};

TEST_F(StartupTimerTest, NotesTheFirstFrameThenThePlayableBoardOnce) {
    std::ostringstream out;
    StartupTimer* timer = MakeTimedApp(&out);
    EXPECT_FALSE(timer->FirstFrameMs());
    Launch();
    now += std::chrono::milliseconds(250);
    Step();
    EXPECT_EQ(frames, 1);
    ASSERT_TRUE(timer->FirstFrameMs());
    EXPECT_DOUBLE_EQ(*timer->FirstFrameMs(), 250.0) << "measured from the start it was given";
    EXPECT_FALSE(timer->PlayableBoardMs()) << "the loading screen is no board";

    // The gameplay scene takes over before its board has finished building: not yet playable.
    EXPECT_FALSE(timer->GamePlayActiveMs());
    now += std::chrono::milliseconds(500);
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(timer->GamePlayActiveMs());
    EXPECT_DOUBLE_EQ(*timer->GamePlayActiveMs(), 750.0);
    EXPECT_GE(*timer->GamePlayActiveMs(), *timer->FirstFrameMs());
    EXPECT_FALSE(StartupTimer::BoardIsPlayable());
    EXPECT_FALSE(timer->PlayableBoardMs());
    now += std::chrono::milliseconds(400);
    ASSERT_TRUE(StepUntil([&] { return timer->PlayableBoardMs().has_value(); }, 5));
    EXPECT_DOUBLE_EQ(*timer->PlayableBoardMs(), 1150.0);
    EXPECT_TRUE(StartupTimer::BoardIsPlayable());
    EXPECT_TRUE(Controller::BoardController::Instance()->IsBuilt());
    EXPECT_GE(*timer->PlayableBoardMs(), *timer->GamePlayActiveMs());

    const double board = *timer->PlayableBoardMs();
    now += std::chrono::milliseconds(300);
    Step(30);
    EXPECT_EQ(*timer->PlayableBoardMs(), board) << "noted once, at its first frame";
    const std::string text = out.str();
    EXPECT_EQ(text,
              "lumora: first frame after 250.0 ms\n"
              "lumora: gameplay scene active after 750.0 ms\n"
              "lumora: playable board after 1150.0 ms\n");
}

TEST_F(StartupTimerTest, PassesDrawingScreenshotsAndPixelsThrough) {
    StartupTimer* timer = MakeTimedApp(nullptr);
    app->Frames().SetAlwaysRedraw(true);
    Step(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(timer->OutputSize(), (Engine::Int2{48, 64}));
    EXPECT_TRUE(timer->SaveScreenshot("yes.png"));
    EXPECT_FALSE(timer->SaveScreenshot("no.png"));
    EXPECT_EQ(timer->ReadPixel(1, 2), (Engine::Color{0.25f, 0.5f, 0.75f, 1}));
    // Whether a frame's pictures are ready is the inner renderer's answer.
    const Engine::DrawList list;
    EXPECT_FALSE(timer->Prepare(list, {}, 0.004));
    EXPECT_FALSE(timer->Prepare(list, {}, 0.004));
    EXPECT_TRUE(timer->Prepare(list, {}, 0.004));
    // So are pictures queued ahead, and how far they are made.
    timer->QueuePrewarm(list);
    EXPECT_FALSE(timer->PrewarmSome(0.001));
    EXPECT_TRUE(timer->PrewarmSome(0.002));
    EXPECT_TRUE(StartupTimer(nullptr, StartupTimer::Clock::now(), nullptr).PrewarmSome(1))
        << "nothing inside: nothing left";
}

TEST_F(StartupTimerTest, WithoutARendererItStillTimesAndDrawsNothing) {
    StartupTimer timer(nullptr, StartupTimer::Clock::now(), nullptr);
    EXPECT_EQ(timer.OutputSize(), (Engine::Int2{0, 0}));
    EXPECT_FALSE(timer.SaveScreenshot("yes.png"));
    EXPECT_EQ(timer.ReadPixel(0, 0), Engine::Color::Clear());
    timer.Draw(Engine::DrawList(), Engine::DirtyRegion());
    EXPECT_TRUE(timer.FirstFrameMs());
    EXPECT_FALSE(timer.PlayableBoardMs()) << "no scene is active";
}

}  // namespace
}  // namespace Tolvar::Tests
