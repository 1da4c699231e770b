/*
 * Writes each log line to stderr and turns an error logged during a running test into a failure of
 * that test. Register appends a listener that installs Receive again as each test starts and flips
 * inTest around it. Receive then looks through the expectations that Expect and Forget keep in the
 * shared state, which one mutex guards.
 */
#include "Support/TestLogSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <mutex>
#include <vector>

#include "Support/ExpectLoggedError.h"

namespace TestSupport {

namespace {

struct SinkState {
    std::mutex mutex;
    // Borrowed pointers: each expectation must call Forget before it dies, or Receive would follow
    // a dangling pointer.
    std::vector<ExpectLoggedError*> expected;
    bool inTest = false;
};

SinkState& State() {
    static SinkState state;
    return state;
}

const char* Tag(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Info:
            return "info";
        case Engine::LogLevel::Warning:
            return "warning";
        case Engine::LogLevel::Error:
            return "error";
        case Engine::LogLevel::Event:
            return "event";
    }
    return "info";
}

class SinkListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            State().inTest = true;
        }
        Engine::Log::SetSink(&TestLogSink::Receive);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().inTest = false;
    }
};

}  // namespace

void TestLogSink::Register() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SinkListener);
    // Covers lines logged before the first test; with inTest still false they are printed but fail
    // nothing.
    Engine::Log::SetSink(&TestLogSink::Receive);
}

void TestLogSink::Receive(Engine::LogLevel level, const std::string& message) {
    std::cerr << "[" << Tag(level) << "] " << message << '\n';
    if (level != Engine::LogLevel::Error) return;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (!State().inTest) return;
        // Newest first, so an inner expectation takes the error before an outer one that matches
        // too, and only one counts it. Matches runs under the lock and must not log an error
        // itself.
        for (auto it = State().expected.rbegin(); it != State().expected.rend(); ++it) {
            if ((*it)->Matches(message)) {
                (*it)->Count();
                return;
            }
        }
    }
    // Reached with the mutex released, since it is not recursive and reporting the failure may log
    // again.
    ADD_FAILURE() << "an error was logged that the test does not expect: " << message;
}

void TestLogSink::Expect(ExpectLoggedError* expectation) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().expected.push_back(expectation);
}

void TestLogSink::Forget(ExpectLoggedError* expectation) {
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& list = State().expected;
    list.erase(std::remove(list.begin(), list.end(), expectation), list.end());
}

}  // namespace TestSupport
