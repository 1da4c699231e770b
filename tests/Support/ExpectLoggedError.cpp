/*
 * Keeps the expectation registered with TestLogSink from construction to destruction, where a
 * count of zero becomes a test failure.
 */
#include "Support/ExpectLoggedError.h"

#include <gtest/gtest.h>

#include "Support/TestLogSink.h"

namespace TestSupport {

ExpectLoggedError::ExpectLoggedError(std::string fragment) : fragment(std::move(fragment)) {
    TestLogSink::Expect(this);
}

ExpectLoggedError::~ExpectLoggedError() {
    TestLogSink::Forget(this);
    if (seen == 0) ADD_FAILURE() << "expected a logged error containing '" << fragment << "'";
}

bool ExpectLoggedError::Matches(const std::string& message) const {
    // An empty fragment matches every message.
    return message.find(fragment) != std::string::npos;
}

}  // namespace TestSupport
