#include "Engine/Platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Engine::Platform::WorkerPool;

namespace {

TEST(WorkerPool, RunsEveryJobOnItsThreadsAndHandsBackItsResult) {
    WorkerPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<WorkerPool::Pending<std::thread::id>> ran;
    for (int i = 0; i < 20; ++i) ran.push_back(pool.Run([] { return std::this_thread::get_id(); }));
    // Waited for until done, so that none is taken here.
    for (auto& job : ran) {
        while (!job.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_NE(job.Take(), caller);
    }
    WorkerPool::Pending<std::string> text = pool.Run([] { return std::string("made"); });
    EXPECT_EQ(text.Take(), "made");
}

TEST(WorkerPool, NeverRunsMoreJobsAtOnceThanItHasThreads) {
    constexpr int Threads = 2;
    WorkerPool pool(Threads);
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    std::vector<WorkerPool::Pending<int>> jobs;
    for (int i = 0; i < 12; ++i) {
        jobs.push_back(pool.Run([&] {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
            return 0;
        }));
    }
    for (auto& job : jobs) {
        while (!job.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LE(most.load(), Threads);
    EXPECT_GE(most.load(), 1);
}

// What a frame waits for and no thread has begun is made on the frame's own thread at once,
// not after the jobs queued before it; one begun elsewhere is waited for, and made once.
TEST(WorkerPool, AJobTakenBeforeAnyThreadBeganItIsMadeWhereItIsTaken) {
    WorkerPool pool(1);
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    std::promise<void> started;
    WorkerPool::Pending<int> busy = pool.Run([&, go] {
        started.set_value();
        go.wait();
        return 1;
    });
    std::atomic<int> runs = 0;
    WorkerPool::Pending<std::thread::id> queued = pool.Run([&] {
        ++runs;
        return std::this_thread::get_id();
    });
    started.get_future().wait();  // the one thread is held by the first job
    EXPECT_EQ(queued.Take(), std::this_thread::get_id());
    release.set_value();
    EXPECT_EQ(busy.Take(), 1);
    // The thread comes to the queued job later and leaves it: it was made.
    WorkerPool::Pending<int> last = pool.Run([] { return 3; });
    while (!last.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(runs.load(), 1);
}

// What a frame is about to wait for goes before what is made for later frames: asked for first,
// or hurried once it is queued; hurried, it is still made once.
TEST(WorkerPool, WhatAFrameWaitsForGoesBeforeWhatIsMadeForLater) {
    WorkerPool pool(1);
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    std::promise<void> started;
    std::mutex mutex;
    std::vector<std::string> order;
    auto note = [&](const char* name) {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(name);
        return 0;
    };
    WorkerPool::Pending<int> busy = pool.Run([&, go] {
        started.set_value();
        go.wait();
        return 0;
    });
    started.get_future().wait();
    WorkerPool::Pending<int> later = pool.Run([&] { return note("later"); });
    WorkerPool::Pending<int> hurried = pool.Run([&] { return note("hurried"); });
    WorkerPool::Pending<int> first = pool.Run([&] { return note("first"); }, true);
    pool.Hurry(hurried);
    pool.Hurry(hurried);
    release.set_value();
    for (WorkerPool::Pending<int>* job : {&later, &hurried, &first}) {
        while (!job->Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    WorkerPool::Pending<int> last = pool.Run([] { return 0; });
    while (!last.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(order, (std::vector<std::string>{"hurried", "first", "later"}));
}

TEST(WorkerPool, GoingAwayFinishesWhatIsBegunAndLeavesTheRestToBeTaken) {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    std::atomic<bool> finished = false;
    WorkerPool::Pending<int> begun;
    WorkerPool::Pending<int> waiting;
    std::thread releaser;
    {
        WorkerPool pool(1);
        begun = pool.Run([&, go] {
            started.set_value();
            go.wait();
            finished = true;
            return 1;
        });
        waiting = pool.Run([] { return 2; });
        started.get_future().wait();
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release.set_value();
        });
    }  // waits for the first job; the second is never begun there
    releaser.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(begun.Take(), 1);
    EXPECT_FALSE(waiting.Ready());
    EXPECT_EQ(waiting.Take(), 2);
}

TEST(WorkerPool, LeavesACoreForTheFrames) {
    const int threads = WorkerPool::DefaultThreads();
    EXPECT_GE(threads, 2);
    EXPECT_LE(threads, 4);
    EXPECT_LE(threads, std::max(2, static_cast<int>(std::thread::hardware_concurrency()) - 1));
    EXPECT_EQ(WorkerPool(0).Threads(), 1);
}

}  // namespace
