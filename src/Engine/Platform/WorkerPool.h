#pragma once
// A few threads that make pictures ahead of the frames that need them. They run at the lowest
// priority, so that they take only time the frame loop leaves, and there are only a few of them
// (DefaultThreads): a thread per picture (a scene's dozen at once) held frames up for 10 ms on
// two cores, the frame loop waiting for memory locks or pictures that one of a crowd of starved
// threads was working on. A job the frame loop has to wait for
// and no thread has begun yet it runs itself (Pending::Take), instead of waiting for the jobs
// queued before it.

#include <atomic>
#include <chrono>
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

    // A job's result to come: ready or not, taken when needed.
    template <class Result>
    class Pending {
      public:
        Pending() = default;
        bool Ready() const {
            return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }
        // The result, run here and now when no thread has begun it, else waited for.
        Result Take() {
            if (job_ && !job_->begun.exchange(true)) job_->task();
            job_.reset();
            return result_.get();
        }

      private:
        friend class WorkerPool;
        struct Job {
            std::packaged_task<Result()> task;
            std::atomic<bool> begun = false;
            bool hurried = false;
        };
        std::shared_ptr<Job> job_;
        std::future<Result> result_;
    };

    // Runs `job` on one of the threads, in the order given (or where it is taken first); `first`:
    // before everything queued (what frames wait for soonest).
    template <class Work>
    Pending<std::invoke_result_t<Work>> Run(Work&& work, bool first = false) {
        using Result = std::invoke_result_t<Work>;
        Pending<Result> pending;
        pending.job_ = std::make_shared<typename Pending<Result>::Job>();
        pending.job_->task = std::packaged_task<Result()>(std::forward<Work>(work));
        pending.result_ = pending.job_->task.get_future();
        Push(
            [job = pending.job_] {
                if (!job->begun.exchange(true)) job->task();
            },
            first);
        return pending;
    }

    // A job queued and not begun goes before everything queued (once): a frame waits for it.
    template <class Result>
    void Hurry(Pending<Result>& pending) {
        auto job = pending.job_;
        if (job == nullptr || job->begun || job->hurried) return;
        job->hurried = true;
        Push(
            [job] {
                if (!job->begun.exchange(true)) job->task();
            },
            true);
    }

    // The cores this process may run on, less one for the frame loop, from two to four.
    static int DefaultThreads();
    int Threads() const { return wanted_; }

  private:
    void Push(std::function<void()> job, bool first);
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
