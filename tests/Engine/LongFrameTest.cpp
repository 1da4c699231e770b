// A machine too slow for its frame rate still plays correctly: a frame that runs long moves a
// tween to its end and no further, and a task that waits step by step takes one step a frame,
// none skipped, none doubled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Ease.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"
#include "EngineFixture.h"

namespace Engine::Tests {
namespace {

class LongFrameTest : public EngineFixture {};

struct TweenCase {
    const char* name;
    Ease ease;
    float longFrame;
};

class LongFrameTween : public LongFrameTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(LongFrameTween, EndsExactlyOnItsTargetAndCompletesOnce) {
    const TweenCase& c = GetParam();
    Transform& t = CreateGameObject("moved")->transform();
    int completed = 0;
    Tweens::MoveX(t, 4, 0.3f).SetEase(c.ease).OnComplete([&] { ++completed; });
    app->Step(Frame);  // a tween starts with the frame after it was made
    app->Step(c.longFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 4.0f);
    EXPECT_EQ(completed, 1);
    app->StepFrames(5, c.longFrame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 4.0f);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongFrameTween,
                         ::testing::Values(TweenCase{"OutBack", Ease::OutBack, 2.0f},
                                           TweenCase{"InBack", Ease::InBack, 0.31f},
                                           TweenCase{"Linear", Ease::Linear, 10.0f},
                                           TweenCase{"InOutBack", Ease::InOutBack, 0.5f}),
                         [](const ::testing::TestParamInfo<TweenCase>& info) {
                             return std::string(info.param.name);
                         });

class Counter : public Component {
  public:
    std::vector<long> frames;  // the frame of each step
    // Three steps a second apart, as the level's countdown takes its seconds.
    Task CountDown() {
        for (int i = 0; i < 3; ++i) {
            co_await Wait::Seconds(1.0);
            frames.push_back(Time::FrameCount());
        }
    }
};

TEST_F(LongFrameTest, AStepByStepTaskTakesOneStepAFrameHoweverLongTheFrame) {
    auto* counter = CreateGameObject("counter")->AddComponent<Counter>();
    StartTask(*counter, counter->CountDown());
    const long start = Time::FrameCount();
    app->Step(5.0f);  // five seconds in one frame: one step, not five
    ASSERT_EQ(counter->frames.size(), 1u);
    EXPECT_EQ(counter->frames[0], start + 1);
    app->Step(Frame);  // the next second starts from the step, not from before the long frame
    EXPECT_EQ(counter->frames.size(), 1u);
    app->Step(3.0f);
    app->Step(3.0f);
    ASSERT_EQ(counter->frames.size(), 3u);
    EXPECT_EQ(counter->frames[1], start + 3);
    EXPECT_EQ(counter->frames[2], start + 4);
    app->StepFrames(3, 3.0f);
    EXPECT_EQ(counter->frames.size(), 3u) << "done: no step more";
}

}  // namespace
}  // namespace Engine::Tests
