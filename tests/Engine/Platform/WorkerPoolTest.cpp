#include "Engine/Platform/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

using Engine::Platform::WorkerPool;

namespace {

TEST(WorkerPool, RunsEveryJobOnItsThreadsAndHandsBackItsResult) {
    WorkerPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::future<std::thread::id>> ran;
    for (int i = 0; i < 20; ++i) ran.push_back(pool.Run([] { return std::this_thread::get_id(); }));
    for (auto& job : ran) EXPECT_NE(job.get(), caller);
    std::future<std::string> text = pool.Run([] { return std::string("made"); });
    EXPECT_EQ(text.get(), "made");
}

TEST(WorkerPool, NeverRunsMoreJobsAtOnceThanItHasThreads) {
    constexpr int Threads = 2;
    WorkerPool pool(Threads);
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    std::vector<std::future<void>> jobs;
    for (int i = 0; i < 12; ++i) {
        jobs.push_back(pool.Run([&] {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
        }));
    }
    for (auto& job : jobs) job.get();
    EXPECT_LE(most.load(), Threads);
    EXPECT_GE(most.load(), 1);
}

TEST(WorkerPool, GoingAwayFinishesWhatIsBegunAndDropsWhatIsNot) {
    std::promise<void> started;
    std::promise<void> release;
    std::future<void> go = release.get_future();
    std::atomic<bool> finished = false;
    std::future<int> begun;
    std::future<int> waiting;
    {
        WorkerPool pool(1);
        begun = pool.Run([&] {
            started.set_value();
            go.wait();
            finished = true;
            return 1;
        });
        waiting = pool.Run([] { return 2; });
        started.get_future().wait();
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release.set_value();
        });
        releaser.detach();
    }  // waits for the first job, drops the second
    EXPECT_TRUE(finished);
    EXPECT_EQ(begun.get(), 1);
    EXPECT_THROW(waiting.get(), std::future_error);
}

TEST(WorkerPool, LeavesACoreForTheFrames) {
    const int threads = WorkerPool::DefaultThreads();
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, 4);
    EXPECT_LE(threads, std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1));
    EXPECT_EQ(WorkerPool(0).Threads(), 1);
}

}  // namespace
