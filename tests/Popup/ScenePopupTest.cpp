/*
 * Exercises a popup that lives in a scene of its own, loaded additively over the base test scene
 * and unloaded when the popup closes. The registered builder assembles camera, canvas and panel
 * and hands the popup to the fixture through a file-level pointer. Opening takes the scene's name,
 * which the popup keeps. Closing with a callback hides the panel at once and reports after the
 * unload, while closing without one plays the shrink first.
 */
#include "Popup/ScenePopup.h"

#include <gtest/gtest.h>

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/GameSettings.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

constexpr const char* kScene = "PopupTestScenePopup";

// The popup of the scene being built, for the test to reach.
UI::ScenePopup* builtPopup = nullptr;

class ScenePopupTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        // Made before the popup's scene and outside its builder, so unloading that scene leaves
        // the loader alive to finish the job.
        Engine::CreateGameObject("SceneLoader")->AddComponent<Controller::SceneLoaderManager>();
        // Must be stored before the scene loads, since the new popup's camera is expected to take
        // this size over.
        Data::GameSettings::SetMainCameraOrthographicSize(17.5f);
        Engine::SceneManager::Register(kScene, [](Engine::Scene& scene) {
            Engine::GameObject* camera = scene.CreateGameObject("Camera");
            auto* cam = camera->AddComponent<Engine::Camera>();
            Engine::GameObject* root = scene.CreateGameObject("Popup");
            root->AddComponent<Engine::RectTransform>()->Stretch();
            root->AddComponent<Engine::Canvas>();
            Engine::GameObject* panel = scene.CreateGameObject("Panel", root);
            panel->AddComponent<Engine::RectTransform>();
            // Differs from both 0.5 and 1, so the tests can tell a kept scale from the start or
            // the end of the growth.
            panel->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
            builtPopup = root->AddComponent<UI::ScenePopup>();
            builtPopup->mainCamera = cam;
            builtPopup->popupPanelGO = panel;
        });
        // The pointer outlives each test; clearing it makes the later null check prove that this
        // load ran the builder.
        builtPopup = nullptr;
        Engine::SceneManager::LoadSceneAsync(kScene, Engine::LoadSceneMode::Additive);
        ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::IsLoaded(kScene); }, 1));
        // One more frame after the load lets the popup do its own setup, such as hiding the panel,
        // before a test looks.
        Step();
        ASSERT_NE(builtPopup, nullptr);
        popup = builtPopup;
    }

    UI::ScenePopup* popup = nullptr;
};

TEST_F(ScenePopupTest, CreatedHiddenAndFramedLikeTheScreenBeneath) {
    EXPECT_FALSE(popup->popupPanelGO->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->mainCamera->orthographicSize, 17.5f);
}

TEST_F(ScenePopupTest, OpenImmediatelyKeepsTheEditorScale) {
    popup->OnOpenImmediately(kScene);
    EXPECT_TRUE(popup->popupPanelGO->ActiveSelf());
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(popup->CurrentSceneName(), kScene);
}

TEST_F(ScenePopupTest, OpenGrowsFromHalfSizeToFull) {
    popup->OnOpen(kScene);
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3(0.5f, 0.5f, 0.5f));
    StepSeconds(0.55);
    // The animated open ends at full size and not at the panel's authored 0.8, unlike the
    // immediate open.
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3::One());
}

TEST_F(ScenePopupTest, CloseWithCallbackHidesAtOnceAndCallsBackAfterTheUnload) {
    popup->OnOpenImmediately(kScene);
    Engine::GameObject* panel = popup->popupPanelGO;
    bool called = false;
    // Starts as true so that only the callback can make it false.
    bool loadedAtCallback = true;
    popup->OnClose([&] {
        called = true;
        loadedAtCallback = Engine::SceneManager::IsLoaded(kScene);
    });
    Step();
    // The panel is still readable one frame after the close, so hiding comes before the unload.
    EXPECT_EQ(panel->transform().LocalScale(), Engine::Vec3::Zero());
    ASSERT_TRUE(StepUntil([&] { return called; }, 2));
    EXPECT_FALSE(loadedAtCallback);
    EXPECT_FALSE(Engine::SceneManager::IsLoaded(kScene));
}

TEST_F(ScenePopupTest, CloseShrinksThenUnloads) {
    popup->OnOpenImmediately(kScene);
    popup->OnClose();
    StepSeconds(0.2);
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(kScene));
    // Below the authored 0.8 while the scene is still loaded, which shows the shrink under way.
    EXPECT_LT(popup->popupPanelGO->transform().LocalScale().x, 0.8f);
    ASSERT_TRUE(StepUntil([] { return !Engine::SceneManager::IsLoaded(kScene); }, 2));
}

TEST_F(ScenePopupTest, CallbackIsNotRunWhenTheSceneIsAlreadyGone) {
    popup->OnOpenImmediately(kScene);
    bool called = false;
    // The scene goes first by other means; the popup's own unload then finds nothing.
    popup->OnCloseImmediately();
    ASSERT_TRUE(StepUntil([] { return !Engine::SceneManager::IsLoaded(kScene); }, 2));
    // Asks again for a scene that is no longer loaded: the request is dropped along with its
    // callback, so callers cannot count on being called back.
    Controller::SceneLoaderManager::Instance()->UnloadScene(kScene, [&] { called = true; });
    StepSeconds(0.5);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Tolvar::Tests
