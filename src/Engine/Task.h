#pragma once
// Timed tasks: C++20 coroutines that run on a runner component.
//
//   Engine::Task Foo::Blink() {
//       co_await Engine::Wait::Seconds(2);   // game time
//       co_await Engine::Wait::EndOfFrame(); // after rendering, same frame
//       co_await Engine::Wait::NextFrame();
//   }
//   handle = Engine::StartTask(*this, Blink());
//
// StartTask runs the first step at once, inside the call. A task stops when it ends, when its
// handle's Stop() is called, or when its runner is destroyed or deactivated (it never resumes
// after that). Coroutines must not be lambdas with captures (the lambda dies before the task);
// use member functions or free functions taking parameters by value.
//
// g++ 12 mishandles temporaries with destructors inside a co_await expression (a captured
// shared_ptr gets released once too often). Await Wait::Until through a named awaiter:
//   auto loaded = Engine::Wait::Until([op] { return op->IsDone(); });
//   co_await loaded;
//
// This is the only header that includes <coroutine>. libc++ 13 (emscripten's) has only the
// experimental header, which clang 14 still accepts for C++20 coroutines.

#if __has_include(<coroutine>)
#include <coroutine>
#define LUMORA_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define LUMORA_COROUTINE_NAMESPACE std::experimental
#endif
#include <functional>
#include <memory>

namespace Engine {

namespace Coroutine {
using LUMORA_COROUTINE_NAMESPACE::coroutine_handle;
using LUMORA_COROUTINE_NAMESPACE::suspend_always;
}  // namespace Coroutine
#undef LUMORA_COROUTINE_NAMESPACE

class Component;

namespace detail {
struct TaskState;  // shared between the task, its handle and the scheduler
}

class Task {
  public:
    struct promise_type;
    using Handle = Coroutine::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h);
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle Release();

  private:
    Handle handle_{};
};

// What a task waits for; the scheduler resumes it accordingly.
enum class WaitKind { Seconds, EndOfFrame, NextFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
};

struct Task::promise_type {
    WaitRequest pending;
    std::shared_ptr<detail::TaskState> state;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    Coroutine::suspend_always initial_suspend() noexcept { return {}; }
    Coroutine::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().pending = request; }
    void await_resume() const noexcept {}
};

namespace Wait {
// Resumes in the first frame at least `seconds` of game time later (a non-positive value: the
// next frame).
WaitAwaiter Seconds(double seconds);
// Resumes after rendering, in the same frame.
WaitAwaiter EndOfFrame();
WaitAwaiter NextFrame();
// Checked once per frame (after Update); resumes the first time the predicate is true.
WaitAwaiter Until(std::function<bool()> predicate);
}  // namespace Wait

class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
    // Stops the task; it never resumes. Safe on an empty or finished handle, and from inside
    // the task itself.
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

  private:
    std::shared_ptr<detail::TaskState> state_;
};

// A runner that is inactive or destroyed starts nothing (a warning is logged) and the handle
// returned is empty. An exception thrown by a task is logged as an error and ends that task.
TaskHandle StartTask(Component& runner, Task task);

}  // namespace Engine
