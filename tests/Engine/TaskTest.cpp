/*
 * Checks how coroutine tasks start, suspend, resume and stop within the engine's frame. Runner
 * holds small coroutines that append to the fixture's journal as they pass each point, and the
 * tests compare that journal with the expected order after stepping frames. StartTask runs a task
 * up to its first wait before it returns, so its first entry is there before a frame is stepped. A
 * task belongs to the runner it was started on, and the TaskHandle tells whether it still runs and
 * can stop it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/Log.h"
#include "Engine/Task.h"
#include "Engine/Time.h"
#include "EngineFixture.h"
#include "Support/CaseName.h"
#include "Support/ExpectLoggedError.h"
#include "Support/LogCapture.h"

namespace Engine::Tests {
namespace {

// Runner whose tasks write into the journal.
class Runner : public Component {
  public:
    // Borrowed from the fixture. It has to be set before a task that writes to it is started,
    // since the first step runs inside StartTask.
    Journal* journal = nullptr;
    // -1 stands for "not resumed yet" here and in resumedFrame.
    double resumedAt = -1;
    long resumedFrame = -1;

    // The name is taken by value because the coroutine outlives the call. A reference to the
    // temporary string would dangle after the first wait.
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
    // Adds one entry when started and one for each frame it resumes in, so the count is 1 plus
    // those frames. It has no end of its own: it has to be stopped.
    Task Forever(std::string name) {
        for (;;) {
            journal->Add(name);
            co_await Wait::NextFrame();
        }
    }
    // Depth first: every child's first step runs inside the parent's StartTask call.
    Task Trace(int depth, std::string path) {
        journal->Add(path);
        // A leaf returns without waiting, while its ancestors suspend at the end of their bodies.
        // Depth 2 gives 1 + 2 + 4 = 7 entries.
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
        // Stopping does not cut the running step short. The body goes on to the next wait and is
        // not resumed from there, so self:3 stays out of the journal.
        self->Stop();
        co_await Wait::NextFrame();
        journal->Add("self:3");
    }
    Task Throws() {
        // Waiting first puts the throw into a later frame, outside the StartTask call.
        co_await Wait::NextFrame();
        throw std::runtime_error("task failure");
    }
    // Starts a child that suspends before this one does; both then go on frame by frame.
    Task OuterWithChild() {
        journal->Add("outer:1");
        StartTask(*this, Steps("inner"));
        co_await Wait::NextFrame();
        journal->Add("outer:2");
        co_await Wait::NextFrame();
        journal->Add("outer:3");
    }
    // Hides its own object and shows it again inside its first step.
    Task BlinksItsRunner() {
        journal->Add("blink:1");
        // The task has not reached a wait yet, so the stop has to be remembered until its first
        // step is over.
        gameObject().SetActive(false);
        gameObject().SetActive(true);
        co_await Wait::NextFrame();
        journal->Add("blink:2");
    }
    Task Ends(std::string name) {
        journal->Add(name);
        co_return;
    }
    // Its first step starts a task on another runner and then hides that runner.
    Task StartsOnAndHides(Runner* other) {
        // The other task has already written its first entry and suspended when its runner is
        // hidden on the next line.
        StartTask(*other, other->Forever("other"));
        other->gameObject().SetActive(false);
        other->gameObject().SetActive(true);
        co_await Wait::NextFrame();
        journal->Add("starter:2");
    }
    // The flag belongs to the caller and has to live as long as the task waits on it.
    Task Until(const bool* flag) {
        // The awaitable is a local of the coroutine, so the predicate and its captured pointer
        // survive the suspension.
        auto raised = Wait::Until([flag] { return *flag; });
        co_await raised;
        journal->Add("until:resumed");
    }
};

class TaskTest : public EngineFixture {
  protected:
    // Creates a runner that is ready to write; the optional parent lets a test hide it through the
    // hierarchy.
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

// The expected frame count is the wait divided by the frame length, rounded up, and at least 1.
// For 2.0 s in 0.3 s frames, 6.67 becomes 7; zero and negative waits still take one frame.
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
    // The three spare frames let a late resume show up as a wrong frame number.
    app->StepFrames(static_cast<int>(c.framesUntilResume) + 3, c.frame);
    EXPECT_EQ(runner->resumedFrame - startFrame, c.framesUntilResume);
    // The resume may not come early, nor more than one frame late. With a wait of 2.0 and frames
    // of 0.3 it comes at 2.1, between 2.0 and 2.3. The 1e-6 absorbs rounding in the summed time.
    EXPECT_GE(runner->resumedAt - startTime + 1e-6, c.wait);
    // A negative wait counts as zero here, or the upper bound would fall below one frame.
    EXPECT_LE(runner->resumedAt - startTime, std::max(c.wait, 0.0) + c.frame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskSeconds,
                         ::testing::Values(SecondsCase{2.0, 1.0f / 60.0f, 120},
                                           SecondsCase{2.0, 0.5f, 4}, SecondsCase{2.0, 0.3f, 7},
                                           SecondsCase{0.0, 1.0f / 60.0f, 1},
                                           SecondsCase{-1.0, 0.1f, 1}, SecondsCase{0.01, 0.5f, 1}),
                         [](const ::testing::TestParamInfo<SecondsCase>& info) {
                             return "Wait" + TestSupport::NumberName(info.param.wait) + "_Frame" +
                                    TestSupport::NumberName(info.param.frame);
                         });

TEST_F(TaskTest, EndOfFrameResumesAfterRenderingInTheSameFrame) {
    // The renderer writes into the same journal, which makes its place among the task's entries
    // visible.
    renderer->journal = &journal;
    Runner* runner = MakeRunner();
    // Starts the task from Update, in the middle of a frame, so that the end of that same frame is
    // still to come.
    class Starter : public Component {
      public:
        Runner* runner = nullptr;

      protected:
        void Update() override {
            // Update runs again in the second frame; without the guard a second task would mix its
            // entries into the journal.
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
    // One entry from StartTask and one from the frame before the stop; the five later frames add
    // none.
    EXPECT_EQ(journal.Count("f"), 2);
    handle.Stop();  // twice, and on an empty handle, is harmless
    TaskHandle().Stop();
}

TEST_F(TaskTest, StopFromInsideTheTaskEndsIt) {
    Runner* runner = MakeRunner();
    // Declared before the start because the coroutine takes its address. It is assigned when
    // StartTask returns, well before the second step uses it.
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
    // The runner is hidden through its parent, and the task has stopped by the time SetActive
    // returns.
    EXPECT_FALSE(handle.IsRunning());
    parent->SetActive(true);  // back on, but the task stays stopped
    app->StepFrames(3);
    EXPECT_EQ(journal.Count("f"), 1);
}

TEST_F(TaskTest, DestroyingTheRunnerStopsItsTasks) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->Forever("f"));
    Destroy(runner);
    // The task ends with the Destroy call itself, before another frame is stepped.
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
    // One entry at the start and two from the frames: a disabled component's tasks go on, unlike
    // those of an inactive object.
    EXPECT_EQ(journal.Count("f"), 3);
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(TaskTest, AnInactiveRunnerDoesNotStartTasks) {
    Runner* runner = MakeRunner();
    runner->gameObject().SetActive(false);
    // The capture has to exist before StartTask, which logs the warning during the call.
    TestSupport::LogCapture logged;
    TaskHandle handle = StartTask(*runner, runner->Steps("t"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

TEST_F(TaskTest, NestedStartTaskRunsDepthFirstAtOnce) {
    Runner* runner = MakeRunner();
    StartTask(*runner, runner->Trace(2, "r"));
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"r", "rL", "rLL", "rLR", "rR", "rRL", "rRR"}));
}

TEST_F(TaskTest, TasksResumeInTheOrderTheyWereStartedEvenWhenAChildSuspendsFirst) {
    Runner* runner = MakeRunner();
    StartTask(*runner, runner->Steps("before"));
    StartTask(*runner, runner->OuterWithChild());
    StartTask(*runner, runner->Steps("after"));
    // The inner task starts inside the outer one's first step and reaches its wait first. The
    // later frames still resume outer before inner, so the order follows the starts, not the
    // suspensions.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"before:1", "outer:1", "inner:1", "after:1"}));
    journal.Clear();
    app->Step(Frame);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"before:2", "outer:2", "inner:2", "after:2"}));
    journal.Clear();
    app->Step(Frame);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"before:3", "outer:3", "inner:3", "after:3"}));
}

TEST_F(TaskTest, ARunnerHiddenDuringTheFirstStepStopsTheTaskForGood) {
    Runner* runner = MakeRunner();
    TaskHandle handle = StartTask(*runner, runner->BlinksItsRunner());
    // The object is active again by now, but having been hidden once during the first step is
    // enough to stop the task.
    EXPECT_FALSE(handle.IsRunning());
    app->StepFrames(3);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"blink:1"}));
}

TEST_F(TaskTest, HidingAnotherRunnerInsideAFirstStepStopsOnlyThatRunnersTasks) {
    Runner* starter = MakeRunner();
    Runner* other = MakeRunner();
    TaskHandle handle = StartTask(*starter, starter->StartsOnAndHides(other));
    // The hiding touched the other runner, so the task on this one goes on to its second step.
    EXPECT_TRUE(handle.IsRunning());
    app->StepFrames(3);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"other", "starter:2"}));
}

TEST_F(TaskTest, TasksThatEndInTheirFirstStepLeaveNothingWaiting) {
    Runner* runner = MakeRunner();
    TaskScheduler& tasks = EngineCore::State()->tasks;
    // Counts are compared with this baseline rather than with zero, so tasks that were there
    // before do not matter.
    const std::size_t before = tasks.Count();
    TaskHandle waiting = StartTask(*runner, runner->Forever("f"));
    for (int i = 0; i < 50; ++i) {
        TaskHandle done = StartTask(*runner, runner->Ends("e"));
        EXPECT_FALSE(done.IsRunning());
    }
    EXPECT_EQ(journal.Count("e"), 50);
    // The 50 finished tasks have left the scheduler; the one extra is the task that still waits.
    EXPECT_EQ(tasks.Count(), before + 1);
    // Hiding the runner still reaches the one that waits.
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(waiting.IsRunning());
    runner->gameObject().SetActive(true);
    app->StepFrames(2);
    // Showing the runner again does not revive the task: the single entry is from its start.
    EXPECT_EQ(journal.Count("f"), 1);
    EXPECT_EQ(tasks.Count(), before);
}

TEST_F(TaskTest, AThrowingTaskIsLoggedAndEnds) {
    Runner* runner = MakeRunner();
    // Set up before the task runs, so the error logged in the first frame is met as expected and
    // does not fail the test.
    TestSupport::ExpectLoggedError expected("task failure");
    TaskHandle handle = StartTask(*runner, runner->Throws());
    app->StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(expected.Seen(), 1);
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
    // This frame takes the probe through its first calls, and the clear below also drops t:1, so
    // the journal then holds a single ordinary frame.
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
    // Destroys the engine while two tasks are suspended. The handle outlives it and must still
    // answer and accept a stop.
    app.reset();
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();
}

}  // namespace
}  // namespace Engine::Tests
