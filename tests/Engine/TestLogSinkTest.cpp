// The log every test runs under: an error the test does not expect fails it, wherever it comes
// from (a direct call, a hook that throws, a capture that reads the lines).

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/App.h"
#include "Engine/Component.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Support/ExpectLoggedError.h"
#include "Support/LogCapture.h"

namespace Engine::Tests {
namespace {

class ThrowsEveryFrame : public Component {
  protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

// A frame in which a hook throws: the engine logs it and goes on.
void StepAFrameWithAThrowingHook() {
    App app;
    CreateGameObject("thrower")->AddComponent<ThrowsEveryFrame>();
    app.Step(1.0f / 60.0f);
}

void LogAnErrorUnderACapture() {
    TestSupport::LogCapture capture;
    Log::Error("seen by the capture too");
}

void ExpectAnErrorThatNeverComes() {
    TestSupport::ExpectLoggedError expected("never logged");
}

TEST(TestLogSink, AnUnexpectedErrorFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(Log::Error("plain failure"), "plain failure");
    EXPECT_NONFATAL_FAILURE(StepAFrameWithAThrowingHook(), "update failed");
    EXPECT_NONFATAL_FAILURE(LogAnErrorUnderACapture(), "seen by the capture too");
}

TEST(TestLogSink, WarningsAndExpectedErrorsDoNot) {
    TestSupport::LogCapture capture;
    Log::Warning("only a warning");
    {
        TestSupport::ExpectLoggedError expected("update failed");
        StepAFrameWithAThrowingHook();
        EXPECT_EQ(expected.Seen(), 1);
    }
    EXPECT_EQ(capture.Warnings(), std::vector<std::string>{"only a warning"});
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(TestLogSink, AnExpectedErrorThatNeverComesFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ExpectAnErrorThatNeverComes(), "never logged");
}

}  // namespace
}  // namespace Engine::Tests
