/*
 * Checks how spans of seconds become clock text, and how delayed actions and alpha fades behave
 * while frames are stepped by hand. The formatting tests are plain calls; the others share a
 * fixture that builds a scene with one runner component and lets a frame pass. A task is started
 * on a component and moves on as the test steps the app, so the tests start work, step frames,
 * then read counters or alpha. Callbacks capture test locals by reference, so those locals must
 * outlive the stepping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Core/HeadlessScene.h"
#include "Engine/CanvasGroup.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Prefab.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "Support/CaseName.h"
#include "Utils/TaskUtil.h"

namespace Tolvar::Tests {
namespace {

using Base::TaskUtil;

struct SpanCase {
    long long seconds;
    const char* text;
};

class SecondsToStringCases : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SecondsToStringCases, DropsLeadingZeroFields) {
    const SpanCase& c = GetParam();
    // The duration and double forms must agree on the same span. For example, 93784 s is 1 day, 2
    // h, 3 min and 4 s and gives 1:02:03:04: days are not padded, the fields after them take two
    // digits. The seconds field stays even at zero, and a negative span gives 00.
    EXPECT_EQ(TaskUtil::SecondsToString(std::chrono::seconds(c.seconds)), c.text);
    EXPECT_EQ(TaskUtil::SecondsToString(static_cast<double>(c.seconds)), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SecondsToStringCases,
    ::testing::Values(SpanCase{45, "45"}, SpanCase{5, "05"}, SpanCase{5 * 60 + 3, "05:03"},
                      SpanCase{3600 + 2 * 60, "01:02:00"},
                      SpanCase{86400 + 2 * 3600 + 3 * 60 + 4, "1:02:03:04"}, SpanCase{0, "00"},
                      SpanCase{3661, "01:01:01"}, SpanCase{60, "01:00"},
                      SpanCase{10 * 86400, "10:00:00:00"}, SpanCase{-30, "00"}),
    [](const ::testing::TestParamInfo<SpanCase>& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so the raw -30
        // could not be used.
        return "Seconds" + TestSupport::NumberName(static_cast<double>(info.param.seconds));
    });

TEST(SecondsToString, MillisecondsAreNotShown) {
    // Fractions are cut off, not rounded: 45.999 s stays 45 and 0.75 s stays 00.
    EXPECT_EQ(TaskUtil::SecondsToString(std::chrono::milliseconds(45999)), "45");
    EXPECT_EQ(TaskUtil::SecondsToString(0.75), "00");
}

class Runner : public Engine::Component {};

class TaskUtilTest : public HeadlessScene {
  protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        runnerObject = Engine::CreateGameObject("Runner");
        runner = runnerObject->AddComponent<Runner>();
        app->Step(Frame);
    }
    Engine::GameObject* runnerObject = nullptr;
    Runner* runner = nullptr;
};

TEST_F(TaskUtilTest, ScheduleRunsOnceInTheFirstFrameTwoSecondsLater) {
    const double start = Engine::Time::GameTime();
    std::vector<double> runs;
    TaskUtil::Schedule(
        *runner, [&] { runs.push_back(Engine::Time::GameTime()); }, 2.0f);
    EXPECT_TRUE(runs.empty());
    app->StepUntil([&] { return !runs.empty(); }, 3.0f, 0.1f);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0] - start, 2.0 - 1e-6);
    // Frames are 0.1 s long, so the first frame at or past the delay lies between 2.0 and 2.1 s;
    // 1e-6 absorbs rounding in the summed time.
    EXPECT_LT(runs[0] - start, 2.0 + 0.1 + 1e-6);
    // Another 3 s, longer than the delay itself, would expose an action that repeats.
    app->StepFrames(30, 0.1f);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TaskUtilTest, StoppingOrLosingTheRunnerCancelsTheAction) {
    int stopped = 0;
    Engine::TaskHandle handle = TaskUtil::Schedule(
        *runner, [&] { ++stopped; }, 0.5f);
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();

    Engine::GameObject* other = Engine::CreateGameObject("Doomed");
    auto* doomed = other->AddComponent<Runner>();
    int destroyed = 0;
    TaskUtil::Schedule(
        *doomed, [&] { ++destroyed; }, 0.5f);
    Engine::Destroy(other);

    Engine::GameObject* sleeper = Engine::CreateGameObject("Sleeper");
    auto* sleeping = sleeper->AddComponent<Runner>();
    int deactivated = 0;
    TaskUtil::Schedule(
        *sleeping, [&] { ++deactivated; }, 0.5f);
    // Unlike the destroyed object, this one still exists; being inactive must be enough to keep
    // its action from running.
    sleeper->SetActive(false);

    // 60 frames of 0.05 s make 3 s, six times the delay, so a surviving action would have run by
    // now.
    app->StepFrames(60, 0.05f);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(deactivated, 0);
}

TEST_F(TaskUtilTest, NullRunnerSchedulesNothing) {
    int calls = 0;
    // With no delay to wait for, only the null runner can explain why the action does not run.
    Engine::TaskHandle handle = TaskUtil::Schedule(
        nullptr, [&] { ++calls; }, 0.0f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(TaskUtil::RunInNextFrame(nullptr, [&] { ++calls; }).IsRunning());
    app->StepFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskUtilTest, RunInNextFrameWaitsExactlyOneFrame) {
    const long frame = Engine::Time::FrameCount();
    std::vector<long> runs;
    TaskUtil::RunInNextFrame(*runner, [&] { runs.push_back(Engine::Time::FrameCount()); });
    EXPECT_TRUE(runs.empty());
    app->StepFrames(3);
    ASSERT_EQ(runs.size(), 1u);
    // The frame number was read before scheduling, so a run in the same frame would give `frame`
    // and a late one `frame + 2` or more.
    EXPECT_EQ(runs[0], frame + 1);
}

TEST_F(TaskUtilTest, ImageFadeInRisesFromZeroToTargetThenCallsBack) {
    auto* image = runnerObject->AddComponent<Engine::Image>();
    image->color = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    int callbacks = 0;
    Engine::StartTask(*runner, TaskUtil::FadeIn(*image, 0.8f, 0.5f, [&] { ++callbacks; }));
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);  // the first step runs at once
    float last = 0;
    // The cap of 20 steps, 2 s against a fade of 0.5 s, ends the loop even if the callback never
    // comes.
    for (int i = 0; i < 20 && callbacks == 0; ++i) {
        app->Step(0.1f);
        EXPECT_GE(image->color.a, last);
        EXPECT_LE(image->color.a, 0.8f + 1e-6f);
        last = image->color.a;
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

TEST_F(TaskUtilTest, ImageFadeOutNeverSetsZeroItself) {
    auto* image = runnerObject->AddComponent<Engine::Image>();
    image->color.a = 0.5f;
    int done = 0;
    Engine::StartTask(*runner, TaskUtil::FadeOut(*image, 0.5f, [&] { ++done; }));
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    for (int i = 0; i < 20 && done == 0; ++i) app->Step(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_GT(image->color.a, 0.0f);
    // The fade ends at its last small alpha, so a caller needing full transparency must set it in
    // the callback. A linear fade last written at 0.4 s would leave 0.1, below the limit of 0.125.
    EXPECT_LT(image->color.a, 0.5f * 0.25f);
}

TEST_F(TaskUtilTest, GroupFadesAndAFadeOfNoLength) {
    auto* group = runnerObject->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.3f;
    int done = 0;
    Engine::StartTask(*runner, TaskUtil::FadeIn(*group, 1.0f, 0.0f, [&] { ++done; }));
    // A fade in of zero length finishes inside StartTask: the target alpha and the callback are
    // both there before any frame is stepped.
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    Engine::StartTask(*runner, TaskUtil::FadeOut(*group, 0.0f, [&] { ++done; }));
    for (int i = 0; i < 3; ++i) app->Step(0.1f);
    // The counter carries over from the fade in, so 2 means one more callback.
    EXPECT_EQ(done, 2);

    group->alpha = 1.0f;
    Engine::StartTask(*runner, TaskUtil::FadeOut(*group, 0.4f, nullptr));
    app->Step(0.1f);
    app->Step(0.1f);
    // Two steps cover 0.2 of 0.4 s, so alpha is read in mid-fade.
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_GT(group->alpha, 0.0f);
}

TEST_F(TaskUtilTest, FadeOfADestroyedImageEndsWithoutCallback) {
    Engine::GameObject* target = Engine::CreateGameObject("Target");
    auto* image = target->AddComponent<Engine::Image>();
    int callbacks = 0;
    // The task runs on the runner, not on the image's own object. Destroying the target therefore
    // does not stop it through its owner; the fade itself has to notice that the image is gone.
    Engine::StartTask(*runner, TaskUtil::FadeIn(*image, 1.0f, 0.5f, [&] { ++callbacks; }));
    Engine::Destroy(target);
    for (int i = 0; i < 10; ++i) app->Step(0.1f);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace Tolvar::Tests
