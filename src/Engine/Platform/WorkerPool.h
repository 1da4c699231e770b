#pragma once
// A few threads that make pictures ahead of the frames that need them. They run at the lowest
// priority, so that they take only time the frame loop leaves, and there are never more of them
// than the cores the process may use, less one: a thread per picture (a scene's dozen at once)
// held frames up for 10 ms on two cores, the frame loop waiting for memory locks or pictures
// that one of a crowd of starved threads was working on.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine::Platform {

class WorkerPool {
  public:
    // At most `threads` at a time (at least one), started when the first job comes.
    explicit WorkerPool(int threads = DefaultThreads());
    // Jobs not begun are dropped (their futures tell a broken promise); those begun are finished.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs `job` on one of the threads, in the order given; its result comes through the future.
    template <class Job>
    std::future<std::invoke_result_t<Job>> Run(Job&& job) {
        using Result = std::invoke_result_t<Job>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<Job>(job));
        std::future<Result> result = task->get_future();
        Push([task] { (*task)(); });
        return result;
    }

    // The cores this process may run on, less one for the frame loop, from one to four.
    static int DefaultThreads();
    int Threads() const { return wanted_; }

  private:
    void Push(std::function<void()> job);
    void Work();

    const int wanted_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stopping_ = false;
};

}  // namespace Engine::Platform
