/*
 * Carries a coroutine from its creation to the scheduler. A Task is the sole owner of its
 * coroutine and destroys it unless Release has handed it on; StartTask moves the Task into the
 * running engine's scheduler. The Wait functions only build requests, which the awaiter leaves in
 * the promise. TaskHandle shares the task's state, not the coroutine.
 */
#include "Engine/Task.h"

#include <exception>
#include <string>
#include <utility>

#include "Engine/Component.h"
#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/Log.h"

namespace Engine {

Task::Task(Handle h) : handle_(h) {}

Task::Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // The coroutine held so far would leak if its handle were merely overwritten.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

Task::Handle Task::Release() {
    // Emptying the handle keeps the destructor from destroying a coroutine the caller now owns.
    return std::exchange(handle_, {});
}

void Task::promise_type::unhandled_exception() {
    // The task ends here (its coroutine is at its final point); the game goes on.
    try {
        // Rethrows the exception being handled, so that the catch clauses can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A task ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A task ended with an exception");
    }
}

namespace Wait {

WaitAwaiter Seconds(double seconds) {
    WaitRequest request;
    if (seconds > 0) {
        request.kind = WaitKind::Seconds;
        request.seconds = seconds;
    }
    return WaitAwaiter{std::move(request)};
}

WaitAwaiter EndOfFrame() {
    return WaitAwaiter{WaitRequest{WaitKind::EndOfFrame, 0, {}}};
}

WaitAwaiter NextFrame() {
    return WaitAwaiter{WaitRequest{WaitKind::NextFrame, 0, {}}};
}

WaitAwaiter Until(std::function<bool()> predicate) {
    return WaitAwaiter{WaitRequest{WaitKind::Until, 0, std::move(predicate)}};
}

}  // namespace Wait

void TaskHandle::Stop() {
    if (state_) state_->Finish();
}

bool TaskHandle::IsRunning() const {
    if (!state_ || state_->finished) return false;
    auto alive = state_->runnerAlive.lock();
    // The token is tested first, because the runner pointer dangles once the component is
    // destroyed.
    return alive && *alive && state_->runner->gameObject().ActiveInHierarchy();
}

TaskHandle StartTask(Component& runner, Task task) {
    EngineState* s = EngineCore::State();
    if (s == nullptr) {
        Log::Error("StartTask: no App is running");
        return {};
    }
    return s->tasks.Start(runner, std::move(task));
}

}  // namespace Engine
