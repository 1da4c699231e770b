// lumora-levels trace: the real board, pinned against points worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Support/CaseName.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/GameHarness.h"
#include "lumora-levels/TraceCommand.h"

namespace {

// Level 5, 6 x 6. Blue source (0, 0) facing right; L block (0, 3) facing down; blue crystal
// (4, 3); red source (2, 2) facing left; red crystal (2, 5); a row pair on row 2.
const char* const PinnedLevel =
    "5|6|6|300|0,0,10,1,1;0,3,2,2,-1;4,3,0,0,1;2,2,10,3,0;2,5,0,0,0|3,0@";

class TraceCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("lumora-trace-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(path) << PinnedLevel;
    }
    void TearDown() override { std::filesystem::remove(path); }

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), path.string());
        return TraceCommand::Run(args, out, err);
    }

    std::filesystem::path path;
    std::ostringstream out;
    std::ostringstream err;
};

// By hand, with cell (r, c) centred at (2c - 5, 2r - 4.85):
// Blue: source centre (-5, -4.85). The L at (0, 3), centre (1, -4.85), faces down: open down
// and left. The beam comes in through its open left side, so it turns at C = (1, -4.85) and
// leaves down only (line 0), to the bottom wall's top edge -6.85 + 0.9 + 0.2 = -5.75; the
// entry side takes line 1 with no segment.
// Red: source centre (-1, -0.85), facing left: gate One of the row pair stands at -5 - 1.2 =
// -6.2, 0.6 wide, so the beam stops at -5.9 and comes back on line 1 from gate Two at 6.2. The
// red crystal at (2, 5) broke on the first trace; the retrace passes its cell and stops at the
// red source's own right edge, -1 + 0.6 = -0.4. Red is then all gone, so its source is Complete.
const char* const BeforeTaps =
    R"({"level":5,"taps":[],"won":false,"sources":[)"
    R"({"cell":[0,0],"color":1,"state":"Idle","points":[[-5.0,-4.85,0,0],[1.0,-4.85,0,1],[1.0,-5.75,0,2],[1.0,-4.85,1,1]]},)"
    R"({"cell":[2,2],"color":0,"state":"Complete","points":[[-1.0,-0.85,0,0],[-5.9,-0.85,0,3],[6.2,-0.85,1,0],[-0.4,-0.85,1,3]]}],)"
    R"("crystals":[{"cell":[4,3],"color":1,"broken":false},{"cell":[2,5],"color":0,"broken":true}]})";

// After a press on (0, 3) the L faces left: open left and up. The beam enters through the open
// left side (line 0 ends at C) and leaves up on line 1, breaks the blue crystal at (4, 3) and,
// traced again, passes its cell to the top wall's lower edge 13.15 - 0.8 - 0.2 = 6.15. The last
// crystal is gone: the level is won. The press on the empty cell (1, 1) changes nothing.
const char* const AfterTaps =
    R"({"level":5,"taps":[[0,3],[1,1]],"won":true,"sources":[)"
    R"({"cell":[0,0],"color":1,"state":"Complete","points":[[-5.0,-4.85,0,0],[1.0,-4.85,0,1],[1.0,-4.85,1,1],[1.0,6.15,1,0]]},)"
    R"({"cell":[2,2],"color":0,"state":"Complete","points":[[-1.0,-0.85,0,0],[-5.9,-0.85,0,3],[6.2,-0.85,1,0],[-0.4,-0.85,1,3]]}],)"
    R"("crystals":[{"cell":[4,3],"color":1,"broken":true},{"cell":[2,5],"color":0,"broken":true}]})";

TEST_F(TraceCommandTest, PinnedLevelBeforeAnyTap) {
    ASSERT_EQ(Run({"--level", "5"}), 0) << err.str();
    EXPECT_EQ(out.str(), std::string(BeforeTaps) + "\n");
}

