/*
 * Checks the loading screen from two sides: the arithmetic that fits the camera to a screen shape,
 * and the timed bar that hands over to the gameplay scene. The arithmetic is tested as a plain
 * static call. The rest needs an App, so those tests call MakeApp first, then load a scene, then
 * step simulated time until a condition holds. Camera results are read back from the static
 * GameSettings, and the base fixture calls ProcessState::Reset before and after each test.
 */
#include "BaseControllers/GameLoading.h"

#include <gtest/gtest.h>

#include "BaseControllers/GameManager.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Support/CaseName.h"
#include "Support/GameTestWorld.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {
namespace {

using Data::GameSettings;
using UI::GameLoading;
using UI::LoadingState;

struct AspectCase {
    float aspect;
    float size;
};

class CameraSizeForAspect : public ::testing::TestWithParam<AspectCase> {};

// The visible width is 2 * size * aspect. At aspect 0.2 the reference size 14.3 would show only
// 5.72 units, so 17.5 is expected, which gives exactly 7. The small slack absorbs float rounding
// in the cases that land on the limit.
TEST_P(CameraSizeForAspect, ShowsAtLeastSevenUnitsAcross) {
    const AspectCase c = GetParam();
    const float size = GameLoading::CameraSizeForAspect(c.aspect);
    EXPECT_NEAR(size, c.size, 1e-3f);
    EXPECT_GE(2 * size * c.aspect, 7.0f - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraSizeForAspect,
                         ::testing::Values(AspectCase{0.46f, 14.3f},      // 1080 x 2340
                                           AspectCase{0.5625f, 14.3f},    // 9:16
                                           AspectCase{7 / 28.6f, 14.3f},  // exactly 7 across
                                           AspectCase{0.2f, 17.5f}, AspectCase{0.1f, 35.0f}),
                         [](const ::testing::TestParamInfo<AspectCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so the aspect's decimal point cannot go in as it is.
                             return "Aspect" + TestSupport::NumberName(info.param.aspect);
                         });

TEST(CameraSizeForAspectEdge, ADegenerateScreenKeepsTheReferenceSize) {
    // A window of zero width reports aspect 0; dividing by it would give infinity.
    EXPECT_FLOAT_EQ(GameLoading::CameraSizeForAspect(0), 14.3f);
}

class GameLoadingTest : public GameTestWorld {
  protected:
    // An empty scene holding only a main camera, to run InitCamera against.
    void LoadCameraScene(bool withCamera) {
        // The flag is captured by value because the builder is stored and run later by the scene
        // manager. When it is false the scene still loads, just with nothing in it.
        Engine::SceneManager::Register("CameraOnly", [withCamera](Engine::Scene& scene) {
            if (!withCamera) return;
            Engine::GameObject* object = scene.CreateGameObject("Main Camera");
            object->SetTag("MainCamera");
            object->AddComponent<Engine::Camera>();
        });
        Engine::SceneManager::LoadSceneAsync("CameraOnly");
        // ASSERT_ macros return without a value, so this helper has to stay void.
        ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsLoaded("CameraOnly"); }, 1));
    }

    // Gives null until a loaded scene holds the component and again once that scene is gone, so
    // callers poll it or check it before use.
    GameLoading* Loading() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (auto* loading = object->GetComponent<GameLoading>()) return loading;
            }
        }
        return nullptr;
    }
};

TEST_F(GameLoadingTest, InitCameraRecordsTheSharedCameraValuesForTheScreen) {
    struct ScreenCase {
        Engine::Int2 screen;
        float size;
    };
    // The first screen has aspect 0.46 and keeps 14.3, about 13.2 units across; the second has 0.2
    // and grows to 17.5, 7 units across.
    for (const ScreenCase& c : {ScreenCase{{1080, 2340}, 14.3f}, ScreenCase{{200, 1000}, 17.5f}}) {
        SCOPED_TRACE(c.screen.x);
        MakeApp(c.screen);
        LoadCameraScene(true);
        GameLoading::InitCamera();
        const float aspect = static_cast<float>(c.screen.x) / static_cast<float>(c.screen.y);
        EXPECT_NEAR(GameSettings::MainCameraOrthographicSize(), c.size, 1e-3f);
        EXPECT_NEAR(GameSettings::MainCameraOrthographicSizeStarter(), c.size, 1e-3f);
        EXPECT_NEAR(GameSettings::MainCameraWidth(), 2 * c.size * aspect, 1e-3f);
        // Without this, the next MakeApp would construct its App while the previous one was still
        // alive, since the pointer releases the old object only after the new one exists.
        app.reset();
    }
}

TEST_F(GameLoadingTest, InitCameraWithoutAMainCameraKeepsThePreviousValues) {
    MakeApp({1080, 1920});
    LoadCameraScene(false);
    // Neither number could come from this screen, which would give 14.3 and about 16.1, so a write
    // by InitCamera would show.
    GameSettings::SetMainCameraOrthographicSize(3.5f);
    GameSettings::SetMainCameraWidth(4.5f);
    GameLoading::InitCamera();
    EXPECT_FLOAT_EQ(GameSettings::MainCameraOrthographicSize(), 3.5f);
    EXPECT_FLOAT_EQ(GameSettings::MainCameraWidth(), 4.5f);
}

