/*
 * Tests the logger's placeholder formatting and its forwarding to the engine log. Format is
 * checked against a table of cases, and forwarding by comparing the captured lines with their
 * levels. The forwarding fixture switches logging on, whatever the setting was, and puts the old
 * value back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/TolvLogger.h"
#include "Engine/Log.h"
#include "Support/CaseName.h"
#include "Support/ExpectLoggedError.h"
#include "Support/LogCapture.h"

namespace Tolvar::Tests {
namespace {

using Core::TolvLogger;

struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
};

class TolvLoggerFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TolvLoggerFormat, PutsArgumentsInByNumber) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(TolvLogger::Format(c.format, c.args), c.expected);
}

// Doubled braces give single ones, and a format or width such as ":D2" or ",4" is dropped, so 5
// and 6 give "5/6". A placeholder that cannot be filled stays as written, whether its number is
// too high, its brace is not closed or it holds no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, TolvLoggerFormat,
    ::testing::Values(FormatCase{"Level {0}", {"12"}, "Level 12"},
                      FormatCase{"{1} then {0} then {1}", {"a", "b"}, "b then a then b"},
                      FormatCase{"{{0}} is {0}", {"x"}, "{0} is x"},
                      FormatCase{"{0:D2}/{1,4}", {"5", "6"}, "5/6"},
                      FormatCase{"missing {2}", {"a"}, "missing {2}"},
                      FormatCase{"open {0", {"a"}, "open {0"}, FormatCase{"{x}", {"a"}, "{x}"},
                      FormatCase{"", {}, ""}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest wants unique, non-empty case names without braces or spaces, so the format
        // string cannot serve as the name directly.
        return TestSupport::SpelledName(info.param.format);
    });

class TolvLoggerForwarding : public ::testing::Test {
  protected:
    void SetUp() override {
        wasEnabled = Engine::Log::Enabled();
        Engine::Log::SetEnabled(true);
    }
    void TearDown() override { Engine::Log::SetEnabled(wasEnabled); }
    bool wasEnabled = true;
    TestSupport::LogCapture logged;
};

TEST_F(TolvLoggerForwarding, EachOperationReachesTheEngineLogAtItsLevel) {
    // Both texts match exactly what the two error calls below produce.
    TestSupport::ExpectLoggedError errorLine("error");
    TestSupport::ExpectLoggedError errorFormat("bad x");
    TolvLogger::Log("info");
    TolvLogger::LogWarning(42);
    TolvLogger::LogError(std::string("error"));
    TolvLogger::LogFormat("{0}+{1}", 1, 2.5);
    TolvLogger::LogErrorFormat("bad {0}", "x");
    using L = Engine::LogLevel;
    const std::vector<std::pair<L, std::string>> expected{{L::Info, "info"},
                                                          {L::Warning, "42"},
                                                          {L::Error, "error"},
                                                          {L::Info, "1+2.5"},
                                                          {L::Error, "bad x"}};
    // Comparing the whole list also catches an extra, missing or reordered line.
    EXPECT_EQ(logged.Lines(), expected);
}

}  // namespace
}  // namespace Tolvar::Tests