TEST_F(TraceCommandTest, PinnedLevelAfterATurnAndARefusedTap) {
    ASSERT_EQ(Run({"--level", "5", "--tap", "0,3", "--tap", "1,1"}), 0) << err.str();
    EXPECT_EQ(out.str(), std::string(AfterTaps) + "\n");
}

TEST_F(TraceCommandTest, MirroredAndRecolouredReplay) {
    // Left to right: the blue source stands at (0, 5) facing left, the L at (0, 2) facing
    // right (open right and down); red (colour 0) is shown as colour 3. The beam now comes in
    // through the first open side in serving order, so line 0 ends at C and line 1 goes down.
    ASSERT_EQ(Run({"--level", "5", "--flip", "h", "--colors", "3,1,2,0,4,5,6,7"}), 0) << err.str();
    const Engine::Json json = Engine::Json::parse(out.str());
    EXPECT_EQ(json["sources"][0]["cell"].dump(), "[0,5]");
    EXPECT_EQ(json["sources"][0]["points"].dump(),
              "[[5.0,-4.85,0,0],[-1.0,-4.85,0,3],[-1.0,-4.85,1,3],[-1.0,-5.75,1,2]]");
    EXPECT_EQ(json["sources"][1]["color"], 3);
    EXPECT_EQ(json["crystals"][1]["cell"].dump(), "[2,0]");
}

struct BadArgs {
    std::vector<std::string> args;
};

// "--level 5 --tap 1" becomes "level_5_tap_1".
std::string BadArgsName(const std::vector<std::string>& args) {
    if (args.empty()) return "NoArguments";
    std::string name;
    for (const std::string& arg : args) {
        if (!name.empty()) name += '_';
        name += TestSupport::CaseName(arg.substr(std::min(arg.find_first_not_of('-'), arg.size())));
    }
    return name;
}

class TraceCommandBadArgs : public TraceCommandTest,
                            public ::testing::WithParamInterface<BadArgs> {};

TEST_P(TraceCommandBadArgs, AreRefusedWithUsage) {
    EXPECT_EQ(Run(GetParam().args), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(err.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Args, TraceCommandBadArgs,
    ::testing::Values(BadArgs{{}}, BadArgs{{"--level", "9"}}, BadArgs{{"--level", "x"}},
                      BadArgs{{"--level", "5", "--tap", "1"}},
                      BadArgs{{"--level", "5", "--flip", "diagonal"}},
                      BadArgs{{"--level", "5", "--colors", "0,1,2"}},
                      BadArgs{{"--level", "5", "--colors", "0,1,2,3,4,5,6,8"}},
                      BadArgs{{"--level", "5", "--speed", "2"}}, BadArgs{{"--level"}}),
    [](const ::testing::TestParamInfo<BadArgs>& info) { return BadArgsName(info.param.args); });

TEST(GameHarness, ReportsWhetherAPressTurnedABlock) {
    LevelsData catalogue;
    catalogue.LoadFromText(PinnedLevel);
    GameHarness harness;
    ASSERT_TRUE(harness.Load(catalogue.ListLevelData().at(0)));
    EXPECT_FALSE(harness.Tap(Engine::Int2(1, 1)));  // empty cell
    EXPECT_FALSE(harness.Tap(Engine::Int2(4, 3)));  // crystal
    EXPECT_FALSE(harness.Won());
    EXPECT_TRUE(harness.Tap(Engine::Int2(0, 3)));
    EXPECT_TRUE(harness.Won());
    EXPECT_TRUE(harness.State().crystals.at(0).broken);
}

TEST(GameHarness, ForwardsTheBoardsWarnings) {
    LevelsData catalogue;
    catalogue.LoadFromText("3|6|6|300|0,0,10,0,1;9,9,0,0,1||");
    GameHarness harness;
    ASSERT_TRUE(harness.Load(catalogue.ListLevelData().at(0)));
    ASSERT_EQ(harness.Messages().size(), 1u);
    EXPECT_NE(harness.Messages()[0].find("9,9,0,0,1"), std::string::npos);
}

}  // namespace
