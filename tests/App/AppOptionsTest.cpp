// The measuring options of the command line (--timings and --quit-after) and the window size.

#include "App/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lumora::AppOptions;

// Hands small argument lists to AppOptions::Parse and checks both of its outcomes: an options
// object with the expected fields, or an empty result with a message left in the caller's string.
// Options that need a value are tried with values that must pass and with values that must be
// refused, and refusals are mostly recognised by a piece of their message. Usage() is searched for
// some of the same option names. The tests share no state, so they can run in any order.
TEST(AppOptionsTest, TimingsAndATimedRunAreOffUnlessAsked) {
    std::string error;
    auto options = AppOptions::Parse({}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->timings);
    EXPECT_FALSE(options->quitAfter);
}

TEST(AppOptionsTest, TimingsTakeNoValue) {
    std::string error;
    auto options = AppOptions::Parse({"--timings"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->timings);
    // A value joined on with '=' is refused rather than ignored, so a user who writes --timings=no
    // does not get timings switched on.
    EXPECT_FALSE(AppOptions::Parse({"--timings=yes"}, &error));
    EXPECT_NE(error.find("--timings takes no value"), std::string::npos) << error;
}

TEST(AppOptionsTest, QuitAfterReadsPositiveSeconds) {
    struct Case {
        std::vector<std::string> args;
        double seconds;
    };
    // The value may follow as the next argument or after '=', and the option may stand behind
    // another one; all three forms have to give the same kind of result.
    for (const Case& c : {Case{{"--quit-after", "12"}, 12.0}, Case{{"--quit-after=0.25"}, 0.25},
                          Case{{"--timings", "--quit-after", "3.5"}, 3.5}}) {
        std::string error;
        auto options = AppOptions::Parse(c.args, &error);
        ASSERT_TRUE(options) << error;
        // quitAfter is an optional of its own, so it has to be known to hold a value before the
        // dereference below.
        ASSERT_TRUE(options->quitAfter);
        EXPECT_DOUBLE_EQ(*options->quitAfter, c.seconds);
    }
}

TEST(AppOptionsTest, QuitAfterRefusesWhatIsNoTime) {
    // The first list is spelled out as a vector and the bare ones take their type from it. "5s"
    // starts with a valid number, so reading only the leading digits would not be enough; "nan"
    // can parse as a number but compares false with everything, so a test for "zero or less" alone
    // would let it through.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--quit-after"},
                                                 {"--quit-after", "0"},
                                                 {"--quit-after", "-2"},
                                                 {"--quit-after", "soon"},
                                                 {"--quit-after", "5s"},
                                                 {"--quit-after", "nan"},
                                                 {"--quit-after="}}) {
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, &error)) << args.back();
        EXPECT_NE(error.find("--quit-after"), std::string::npos) << error;
    }
}

// A frame is kept in memory whole (a screenshot of 16384 x 16384 took 2.1 GB): at most 8192 a side.
TEST(AppOptionsTest, TheWindowIsAtMost8192OnASide) {
    struct Case {
        const char* size;
        bool accepted;
    };
    // The bound is tried from both sides and for width and height apart: 8192 passes, 8193 fails
    // in either place, and a side of 0 fails at the lower end.
    for (const Case& c :
         {Case{"8192x8192", true}, Case{"1x8192", true}, Case{"8193x100", false},
          Case{"100x8193", false}, Case{"16384x16384", false}, Case{"0x100", false}}) {
        std::string error;
        auto options = AppOptions::Parse({"--window", c.size}, &error);
        EXPECT_EQ(options.has_value(), c.accepted) << c.size;
        if (!c.accepted) {
            EXPECT_NE(error.find("each 1 to 8192"), std::string::npos) << error;
        }
    }
}

TEST(AppOptionsTest, UsageNamesTheMeasuringOptions) {
    const std::string usage = AppOptions::Usage();
    EXPECT_NE(usage.find("--timings"), std::string::npos);
    EXPECT_NE(usage.find("--quit-after S"), std::string::npos);
}

TEST(AppOptionsTest, FrameTimesWantAFile) {
    std::string error;
    auto none = AppOptions::Parse({}, &error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->frameTimes.empty());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frame-times", "/tmp/f.txt"},
          std::vector<std::string>{"--frame-times=/tmp/f.txt"}}) {
        auto options = AppOptions::Parse(args, &error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->frameTimes, "/tmp/f.txt");
    }
    EXPECT_FALSE(AppOptions::Parse({"--frame-times"}, &error));
    // An empty name after '=' counts as no name at all. The message is looked at after this second
    // refusal.
    EXPECT_FALSE(AppOptions::Parse({"--frame-times="}, &error));
    EXPECT_NE(error.find("--frame-times wants a file name"), std::string::npos) << error;
}

}  // namespace

TEST(AppOptionsTest, OpenTakesACodeOrALinkWithinItsBound) {
    std::string error;
    for (const std::string& value :
         {std::string("AQIDBA"), std::string("https://example.org/lumora/#l=AQIDBA"),
          std::string("#d=2027-01-03")}) {
        auto options = AppOptions::Parse({"--open", value}, &error);
        ASSERT_TRUE(options) << value << ": " << error;
        EXPECT_EQ(options->open, value);
    }
    EXPECT_TRUE(AppOptions::Parse({}, &error)->open.empty());
    // Refused are an empty value, text with a space in it, a link without a '#' part, and a code
    // that is too long: "#l=" adds 3 characters to MaxOpenLength letters, so the whole is 3 over
    // the bound.
    for (const std::string& value :
         {std::string(""), std::string("my level"), std::string("https://example.org/"),
          "#l=" + std::string(AppOptions::MaxOpenLength, 'A')}) {
        // Emptied in each round, so that a message left by the round before cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(AppOptions::Parse({"--open", value}, &error)) << value;
        EXPECT_NE(error.find("--open wants a level code or a link"), std::string::npos) << error;
    }
    EXPECT_FALSE(AppOptions::Parse({"--open"}, &error));
    EXPECT_NE(AppOptions::Usage().find("--open CODE|LINK"), std::string::npos);
}
