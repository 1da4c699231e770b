#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "EngineFixture.h"

namespace Engine::Tests {
namespace {

// Runner whose tasks write into the journal.
class Runner : public Component {
  public:
    Journal* journal = nullptr;
    double resumedAt = -1;
    long resumedFrame = -1;

    Task Steps(std::string name) {
        journal->Add(name + ":1");
        co_await Wait::NextFrame();
        journal->Add(name + ":2");
        co_await Wait::NextFrame();
        journal->Add(name + ":3");
    }
    Task WaitSeconds(double seconds) {
        co_await Wait::Seconds(seconds);
        resumedAt = Time::GameTime();
        resumedFrame = Time::FrameCount();
    }
    Task AtEndOfFrame() {
        journal->Add("task:before");
        co_await Wait::EndOfFrame();
        journal->Add("task:endOfFrame");
        co_await Wait::EndOfFrame();
        journal->Add("task:endOfNextFrame");
    }
    Task Forever(std::string name) {
        for (;;) {
            journal->Add(name);
            co_await Wait::NextFrame();
        }
    }
    // Depth first: every child's first step runs inside the parent's StartTask call.
    Task Trace(int depth, std::string path) {
        journal->Add(path);
        if (depth == 0) co_return;
        StartTask(*this, Trace(depth - 1, path + "L"));
        StartTask(*this, Trace(depth - 1, path + "R"));
        co_await Wait::EndOfFrame();
    }
    // The handle exists only once StartTask has returned, so the stop comes in the second step.
    Task StopsItself(TaskHandle* self) {
        journal->Add("self:1");
        co_await Wait::NextFrame();
        journal->Add("self:2");
        self->Stop();
        co_await Wait::NextFrame();
        journal->Add("self:3");
    }
    Task Throws() {
        co_await Wait::NextFrame();
        throw std::runtime_error("task failure");
    }
    Task Until(const bool* flag) {
        co_await Wait::Until([flag] { return *flag; });
        journal->Add("until:resumed");
    }
};

class TaskTest : public EngineFixture {
  protected:
    Runner* MakeRunner(GameObject* parent = nullptr) {
        auto* runner = CreateGameObject("runner", parent)->AddComponent<Runner>();
        runner->journal = &journal;
        return runner;
    }
};

TEST_F(TaskTest, TheFirstStepRunsInsideStartTask) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->Steps("t"));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"t:1"}));
    EXPECT_TRUE(handle.IsRunning());
    app->Step(Frame);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"t:1", "t:2"}));
    app->Step(Frame);
    EXPECT_EQ(journal.entries.back(), "t:3");
    EXPECT_FALSE(handle.IsRunning());
}

struct SecondsCase {
    double wait;
    float frame;
    long framesUntilResume;
};

class TaskSeconds : public TaskTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(TaskSeconds, ResumesInTheFirstFrameAtLeastThatMuchGameTimeLater) {
    const SecondsCase& c = GetParam();
    Runner* runner = MakeRunner();
    const double startTime = Time::GameTime();
    const long startFrame = Time::FrameCount();
    StartTask(*runner, runner->WaitSeconds(c.wait));
    app->StepFrames(static_cast<int>(c.framesUntilResume) + 3, c.frame);
    EXPECT_EQ(runner->resumedFrame - startFrame, c.framesUntilResume);
    EXPECT_GE(runner->resumedAt - startTime + 1e-6, c.wait);
    EXPECT_LE(runner->resumedAt - startTime, std::max(c.wait, 0.0) + c.frame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskSeconds,
                         ::testing::Values(SecondsCase{2.0, 1.0f / 60.0f, 120},
                                           SecondsCase{2.0, 0.5f, 4}, SecondsCase{2.0, 0.3f, 7},
                                           SecondsCase{0.0, 1.0f / 60.0f, 1},
                                           SecondsCase{-1.0, 0.1f, 1}, SecondsCase{0.01, 0.5f, 1}));

TEST_F(TaskTest, EndOfFrameResumesAfterRenderingInTheSameFrame) {
    renderer->journal = &journal;
    Runner* runner = MakeRunner();
    class Starter : public Component {
      public:
        Runner* runner = nullptr;

      protected:
        void Update() override {
            if (!started) StartTask(*runner, runner->AtEndOfFrame());
            started = true;
        }

      private:
        bool started = false;
    };
    CreateGameObject("starter")->AddComponent<Starter>()->runner = runner;
    app->Step(Frame);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"task:before", "render", "task:endOfFrame"}));
    app->Step(Frame);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"task:before", "render", "task:endOfFrame",
                                                         "render", "task:endOfNextFrame"}));
}

