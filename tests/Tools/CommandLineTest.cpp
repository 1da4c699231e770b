// The level tool's command lines: every mistake gets one clear message and exit code 2, help
// is asked for and given, and thread and worker counts stay within the cores the process may
// use.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Support/CaseName.h"
#include "lumora-levels/CheckCommand.h"
#include "lumora-levels/CommandLine.h"
#include "lumora-levels/CpuCores.h"
#include "lumora-levels/GenerateCommand.h"
#include "lumora-levels/SolveCommand.h"
#include "lumora-levels/TraceCommand.h"

namespace {

namespace fs = std::filesystem;

using CommandFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// The path is joined on the first call and kept for the whole run, so the reference stays valid.
const std::string& Catalogue() {
    static const std::string path =
        (fs::path(LUMORA_SOURCE_DIR) / "assets/lumora_levels.txt").string();
    return path;
}

struct BadLine {
    const char* name;
    // The four commands share this signature: arguments without the program name, then the streams
    // for output and messages. The result is the exit code.
    CommandFn run;
    std::vector<std::string> args;  // "CAT" stands for the shipped catalogue
    std::string says;               // in the first line of the message
};

class ToolCommandLine : public ::testing::TestWithParam<BadLine> {};

// Holds for every refusal: exit code 2, nothing on the output stream, so a script reading it never
// takes a message for a result, and the reason in the very first line of the error stream.
TEST_P(ToolCommandLine, IsRefusedWithOneMessageAndExitCodeTwo) {
    const BadLine& c = GetParam();
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
        if (a == "CAT") a = Catalogue();
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(c.run(args, out, err), 2);
    EXPECT_EQ(out.str(), "");
    const std::string message = err.str();
    // Without a line break find gives npos, and substr then takes the whole message.
    const std::string first = message.substr(0, message.find('\n'));
    EXPECT_NE(first.find(c.says), std::string::npos) << message;
}

// The upper limit in the messages depends on the machine, so the expected text is built from the
// same count. It has to stand above the table, since objects at namespace scope in one file are
// initialised from top to bottom.
const std::string Cores = std::to_string(CpuCores::Usable());

// Several values sit at a limit. 4294967297 is 2^32 + 1 and would pass as a count of 1 if it were
// cut to 32 bits. 2147483647 is the largest 32-bit int, so a second id after it would overflow,
// and 99999999 with a count of 2 would need id 100000000. /dev/zero can be opened but never ends,
// so reading it to the end would hang the test. Zero is within the range for threads and workers
// but is refused for states and counts.
INSTANTIATE_TEST_SUITE_P(
    Lines, ToolCommandLine,
    ::testing::Values(
        BadLine{"GenerateNegativeThreads",
                &GenerateCommand::Run,
                {"--threads", "-1"},
                "--threads wants a whole number from 0 to " + Cores},
        BadLine{
            "GenerateThousandThreads", &GenerateCommand::Run, {"--threads", "1000"}, "not '1000'"},
        BadLine{"CheckNegativeThreads",
                &CheckCommand::Run,
                {"CAT", "--threads", "-1"},
                "--threads wants"},
        BadLine{"CheckNegativeWorkers",
                &CheckCommand::Run,
                {"CAT", "--workers", "-1"},
                "--workers wants a whole number from 0 to " + Cores},
        BadLine{"CheckFlagWithAValue",
                &CheckCommand::Run,
                {"CAT", "--json=1", "--model-only"},
                "option --json takes no value"},
        BadLine{
            "CheckUnknownOption", &CheckCommand::Run, {"CAT", "--fast"}, "unknown option --fast"},
        BadLine{"CheckFolder", &CheckCommand::Run, {"/tmp"}, "cannot read catalogue '/tmp'"},
        BadLine{"CheckEndlessDevice",
                &CheckCommand::Run,
                {"/dev/zero", "--model-only"},
                "cannot read catalogue '/dev/zero'"},
        BadLine{"CheckNoStates",
                &CheckCommand::Run,
                {"CAT", "--max-states", "0"},
                "--max-states wants"},
        BadLine{"SolveUnknownOption",
                &SolveCommand::Run,
                {"CAT", "--level", "3", "--depth", "4"},
                "unknown option --depth"},
        BadLine{
            "SolveNegativeLevel", &SolveCommand::Run, {"CAT", "--level", "-1"}, "--level wants"},
        BadLine{"SolveMissingLevel",
                &SolveCommand::Run,
                {"CAT", "--level", "4000"},
                "no level with id 4000"},
        BadLine{"SolveNoStates",
                &SolveCommand::Run,
                {"CAT", "--level", "3", "--max-states", "0"},
                "--max-states wants"},
        BadLine{"TraceUnknownOption",
                &TraceCommand::Run,
                {"CAT", "--level=3", "--speed=2"},
                "unknown option --speed"},
        BadLine{"GenerateUnknownOption",
                &GenerateCommand::Run,
                {"--colours", "2"},
                "unknown option --colours"},
        BadLine{"GenerateLastIdOfAll",
                &GenerateCommand::Run,
                {"--first-id", "2147483647", "--count", "2"},
                "--first-id wants"},
        BadLine{"GenerateIdsPastTheLast",
                &GenerateCommand::Run,
                {"--first-id", "99999999", "--count", "2"},
                "past the last level id 99999999"},
        BadLine{"GenerateNoCount", &GenerateCommand::Run, {"--count", "0"}, "--count wants"},
        BadLine{
            "GenerateHugeCount", &GenerateCommand::Run, {"--count", "4294967297"}, "--count wants"},
        BadLine{"GenerateACatalogue", &GenerateCommand::Run, {"CAT"}, "takes no catalogue"}),
    [](const ::testing::TestParamInfo<BadLine>& info) {
        return TestSupport::CaseName(info.param.name);
    });

TEST(ToolCommandLine, EveryCommandAnswersHelp) {
    // Help that was asked for is a result and no mistake: it goes to the output stream with exit
    // code 0, and the error stream stays empty.
    for (CommandFn run :
         {&CheckCommand::Run, &SolveCommand::Run, &TraceCommand::Run, &GenerateCommand::Run}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run({"--help"}, out, err), 0);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(out.str().rfind("usage: lumora-levels ", 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

// The program itself, as a shell runs it.
int RunTool(const std::string& args, std::string* output) {
    // Both streams are joined into one pipe, so output holds messages as well as results. The
    // arguments reach the shell unquoted and are split at spaces.
    const std::string command =
        (fs::path(LUMORA_BINARY_DIR) / "lumora-levels").string() + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) *output += buffer;
    // pclose waits for the program and returns a wait status, not the exit code. A program ended
    // by a signal has no exit code and gives -1, which no test here expects.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ToolCommandLine, TheProgramAnswersHelpAndRefusesAnUnknownCommand) {
    for (const char* help : {"--help", "-h", "help"}) {
        std::string output;
        EXPECT_EQ(RunTool(help, &output), 0) << output;
        EXPECT_EQ(output.rfind("usage: lumora-levels COMMAND", 0), 0u) << output;
    }
    std::string output;
    // Run through the shell to cover the choice of the command in the program's own main, which
    // the direct calls above skip.
    EXPECT_EQ(RunTool("verify", &output), 2);
    EXPECT_EQ(output.rfind("unknown command 'verify'", 0), 0u) << output;
}

// A process pinned to one core (taskset -c 0) gets one thread and one worker, whatever it asks.
TEST(CpuCores, FollowTheAffinityOfTheProcess) {
    // The affinity is narrowed in a child process, because it would otherwise stay on one core for
    // all the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        // The two exit codes tell the causes apart: 10 when core 0 cannot be chosen, 11 when a
        // check below fails. _exit leaves at once, without running the parent's exit handlers or
        // flushing its copied buffers a second time.
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(10);
        // Bound(0) means as many as are usable, here 1, and Bound(8) is cut down to the same 1.
        bool ok = CpuCores::Usable() == 1 && CpuCores::Bound(0) == 1 && CpuCores::Bound(8) == 1;
        std::ostringstream out;
        std::ostringstream err;
        // With one usable core the range is 0 to 1, so asking for 2 threads is refused with exit
        // code 2.
        ok = ok && CheckCommand::Run({Catalogue(), "--threads", "2"}, out, err) == 2;
        _exit(ok ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code below has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent still has its own cores; the child's affinity has not touched them.
    EXPECT_GE(CpuCores::Usable(), 1u);
    EXPECT_EQ(CpuCores::Bound(0), CpuCores::Usable());
    EXPECT_EQ(CpuCores::Bound(1), 1u);
}

// The first list names the options without a value, the second those that take one, written either
// after an equals sign or as the next argument.
TEST(CommandLine, ReadsBothFormsOfValuesAndKeepsEveryRepeat) {
    CommandLine line({"cat.txt", "--level=5", "--tap", "1,2", "--tap=3,4", "--json"}, {"json"},
                     {"level", "tap"});
    // Has to be checked before the failing Number call below, which sets the error.
    EXPECT_EQ(line.Error(), "");
    EXPECT_EQ(line.Positional(), std::vector<std::string>{"cat.txt"});
    EXPECT_EQ(line.Value("level"), "5");
    EXPECT_EQ(line.Values("tap"), (std::vector<std::string>{"1,2", "3,4"}));
    EXPECT_TRUE(line.Has("json"));
    // The arguments after the name are the fallback and the lowest and highest value allowed. 5
    // lies within 0 to 9 and is returned.
    EXPECT_EQ(line.Number("level", 0, 0, 9), 5);
    // The same 5 lies outside 6 to 9: the call returns the fallback 0 and leaves the reason in
    // Error, so a caller must look there and not at the number.
    EXPECT_EQ(line.Number("level", 0, 6, 9), 0);
    EXPECT_NE(line.Error().find("from 6 to 9"), std::string::npos);
}

}  // namespace
