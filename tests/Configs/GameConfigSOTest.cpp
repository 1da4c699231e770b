/*
 * Checks how the game configuration is read from JSON, what replaces missing or unusable parts,
 * and how the active configuration is kept. Load() goes through the asset file and FromText()
 * takes the text directly, so most fallback cases need no file. The captured log is part of the
 * result: absent members are silent, while unusable input gives one warning. Active() holds on to
 * its configuration until it is replaced or the process state is reset.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Configs/GameConfigSO.h"
#include "Data/DataTestEnv.h"
#include "Engine/Log.h"
#include "Engine/ProcessState.h"
#include "Support/LogCapture.h"

namespace Tolvar::Tests {
namespace {

using Config::GameConfigSO;
using Data::RunningMode;

class GameConfigSOTest : public DataTestEnv {
  protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        Engine::ProcessState::Reset();  // no configuration set: the asset's, as in the game
    }
    void TearDown() override { DataTestEnv::TearDown(); }
    static void ExpectDefaults(const GameConfigSO& config) {
        EXPECT_EQ(config.runningMode, RunningMode::Production);
        EXPECT_EQ(config.numOfLevels, 40);
        EXPECT_FALSE(config.unlockAllLevels);
    }
    // Built with the fixture, so it captures before SetUp runs. A test that counts warnings more
    // than once clears it in between.
    TestSupport::LogCapture logged;
};

// "fixTopPosition" stood in earlier assets; nothing reads it, so it is passed over in silence.
TEST_F(GameConfigSOTest, ReadsTheAsset) {
    WriteAsset("config/game_config.json",
               R"({"runningMode": "Test", "numOfLevels": 80, "unlockAllLevels": true,
                   "fixTopPosition": true})");
    const GameConfigSO config = GameConfigSO::Load();
    EXPECT_EQ(config.runningMode, RunningMode::Test);
    EXPECT_EQ(config.numOfLevels, 80);
    EXPECT_TRUE(config.unlockAllLevels);
    EXPECT_TRUE(logged.Warnings().empty());
}

TEST_F(GameConfigSOTest, ZeroAndOneAreReadAsSwitches) {
    EXPECT_TRUE(GameConfigSO::FromText(std::string(R"({"unlockAllLevels": 1})")).unlockAllLevels);
    EXPECT_FALSE(GameConfigSO::FromText(std::string(R"({"unlockAllLevels": 0})")).unlockAllLevels);
    EXPECT_TRUE(logged.Warnings().empty());
}

TEST_F(GameConfigSOTest, MissingFileGivesTheDefaultsWithOneWarning) {
    // No asset is written first, so Load() finds no file.
    ExpectDefaults(GameConfigSO::Load());
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

TEST_F(GameConfigSOTest, BrokenFileGivesTheDefaultsWithOneWarning) {
    // A cut-off object and empty text are not valid JSON; an array and a bare number are, but are
    // refused because they are not objects. Clearing the log on each pass makes the count apply to
    // one text.
    for (const char* text : {"{\"numOfLevels\": 80", "[]", "", "80"}) {
        logged.Clear();
        ExpectDefaults(GameConfigSO::FromText(std::string(text)));
        EXPECT_EQ(logged.Warnings().size(), 1u) << text;
    }
}

TEST_F(GameConfigSOTest, MissingMembersKeepTheirDefaultsSilently) {
    const GameConfigSO config = GameConfigSO::FromText(std::string(R"({"numOfLevels": 12})"));
    EXPECT_EQ(config.numOfLevels, 12);
    EXPECT_EQ(config.runningMode, RunningMode::Production);
    EXPECT_FALSE(config.unlockAllLevels);
    EXPECT_TRUE(logged.Warnings().empty());
}

TEST_F(GameConfigSOTest, UnusableMembersKeepTheirDefaultsWithOneWarning) {
    const GameConfigSO config = GameConfigSO::FromText(
        std::string(R"({"runningMode": "Staging", "numOfLevels": -3, "unlockAllLevels": "yes"})"));
    EXPECT_EQ(config.runningMode, RunningMode::Production);
    EXPECT_EQ(config.numOfLevels, 40);
    EXPECT_FALSE(config.unlockAllLevels);
    // Three members are unusable, yet the warning count is one for the whole text and not one for
    // each member.
    EXPECT_EQ(logged.Warnings().size(), 1u);

    logged.Clear();
    // A number in quotes is not converted: the level count stays at 40 and does not become 80.
    ExpectDefaults(GameConfigSO::FromText(std::string(R"({"numOfLevels": "80"})")));
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

TEST_F(GameConfigSOTest, RunningModeAsNumber) {
    EXPECT_EQ(GameConfigSO::FromText(std::string(R"({"runningMode": 1})")).runningMode,
              RunningMode::Test);
    EXPECT_EQ(GameConfigSO::FromText(std::string(R"({"runningMode": 0})")).runningMode,
              RunningMode::Production);
    EXPECT_TRUE(logged.Warnings().empty());
}

TEST_F(GameConfigSOTest, ActiveLoadsOnceAndCanBeReplaced) {
    WriteAsset("config/game_config.json", R"({"numOfLevels": 55})");
    EXPECT_EQ(GameConfigSO::Active().numOfLevels, 55);
    WriteAsset("config/game_config.json", R"({"numOfLevels": 66})");
    EXPECT_EQ(GameConfigSO::Active().numOfLevels, 55);  // kept, not read again

    // This is a copy, so changing it has no effect until SetActive() puts it in place. Its level
    // count is still the 55 read at first.
    GameConfigSO test = GameConfigSO::Active();
    test.runningMode = RunningMode::Test;
    GameConfigSO::SetActive(test);
    EXPECT_EQ(GameConfigSO::Active().runningMode, RunningMode::Test);
    EXPECT_EQ(GameConfigSO::Active().numOfLevels, 55);

    // The reset drops the replaced configuration, so the next Active() reads the file again and
    // finds the 66 written earlier.
    Engine::ProcessState::Reset();
    EXPECT_EQ(GameConfigSO::Active().numOfLevels, 66);
}

}  // namespace
}  // namespace Tolvar::Tests
