#pragma once
// The log of every test. Lines are written to stderr as without a sink, and an error logged
// while a test runs fails that test, unless an ExpectLoggedError in scope matches it: a failure
// that the game only logs must not pass for success. The test main registers it; it is put in
// place again before every test, so a test that replaced the sink cannot blind the next one.

#include <string>

#include "Engine/Log.h"

namespace TestSupport {

class ExpectLoggedError;

class TestLogSink {
  public:
    // Adds the listener that installs the sink before each test.
    static void Register();
    // The sink itself; LogCapture passes every line it records on to whatever sink it replaced,
    // which in a test is this one.
    static void Receive(Engine::LogLevel level, const std::string& message);

  private:
    friend class ExpectLoggedError;
    static void Expect(ExpectLoggedError* expectation);
    static void Forget(ExpectLoggedError* expectation);
};

}  // namespace TestSupport
