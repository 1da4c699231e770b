/*
 * Checks how scenes are loaded, stacked, replaced and unloaded through SceneLoaderManager, using
 * tiny registered scenes in place of the real ones. The fixture loads a scene that holds the
 * loader, keeps a reference to it, and steps the app frame by frame until a condition holds or
 * time runs out. Loads and unloads finish in later frames, so each test starts an action, steps,
 * and only then looks at the result. Marker components show whether a scene's content is still the
 * same build or a new one.
 */
#include "BaseControllers/SceneLoaderManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Button.h"
#include "Engine/Prefab.h"
#include "Engine/ProcessState.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"
#include "Popup/ComingSoonPopup.h"
#include "Scenes/ComingSoonScene.h"
#include "Scenes/GamePlayScene.h"

namespace Tolvar::Tests {
namespace {

using Controller::SceneLoaderManager;
using Engine::SceneManager;

// A marker component, so a test can tell one build of a scene from the next.
class Marker : public Engine::Component {};

class SceneLoaderManagerTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // Process-wide state is cleared before the app is made, so nothing from an earlier test is
        // found. The scenes are registered next, since a load by name needs its builder.
        Engine::ProcessState::Reset();
        app = std::make_unique<Engine::App>();
        for (const char* name : {"Base", "A", "B", Data::SceneName::GamePlay}) {
            SceneManager::Register(name, [](Engine::Scene& scene) {
                scene.CreateGameObject("Marker")->AddComponent<Marker>();
            });
        }
        // Kept apart from the marker scenes, so a test can bring in a second loader simply by
        // loading this scene again.
        SceneManager::Register("WithLoader", [](Engine::Scene& scene) {
            scene.CreateGameObject("SceneLoaderManager")->AddComponent<SceneLoaderManager>();
        });
        SceneManager::LoadSceneAsync("WithLoader");
        // Instance stays null until the scene has been built, so the reference can be taken only
        // after this wait.
        ASSERT_TRUE(Until([] { return SceneLoaderManager::Instance() != nullptr; }));
        loader = SceneLoaderManager::Instance();
    }

    void TearDown() override {
        app.reset();
        // The stand-in "GamePlay" must not outlive this suite: put the game's own back.
        Scenes::GamePlayScene::Register();
        Engine::ProcessState::Reset();
    }

    bool Until(const std::function<bool()>& done, float seconds = 2) {
        // Gives up after 2 seconds of game time by default, at 60 frames per second, and returns
        // false, which the callers assert on.
        return app->StepUntil(done, seconds, kFrame);
    }
    void Step(int frames) { app->StepFrames(frames, kFrame); }

    // Returns nullptr both when the scene is not loaded and when it holds no marker, so it can
    // serve directly as a wait condition.
    static Marker* MarkerOf(const std::string& sceneName) {
        Engine::Scene* scene = SceneManager::GetSceneByName(sceneName);
        if (scene == nullptr) return nullptr;
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (auto* marker = object->GetComponent<Marker>()) return marker;
        }
        return nullptr;
    }

    std::unique_ptr<Engine::App> app;
    Engine::Ref<SceneLoaderManager> loader;
};

TEST_F(SceneLoaderManagerTest, UnloadingASceneThatIsNotLoadedDoesNothingAndCallsNoCallback) {
    SceneManager::LoadSceneAsync("A", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(Until([] { return SceneManager::IsLoaded("A"); }));
    const auto before = SceneManager::LoadedScenes().size();
    int calls = 0;
    loader->UnloadScene("B", [&calls] { ++calls; });
    // Thirty frames, half a second of game time, give a wrong unload or a late callback the chance
    // to show itself.
    Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), before);
    EXPECT_TRUE(SceneManager::IsLoaded("A"));
}

