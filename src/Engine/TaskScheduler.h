#pragma once
// Internal: resumes the timed tasks of the running App at their points of the frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Task.h"

namespace Engine {

namespace detail {
struct TaskState {
    Task::Handle handle{};
    Component* runner = nullptr;
    std::weak_ptr<bool> runnerAlive;
    WaitRequest wait;
    double resumeAt = 0;      // game time, for Seconds
    long waitFrame = 0;       // frame in which the wait began
    std::uint64_t order = 0;  // start order: tasks resume in the order they were started
    bool finished = false;
    bool running = false;  // its step is on the stack right now

    // Ends the task for good; the frame is released now, or when its running step returns.
    void Finish();
};
}  // namespace detail

class TaskScheduler {
  public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler() { Clear(); }

    TaskHandle Start(Component& runner, Task task);
    // Tasks waiting for a later frame, a time or a condition.
    void ResumeFrame();
    // Tasks waiting for the end of this frame; returns how many ran.
    int ResumeEndOfFrame();
    // Seconds of game time from `now` until a task next needs a frame: 0 for one waiting for a
    // frame or a condition, the rest of the shortest wait for timed ones, infinity for none.
    double SecondsUntilDue(double now) const;
    // Ends every task whose runner is gone or no longer active in the hierarchy.
    void StopOrphans();
    void Clear();
    // Tasks waiting to be resumed (and any whose first step is running).
    std::size_t Count() const { return tasks_.size() + starting_.size(); }

  private:
    void Resume(const std::shared_ptr<detail::TaskState>& state);
    void Prune();
    // Suspended tasks, in start order. A task joins only when its first step suspends, so the
    // many that end inside StartTask never lengthen the list the other calls walk.
    std::vector<std::shared_ptr<detail::TaskState>> tasks_;
    // Tasks whose first step is on the stack right now, innermost last.
    std::vector<std::shared_ptr<detail::TaskState>> starting_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Engine
