/*
 * Runs WorkerProcesses::Map with different worker counts and checks the vector of strings it
 * returns, one answer for each index. The tests share no state: each makes its own call and reads
 * the answers by index, because the order in which workers finish must not show. Work that dies or
 * throws is expected to leave a text in its own slot.
 */
#include "lumora-levels/WorkerProcesses.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

TEST(WorkerProcesses, ResultsComeBackInIndexOrder) {
    for (unsigned workers : {1u, 2u, 5u}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        // The answers differ in length, so mixed-up slots or wrongly cut messages show: index 9
        // must give two x and then 9.
        const std::vector<std::string> results = WorkerProcesses::Map(
            40, workers, [](size_t i) { return std::string(i % 7, 'x') + std::to_string(i); });
        ASSERT_EQ(results.size(), 40u);
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i], std::string(i % 7, 'x') + std::to_string(i));
    }
    EXPECT_TRUE(WorkerProcesses::Map(0, 4, [](size_t) { return std::string("x"); }).empty());
}

TEST(WorkerProcesses, WorkRunsInOtherProcessesUnlessThereIsOneWorker) {
    const pid_t here = ::getpid();
    auto where = [here](size_t) { return std::string(::getpid() == here ? "here" : "away"); };
    for (const std::string& r : WorkerProcesses::Map(6, 3, where)) EXPECT_EQ(r, "away");
    for (const std::string& r : WorkerProcesses::Map(6, 1, where)) EXPECT_EQ(r, "here");
}

TEST(WorkerProcesses, LongAnswersArriveWhole) {
    // Longer than a pipe's buffer, so the answer arrives in many reads.
    const std::vector<std::string> results = WorkerProcesses::Map(
        3, 2, [](size_t i) { return std::string(200000 + i, static_cast<char>('a' + i)); });
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(results[i], std::string(200000 + i, static_cast<char>('a' + i)));
}

TEST(WorkerProcesses, ADyingWorkerCostsOnlyItsOwnPiece) {
    const std::vector<std::string> results = WorkerProcesses::Map(12, 2, [](size_t i) {
        // SIGKILL cannot be caught, so the worker has no chance to report its own end. The two
        // deaths could use up both workers, yet the other ten pieces must still be answered.
        if (i == 3) ::raise(SIGKILL);
        if (i == 8) ::_exit(7);
        return "ok " + std::to_string(i);
    });
    for (size_t i = 0; i < results.size(); ++i) {
        if (i == 3) {
            EXPECT_NE(results[i].find("signal 9"), std::string::npos) << results[i];
        } else if (i == 8) {
            EXPECT_NE(results[i].find("status 7"), std::string::npos) << results[i];
        } else {
            EXPECT_EQ(results[i], "ok " + std::to_string(i));
        }
    }
}

TEST(WorkerProcesses, ExceptionsBecomeText) {
    for (unsigned workers : {1u, 2u}) {
        // With one worker the throw happens in the calling process, with two in another one, and
        // the text must be the same. The empty string at index 0 is a valid answer, not a failure.
        const std::vector<std::string> results = WorkerProcesses::Map(2, workers, [](size_t i) {
            if (i == 1) throw std::runtime_error("no board");
            return std::string();
        });
        EXPECT_EQ(results[0], "");
        EXPECT_EQ(results[1], "the replay threw: no board");
    }
}

}  // namespace
