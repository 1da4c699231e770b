/*
 * Runs the game manager and the sound controller inside a headless App with one empty scene
 * loaded. Process-wide state is reset before and after each test, so the instances, settings and
 * preferences of one test do not reach the next. The GameManager tests set their configuration
 * before they first ask for the instance, then step frames or send a quit and look at the user
 * data and the stored "Data" record. The sound tests read what the recording audio backend was
 * asked to play.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Configs/GameConfigSO.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Engine/SceneManager.h"

namespace Tolvar::Tests {
namespace {

using Controller::GameManager;
using Controller::SoundController;
using Engine::Platform::RecordingAudio;

class ManagersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        app = std::make_unique<Engine::App>(Engine::Platform::CreateHeadlessTestBackends());
        // Registers the scene only when its name is not yet known, so SetUp works whether or not
        // an earlier registration is still in place.
        if (!Engine::SceneManager::IsRegistered("ManagersTestScene")) {
            Engine::SceneManager::Register("ManagersTestScene", [](Engine::Scene&) {});
        }
        auto op = Engine::SceneManager::LoadSceneAsync("ManagersTestScene");
        // A fatal failure here keeps the test body from running without a loaded scene.
        ASSERT_TRUE(app->StepUntil([&] { return op->IsDone(); }, 2.0f));
    }
    void TearDown() override {
        // The App goes first; the reset then also clears whatever its shutdown left in the process
        // state.
        app.reset();
        Reset();
    }
    static void Reset() { Engine::ProcessState::Reset(); }
    // Starts from a default configuration and changes two members, so the running mode stays
    // Production. Call it before GameManager::Instance().
    static void Configure(int levels, bool unlockAll) {
        Config::GameConfigSO config;
        config.numOfLevels = levels;
        config.unlockAllLevels = unlockAll;
        Config::GameConfigSO::SetActive(config);
    }
    // Relies on the headless backends supplying a RecordingAudio. The reference is good only while
    // the App lives.
    RecordingAudio& Audio() { return *dynamic_cast<RecordingAudio*>(app->Audio()); }

    std::unique_ptr<Engine::App> app;
};

struct UnlockCase {
    int levels;
    bool unlockAll;
    int expected;
};

class UnlockAll : public ManagersTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockAll, RaisesTheHighestLevelAfterAThirdOfASecond) {
    const UnlockCase& c = GetParam();
    Configure(c.levels, c.unlockAll);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetNumOfLevels(), c.levels);
    app->StepFrames(12);  // 0.2 s
    EXPECT_EQ(Data::GameData::UserData().maxLevelId, -1);
    // 24 frames at 60 per second make 0.4 s, past the third of a second; the first 12 made 0.2 s,
    // when the level still had to be -1.
    app->StepFrames(12);
    EXPECT_EQ(Data::GameData::UserData().maxLevelId, c.expected);
}

// The unlocked level is not simply the level count: 40 levels give 80, while 120 give 120. Without
// unlocking it stays at -1.
INSTANTIATE_TEST_SUITE_P(Configs, UnlockAll,
                         ::testing::Values(UnlockCase{40, true, 80}, UnlockCase{120, true, 120},
                                           UnlockCase{40, false, -1}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) {
                             const UnlockCase& c = info.param;
                             // The suffix keeps the two 40-level cases apart, as
                             // "Levels40_UnlockAll" and "Levels40_Locked"; gtest needs unique
                             // names.
                             return "Levels" + std::to_string(c.levels) +
                                    (c.unlockAll ? "_UnlockAll" : "_Locked");
                         });

TEST_F(ManagersTest, StartsAtHomeStoresTheFirstRecordAndSavesOnQuit) {
    Configure(40, false);
    GameManager* manager = GameManager::Instance();
    EXPECT_EQ(manager->GameState(), Data::GameState::Home);
    EXPECT_TRUE(manager->IsFirstOpen());
    EXPECT_TRUE(manager->IsProductionMode());
    EXPECT_FALSE(manager->IsLoadingFinished());
    EXPECT_EQ(app->TargetFrameRate(), 60);
    // The whole text is compared, member order included. "firstOpen" is stored inverted: 0 here
    // goes with IsFirstOpen() being true.
    EXPECT_EQ(Engine::Prefs::GetString("Data"),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":-1})");
    manager->ChangeState(Data::GameState::Playing);
    EXPECT_EQ(manager->GameState(), Data::GameState::Playing);
    // Changes the record in memory; the quit notice below is what brings the 7 into the store.
    Data::GameData::UserData().currentLevelId = 7;
    app->NotifyQuit();
    EXPECT_NE(Engine::Prefs::GetString("Data").find("\"currentLevelId\":7"), std::string::npos);
    manager->OnLoadingFinished();
    EXPECT_TRUE(manager->IsLoadingFinished());
}

TEST_F(ManagersTest, SetFirstOpenStoresTheFlag) {
    Configure(40, false);
    GameManager::Instance()->SetFirstOpen(false);
    EXPECT_FALSE(GameManager::Instance()->IsFirstOpen());
    EXPECT_NE(Engine::Prefs::GetString("Data").find("\"firstOpen\":1"), std::string::npos);
}

TEST_F(ManagersTest, EffectsPlayAtTheirVolumeScales) {
    Data::GameSettings::LoadSettings();
    SoundController* sound = SoundController::Instance();
    // With sound off no effect would be recorded, so the test stops here before it looks at the
    // calls.
    ASSERT_TRUE(sound->soundEnabled);
    sound->PlaySfxButtonClicked();
    sound->PlaySfxTap();
    sound->PlaySfxLevelWin();
    sound->PlaySfxBreakTwo();
    const auto& calls = Audio().calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].clip, "button_click");
    EXPECT_EQ(calls[1].clip, "tap");
    EXPECT_EQ(calls[2].clip, "level_win");
    EXPECT_EQ(calls[3].clip, "break_two");
    // Comparing two effects cancels any volume factor they share. The button click must be 1.2
    // times as loud as the tap, and the win 1.2 times as loud as the break.
    EXPECT_NEAR(calls[0].volume / calls[1].volume, 1.2f, 1e-5);
    EXPECT_NEAR(calls[2].volume / calls[3].volume, 1.2f, 1e-5);
}

TEST_F(ManagersTest, SoundOffPlaysNothingAndSwitchingOnClicksOnce) {
    SoundController* sound = SoundController::Instance();
    sound->TurnSound(false);
    sound->PlaySfxTap();
    sound->PlaySfxCoins();
    EXPECT_TRUE(Audio().OneShotClips().empty());
    sound->TurnSound(true);
    // The click comes from switching sound on. The tap and the coins asked for while it was off
    // are dropped, not played late.
    EXPECT_EQ(Audio().OneShotClips(), std::vector<std::string>{"button_click"});
}

TEST_F(ManagersTest, MusicFollowsItsSwitch) {
    SoundController* sound = SoundController::Instance();
    sound->TurnMusic(true);
    app->Step(1.0f / 60);
    EXPECT_TRUE(Audio().IsMusicPlaying());
    sound->TurnMusic(false);
    app->Step(1.0f / 60);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    // An explicit start must respect the switch too: with music off it stays silent.
    sound->StartPlayBgMusic();
    EXPECT_FALSE(Audio().IsMusicPlaying());
}

}  // namespace
}  // namespace Tolvar::Tests
