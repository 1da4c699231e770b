#include "Engine/Platform/WorkerPool.h"

#include <algorithm>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Engine::Platform {

namespace {

// Work made ahead yields to the frame loop: on a phone's few cores it must never make a frame
// late. It runs when the cores would idle otherwise, or else at a low niceness (Linux's niceness
// is the calling thread's own).
void YieldToFrames() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    sched_param idle{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

WorkerPool::WorkerPool(int threads) : wanted_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

int WorkerPool::DefaultThreads() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
    // At least two: a long picture on one does not keep the rest waiting (at the lowest priority
    // they take nothing from the frames).
    return std::clamp(cores - 1, 2, 4);
}

void WorkerPool::Push(std::function<void()> job, bool first) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (first)
            jobs_.push_front(std::move(job));
        else
            jobs_.push_back(std::move(job));
        if (idle_ == 0 && static_cast<int>(threads_.size()) < wanted_)
            threads_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void WorkerPool::Work() {
    YieldToFrames();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace Engine::Platform