TEST_F(TaskTest, AStoppedTaskNeverResumes) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->Forever("f"));
    app->Step(Frame);
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    app->StepFrames(5);
    EXPECT_EQ(journal.Count("f"), 2);
    handle.Stop();  // twice, and on an empty handle, is harmless
    TaskHandle().Stop();
}

TEST_F(TaskTest, StopFromInsideTheTaskEndsIt) {
    Runner* runner = MakeRunner();
    TaskHandle handle;
    handle = StartTask(*runner, runner->StopsItself(&handle));
    app->StepFrames(3);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"self:1", "self:2"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, DeactivatingTheRunnerStopsItsTasksForGood) {
    GameObject* parent = CreateGameObject("parent");
    Runner* runner = MakeRunner(parent);
    TaskHandle handle = StartTask(*runner, runner->Forever("f"));
    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    parent->SetActive(true);  // back on, but the task stays stopped
    app->StepFrames(3);
    EXPECT_EQ(journal.Count("f"), 1);
}

TEST_F(TaskTest, DestroyingTheRunnerStopsItsTasks) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->Forever("f"));
    Destroy(runner);
    EXPECT_FALSE(handle.IsRunning());
    app->StepFrames(3);
    EXPECT_EQ(journal.Count("f"), 1);
    handle.Stop();  // after the runner's memory is gone
}

TEST_F(TaskTest, DisablingOnlyTheComponentKeepsItsTasks) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->Forever("f"));
    runner->SetEnabled(false);
    app->StepFrames(2);
    EXPECT_EQ(journal.Count("f"), 3);
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(TaskTest, AnInactiveRunnerDoesNotStartTasks) {
    Runner* runner = MakeRunner();
    runner->gameObject().SetActive(false);
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    TaskHandle handle = StartTask(*runner, runner->Steps("t"));
    Log::SetSink(previous);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(TaskTest, NestedStartTaskRunsDepthFirstAtOnce) {
    Runner* runner = MakeRunner();
    StartTask(*runner, runner->Trace(2, "r"));
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"r", "rL", "rLL", "rLR", "rR", "rRL", "rRR"}));
}

TEST_F(TaskTest, AThrowingTaskIsLoggedAndEnds) {
    Runner* runner = MakeRunner();
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    TaskHandle handle = StartTask(*runner, runner->Throws());
    app->StepFrames(2);
    Log::SetSink(previous);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("task failure"), std::string::npos);
}

TEST_F(TaskTest, UntilResumesTheFirstFrameThePredicateHolds) {
    Runner* runner = MakeRunner();
    bool flag = false;
    StartTask(*runner, runner->Until(&flag));
    app->StepFrames(3);
    EXPECT_EQ(journal.Count("until:resumed"), 0);
    flag = true;
    app->Step(Frame);
    EXPECT_EQ(journal.Count("until:resumed"), 1);
}

TEST_F(TaskTest, TasksResumeAfterUpdateAndBeforeLateUpdate) {
    Probe* probe = MakeProbe("p");
    app->Step(Frame);
    Runner* runner = MakeRunner();
    StartTask(*runner, runner->Steps("t"));
    journal.Clear();
    app->Step(Frame);
    EXPECT_LT(journal.IndexOf("p:Update"), journal.IndexOf("t:2"));
    EXPECT_LT(journal.IndexOf("t:2"), journal.IndexOf("p:LateUpdate"));
    EXPECT_NE(probe, nullptr);
}

TEST_F(TaskTest, DestroyingTheAppWithTasksWaitingIsClean) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->Forever("f"));
    StartTask(*runner, runner->WaitSeconds(100));
    app.reset();
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();
}

}  // namespace
}  // namespace Engine::Tests
