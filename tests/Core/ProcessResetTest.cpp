// The one reset of the process state, as tests, tools and the harness use it between runs:
// after it the game's data, settings, configuration and single instances read as at program
// start, even while the objects that held them are still alive.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "Configs/GameConfigSO.h"
#include "Core/HeadlessScene.h"
#include "Core/SceneInstance.h"
#include "Core/Singleton.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/Assets.h"
#include "Engine/GameObject.h"
#include "Engine/ProcessState.h"
#include "UI/SafeArea.h"

namespace Tolvar::Tests {

class ResetProbe : public Core::Singleton<ResetProbe> {};
class ScreenProbe : public Engine::Component {};

namespace {

class ProcessResetTest : public HeadlessScene {
  protected:
    void SetUp() override {
        Engine::ProcessState::Reset();
        savedRoots = Engine::Assets::Roots();
        Engine::Assets::SetRoots({std::filesystem::path(LUMORA_SOURCE_DIR) / "assets"});
        HeadlessScene::SetUp();
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        Engine::ProcessState::Reset();
        Engine::Assets::SetRoots(savedRoots);
    }
    std::vector<std::filesystem::path> savedRoots;
};

TEST_F(ProcessResetTest, GameDataSettingsAndConfigurationReadAsAtProgramStart) {
    Data::GameData::SetIsRandomLevel(true);
    Data::GameData::SetLevelIdRandom(12);
    Data::GameData::SetIsTutorialShowing(true);
    Data::GameData::SetListRandomColors({7, 6, 5, 4, 3, 2, 1, 0});
    Data::GameData::DoPlaying();
    Data::GameSettings::LoadSettings();  // a fresh store: every switch on
    Data::GameSettings::SetMainCameraOrthographicSize(14.3f);
    Data::GameSettings::SetMainCameraWidth(9);
    Config::GameConfigSO config;
    config.numOfLevels = 3;
    Config::GameConfigSO::SetActive(config);
    UI::SafeArea::SetSafeAreaOverride(Engine::Rect{0, 40, 100, 100});
    ASSERT_TRUE(Data::GameSettings::SoundEnabled());

    Engine::ProcessState::Reset();

    EXPECT_FALSE(Data::GameData::IsRandomLevel());
    EXPECT_EQ(Data::GameData::LevelIdRandom(), 0);
    EXPECT_FALSE(Data::GameData::IsTutorialShowing());
    EXPECT_FALSE(Data::GameData::IsPlaying());
    EXPECT_EQ(Data::GameData::ListRandomColors(), (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Data::GameData::CurrentLevelData(), nullptr);
    EXPECT_FALSE(Data::GameSettings::SoundEnabled());
    EXPECT_FALSE(Data::GameSettings::MusicEnabled());
    EXPECT_FALSE(Data::GameSettings::VibrateEnabled());
    EXPECT_EQ(Data::GameSettings::MainCameraOrthographicSize(), 0);
    EXPECT_EQ(Data::GameSettings::MainCameraWidth(), 0);
    // The configuration is read from the asset again.
    EXPECT_EQ(Config::GameConfigSO::Active().numOfLevels, Config::GameConfigSO::Load().numOfLevels);
    EXPECT_NE(Config::GameConfigSO::Active().numOfLevels, 3);
    const Engine::Rect whole = UI::SafeArea::ScreenSafeArea({100, 200});
    EXPECT_EQ(whole.y, 0);
    EXPECT_EQ(whole.h, 200);
}

TEST_F(ProcessResetTest, SingleInstancesAreForgottenAndAShutDownLookupWorksAgain) {
    ResetProbe* manager = ResetProbe::Instance();
    ASSERT_NE(manager, nullptr);
    auto* screen = Engine::CreateGameObject("Screen")->AddComponent<ScreenProbe>();
    Core::SceneInstance<ScreenProbe>::Take(screen);
    app->NotifyQuit();
    ASSERT_TRUE(ResetProbe::IsShuttingDown());

    Engine::ProcessState::Reset();

    EXPECT_EQ(Core::SceneInstance<ScreenProbe>::Get(), nullptr);
    EXPECT_FALSE(ResetProbe::IsShuttingDown());
    // The old component is still in its scene; the lookup finds it as at a first start.
    EXPECT_EQ(ResetProbe::Instance(), manager);
}

TEST_F(ProcessResetTest, AClaimKeepsTheFirstLiveInstanceAndATakeGivesThePlaceToTheNewest) {
    using Slot = Core::SceneInstance<ScreenProbe>;
    auto* first = Engine::CreateGameObject("First")->AddComponent<ScreenProbe>();
    auto* second = Engine::CreateGameObject("Second")->AddComponent<ScreenProbe>();

    EXPECT_TRUE(Slot::Claim(first));
    EXPECT_FALSE(Slot::Claim(second));
    Slot::Release(second);  // not the holder: nothing changes
    EXPECT_EQ(Slot::Get(), first);

    Slot::Take(second);
    EXPECT_EQ(Slot::Get(), second);
    Slot::Release(second);
    EXPECT_EQ(Slot::Get(), nullptr);

    Slot::Take(first);
    Engine::Destroy(&first->gameObject());
    EXPECT_EQ(Slot::Get(), nullptr);  // gone at once, before the end of the frame
    EXPECT_TRUE(Slot::Claim(second));
}

}  // namespace
}  // namespace Tolvar::Tests
