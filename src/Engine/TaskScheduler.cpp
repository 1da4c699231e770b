/*
 * Runs tasks, which are coroutines, on behalf of components: the first step runs at once inside
 * Start, and the wait it ends on decides which later call resumes it. ResumeFrame serves waits for
 * a frame, a time or a condition, ResumeEndOfFrame the end-of-frame ones; both go through Resume,
 * which records the next wait. Both walk a copy of tasks_, because a step may start or stop tasks,
 * and leave it to Prune to drop the ended ones. Ending a task goes through TaskState::Finish,
 * which may have to leave the coroutine frame to the step still running in it.
 */
#include "Engine/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "Engine/Component.h"
#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"

namespace Engine {

namespace {

// Float frame times add up to a hair under the wanted span; this keeps "2 s later" honest.
constexpr double kTimeTolerance = 1e-6;

bool RunnerUsable(const detail::TaskState& state) {
    // The token is tested before runner is touched, since the pointer may dangle once the
    // component is gone. An expired token and one that holds false both count as gone.
    auto alive = state.runnerAlive.lock();
    if (!alive || !*alive) return false;
    return state.runner->gameObject().ActiveInHierarchy();
}

}  // namespace

void detail::TaskState::Finish() {
    finished = true;
    // A coroutine may only be destroyed while suspended, so a running step keeps its frame and
    // Resume calls Finish again when it returns. The member is emptied before destroy(), because
    // destructors in the frame may reach this state again.
    if (!running && handle) {
        Task::Handle h = handle;
        handle = {};
        h.destroy();
    }
}

TaskHandle TaskScheduler::Start(Component& runner, Task task) {
    Task::Handle handle = task.Release();
    if (!handle) return {};
    if (!runner.IsAlive() || !runner.gameObject().ActiveInHierarchy()) {
        Log::Warning("StartTask: '" + runner.gameObject().Name() +
                     "' is inactive or destroyed; the task does not run");
        // Release gave up the frame to this function, so a refused task has to be destroyed here.
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<detail::TaskState>();
    state->handle = handle;
    state->runner = &runner;
    state->runnerAlive = runner.AliveToken();
    state->order = nextOrder_++;
    // Until its first step suspends the task is in no other list, so this entry is how StopOrphans
    // and Clear reach it.
    starting_.push_back(state);
    Resume(state);  // the first step runs inside the call
    // Steps started inside this one have returned before it, so it is on top again (unless a
    // Clear emptied the stack meanwhile).
    if (!starting_.empty() && starting_.back() == state) starting_.pop_back();
    if (!state->finished) {
        // Tasks started within this step suspended earlier but were started later: keep the
        // list in start order.
        auto at =
            std::upper_bound(tasks_.begin(), tasks_.end(), state->order,
                             [](std::uint64_t order, const std::shared_ptr<detail::TaskState>& t) {
                                 return order < t->order;
                             });
        // For example, task 5 starts task 6 in its first step: 6 is inserted first, then 5 finds
        // its place before it.
        tasks_.insert(at, state);
    }
    return TaskHandle(state);
}

void TaskScheduler::Resume(const std::shared_ptr<detail::TaskState>& state) {
    if (state->finished || !state->handle) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // A step that ended its own task only set the flag, as running was true then; now the frame
    // can go.
    if (state->finished || state->handle.done()) {
        state->Finish();
        return;
    }
    const EngineState* s = EngineCore::State();
    state->wait = state->handle.promise().pending;
    state->waitFrame = s != nullptr ? s->frameCount : 0;
    const double now = s != nullptr ? s->gameTime : 0.0;
    // Timed from the moment of suspension: 2 s asked for at game time 10 are due at 12.
    state->resumeAt = now + state->wait.seconds;
}

void TaskScheduler::ResumeFrame() {
    const EngineState* s = EngineCore::State();
    const long frame = s != nullptr ? s->frameCount : 0;
    const double now = s != nullptr ? s->gameTime : 0.0;
    // The copy keeps the loop valid when a step inserts into tasks_, and keeps each state alive
    // until the loop is over.
    const std::vector<std::shared_ptr<detail::TaskState>> snapshot = tasks_;
    for (const auto& state : snapshot) {
        if (state->finished) continue;
        if (!RunnerUsable(*state)) {
            state->Finish();
            continue;
        }
        if (state->waitFrame >= frame) continue;  // began waiting in this frame
        bool ready = false;
        switch (state->wait.kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = now + kTimeTolerance >= state->resumeAt;
                break;
            case WaitKind::Until:
                try {
                    // An empty condition counts as met. One that throws a std::exception ends its
                    // task, and the continue below goes on with the next task.
                    ready = !state->wait.until || state->wait.until();
                } catch (const std::exception& e) {
                    Log::Error(std::string("A task's wait condition threw: ") + e.what());
                    state->Finish();
                    continue;
                }
                break;
            case WaitKind::EndOfFrame:
                break;
        }
        // The condition may have touched the runner.
        if (ready && RunnerUsable(*state)) Resume(state);
    }
    Prune();
}

int TaskScheduler::ResumeEndOfFrame() {
    const std::vector<std::shared_ptr<detail::TaskState>> snapshot = tasks_;
    int resumed = 0;
    for (const auto& state : snapshot) {
        // There is no frame check here, so a wait begun earlier in this frame is served in it. A
        // task that waits for the end of the frame again is not met twice, as the copy holds it
        // once.
        if (state->finished || state->wait.kind != WaitKind::EndOfFrame) continue;
        if (!RunnerUsable(*state)) {
            state->Finish();
            continue;
        }
        Resume(state);
        ++resumed;
    }
    Prune();
    return resumed;
}

double TaskScheduler::SecondsUntilDue(double now) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& state : tasks_) {
        if (state->finished) continue;
        if (state->wait.kind != WaitKind::Seconds) return 0;
        due = std::min(due, state->resumeAt - now);
    }
    // An overdue wait would give a negative rest; it counts as due now.
    return std::max(0.0, due);
}

void TaskScheduler::StopOrphans() {
    for (const auto& state : tasks_) {
        if (!state->finished && !RunnerUsable(*state)) state->Finish();
    }
    for (const auto& state : starting_) {
        if (!state->finished && !RunnerUsable(*state)) state->Finish();
    }
}

void TaskScheduler::Prune() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const std::shared_ptr<detail::TaskState>& t) {
                                    return t->finished && !t->running;
                                }),
                 tasks_.end());
}

void TaskScheduler::Clear() {
    // Finishing a task can run destructors that start or stop others: loop until calm.
    while (!tasks_.empty() || !starting_.empty()) {
        std::vector<std::shared_ptr<detail::TaskState>> all = std::move(tasks_);
        // Both lists are emptied before any task is finished, so tasks started by destructors land
        // in fresh lists and the next round takes them.
        tasks_.clear();
        all.insert(all.end(), starting_.begin(), starting_.end());
        starting_.clear();
        for (const auto& state : all) state->Finish();
    }
}

}  // namespace Engine