TEST_F(SceneLoaderManagerTest, UnloadingALoadedSceneRemovesItThenCallsBackOnce) {
    SceneManager::LoadSceneAsync("A", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(Until([] { return SceneManager::IsLoaded("A"); }));
    // The reference turns false once the component is destroyed, which proves that the scene's
    // objects went and not just its name.
    Engine::Ref<Marker> marker = MarkerOf("A");
    ASSERT_TRUE(marker);
    int calls = 0;
    bool goneAtCallback = false;
    loader->UnloadScene("A", [&] {
        ++calls;
        // Recorded inside the callback, because a check made afterwards could not tell whether the
        // scene went before or after the call.
        goneAtCallback = !SceneManager::IsLoaded("A");
    });
    // It waits a frame before it starts: the scene is still there right after the call.
    EXPECT_TRUE(SceneManager::IsLoaded("A"));
    ASSERT_TRUE(Until([&] { return calls > 0; }));
    // The wait ends at the first call; the extra frames would expose a second one.
    Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(goneAtCallback);
    EXPECT_FALSE(marker);
}

TEST_F(SceneLoaderManagerTest, LoadSceneAndActiveAddsTheSceneOnTopMakesItActiveThenCallsBack) {
    int calls = 0;
    std::string activeAtCallback;
    loader->LoadSceneAndActive("B", [&] {
        ++calls;
        activeAtCallback = SceneManager::GetActiveScene()->Name();
    });
    ASSERT_TRUE(Until([&] { return calls > 0; }));
    Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(activeAtCallback, "B");
    EXPECT_TRUE(SceneManager::IsLoaded("WithLoader"));
}

TEST_F(SceneLoaderManagerTest, TheLoaderOutlivesEveryLoadThatReplacesTheScenes) {
    loader->LoadGamePlayScene();
    ASSERT_TRUE(Until([] { return MarkerOf(Data::SceneName::GamePlay) != nullptr; }));
    Engine::Ref<Marker> first = MarkerOf(Data::SceneName::GamePlay);
    EXPECT_FALSE(SceneManager::IsLoaded("WithLoader"));  // its scene went, its object did not
    ASSERT_TRUE(loader);
    EXPECT_EQ(SceneLoaderManager::Instance(), loader.Get());

    // A retry loads the scene again in place of itself: everything in it is built anew.
    loader->LoadGamePlayScene();
    // Waits for the old marker to die first. The scene name is the same for both builds, so
    // searching by name straight away could find the old marker and pass before anything was
    // reloaded.
    ASSERT_TRUE(Until([&] { return !first; }));
    ASSERT_TRUE(Until([] { return MarkerOf(Data::SceneName::GamePlay) != nullptr; }));
    EXPECT_NE(MarkerOf(Data::SceneName::GamePlay), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), Data::SceneName::GamePlay);
    EXPECT_EQ(SceneLoaderManager::Instance(), loader.Get());
}

TEST_F(SceneLoaderManagerTest, ASecondLoaderRemovesItselfAndTheFirstKeepsServing) {
    SceneManager::LoadSceneAsync("WithLoader", Engine::LoadSceneMode::Additive);
    Step(10);
    EXPECT_EQ(SceneLoaderManager::Instance(), loader.Get());
    // Counts over all loaded scenes, so a duplicate is found whichever scene holds it.
    int loaders = 0;
    for (Engine::Scene* scene : SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (object->GetComponent<SceneLoaderManager>() != nullptr) ++loaders;
        }
    }
    EXPECT_EQ(loaders, 1);
}

TEST_F(SceneLoaderManagerTest, PressingTheComingSoonPopupStartsOverAtTheFirstLevel) {
    SceneManager::Register(Data::SceneName::ComingSoonPopup, Scenes::ComingSoonScene::Build);
    // Starts from level 7, so that the 0 expected later can only come from the press.
    Data::GameData::OnPlayASpecifiedLevel(7);
    loader->ShowComingSoonPopup();
    ASSERT_TRUE(Until([] { return SceneManager::IsLoaded(Data::SceneName::ComingSoonPopup); }));
    Step(2);
    Engine::Scene* scene = SceneManager::GetSceneByName(Data::SceneName::ComingSoonPopup);
    UI::ComingSoonPopup* popup = nullptr;
    Engine::Button* screen = nullptr;
    // Goes through every object, since the popup and the button may sit on different ones; the
    // button is recognised by its object's name.
    for (Engine::GameObject* object : scene->AllObjects()) {
        if (auto* found = object->GetComponent<UI::ComingSoonPopup>()) popup = found;
        if (object->Name() == "ScreenButton") screen = object->GetComponent<Engine::Button>();
    }
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(screen, nullptr);
    // It opens at once, under its own scene's name, on top of what was there.
    EXPECT_TRUE(popup->popupPanelGO->ActiveSelf());
    EXPECT_EQ(popup->CurrentSceneName(), Data::SceneName::ComingSoonPopup);
    EXPECT_TRUE(SceneManager::IsLoaded("WithLoader"));

    // Calls the click handlers directly, without simulated touch input. The level is reset within
    // the handlers, so it is checked at once, while the scene change needs the wait that follows.
    for (const auto& handler : screen->onClick) handler();
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 0);
    ASSERT_TRUE(Until([] { return MarkerOf(Data::SceneName::GamePlay) != nullptr; }));
    EXPECT_FALSE(SceneManager::IsLoaded(Data::SceneName::ComingSoonPopup));
}

}  // namespace
}  // namespace Tolvar::Tests