TEST_F(GameLoadingTest, OnAFirstOpenTheBarFillsInOneSecondOfFixedStepsThenHandsOver) {
    MakeApp();
    Launch();
    ASSERT_TRUE(StepUntil([this] { return Loading() != nullptr; }, 1));
    // A Ref tests false once its object is destroyed, which the later checks rely on; a raw
    // pointer would dangle after the loading scene unloads.
    Engine::Ref<GameLoading> loading = Loading();
    // Caption and bar stay hidden until the bar runs.
    EXPECT_FALSE(loading->textLoadingGo->ActiveSelf());
    EXPECT_FALSE(loading->sliderGO->ActiveSelf());

    ASSERT_TRUE(StepUntil([&] { return loading && loading->CountingTime(); }, 3));
    const double barStart = Engine::Time::GameTime();
    EXPECT_FLOAT_EQ(loading->LoadingTime(), GameSettings::ShortLoadingTime);
    EXPECT_TRUE(loading->textLoadingGo->ActiveSelf());
    EXPECT_TRUE(loading->sliderGO->ActiveSelf());
    // The managers came up half a second before the gameplay load began.
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::BaseController));
    ASSERT_NE(loading->LoadSceneAsyncOperation(), nullptr);

    // Half way: the gameplay scene is built but held back.
    StepSeconds(0.5);
    ASSERT_TRUE(loading);
    // The tolerance is two and a half fixed steps, each adding 0.02 to the fill.
    EXPECT_NEAR(loading->imageSliderFront->fillAmount, 0.5f, 0.05f);
    Engine::Scene* gamePlay = Engine::SceneManager::GetSceneByName(Data::SceneName::GamePlay);
    ASSERT_NE(gamePlay, nullptr);
    EXPECT_FALSE(gamePlay->IsActivated());
    EXPECT_EQ(UI::UIGamePlay::Instance(), nullptr);

    // The bar's end and the unloading may fall in the same frame, so a vanished screen also counts
    // as finished and the fill is read only if it survives.
    ASSERT_TRUE(StepUntil([&] { return !loading || !loading->CountingTime(); }, 2));
    const double barEnd = Engine::Time::GameTime();
    // 50 fixed steps of 0.02 s, seen through 60 Hz frames.
    EXPECT_NEAR(barEnd - barStart, 1.0, 2 * kFrame + 1e-6);
    if (loading) {
        EXPECT_FLOAT_EQ(loading->imageSliderFront->fillAmount, 1.0f);
    }

    ASSERT_TRUE(WaitForLevel(2));
    EXPECT_FALSE(loading);  // the loading scene unloaded itself
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), Data::SceneName::GamePlay);
    auto* manager = Controller::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsLoadingFinished());
}

TEST_F(GameLoadingTest, APlayerWhoOpenedTheAppBeforeWaitsSixSeconds) {
    MakeApp();
    // Must come after MakeApp, which installs the store, and before Launch, which starts the
    // loading that depends on the record.
    Engine::Prefs::SetString(
        Data::Keys::UserDataKey,
        R"({"appOpenCount":3,"firstOpen":1,"currentLevelId":2,"maxLevelId":1})");
    Launch();
    ASSERT_TRUE(StepUntil([this] { return Loading() != nullptr && Loading()->CountingTime(); }, 3));
    Engine::Ref<GameLoading> loading = Loading();
    EXPECT_FLOAT_EQ(loading->LoadingTime(), GameSettings::LongLoadingTime);
    // The level must still be absent 5.5 s into the bar and up within the next 1.5 s, which
    // brackets the six-second wait.
    StepSeconds(5.5);
    ASSERT_TRUE(loading);
    EXPECT_EQ(UI::UIGamePlay::Instance(), nullptr);
    EXPECT_TRUE(WaitForLevel(1.5f));
}

TEST_F(GameLoadingTest, TheHandOverRunsOnceEvenWhenAskedTwice) {
    MakeApp();
    // A loading screen that does not run its own sequence, so the test alone drives it.
    Engine::SceneManager::Register("Probe", [](Engine::Scene& scene) {
        auto* loading = scene.CreateGameObject("GameLoading")->AddComponent<GameLoading>();
        loading->SetEnabled(false);
    });
    Engine::SceneManager::LoadSceneAsync("Probe");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsLoaded("Probe"); }, 1));
    GameLoading* loading = nullptr;
    for (Engine::GameObject* object : Engine::SceneManager::GetSceneByName("Probe")->AllObjects()) {
        if (auto* found = object->GetComponent<GameLoading>()) loading = found;
    }
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->State(), LoadingState::Initialize);
    // No frame is stepped between the two calls, so the second meets the state the first one left
    // and must not raise the count to 2.
    loading->ActivateNextScene();
    loading->ActivateNextScene();
    EXPECT_EQ(loading->State(), LoadingState::GoToNextScene);
    EXPECT_EQ(loading->ActivationCount(), 1);
}

}  // namespace
}  // namespace Tolvar::Tests
