#pragma once
// The whole game in a headless App, started the way the program starts it: every scene
// registered, "Loading" loaded first. Tests step simulated time, press buttons and tap blocks
// through the engine's input, and read the store afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Configs/GameConfigSO.h"
#include "Core/Singleton.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/RunningMode.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "GamePlay/PointingHand.h"
#include "Scenes/GameScenes.h"
#include "UI/SafeArea.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {

class GameTestWorld : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { ResetStatics(); }

    void TearDown() override {
        app.reset();
        ResetStatics();
    }

    static void ResetStatics() { Engine::ProcessState::Reset(); }

    static void UseAssets() {
        Engine::Assets::SetRoots({std::filesystem::path(LUMORA_SOURCE_DIR) / "assets",
                                  std::filesystem::path(LUMORA_BINARY_DIR) / "assets"});
    }

    // A headless App of `size` pixels; with `withRenderer` it draws and can save screenshots.
    // `prefs` replaces the in-memory store (a store on disk, to test what survives a quit).
    void MakeApp(Engine::Int2 size = {1080, 1920}, bool withRenderer = false,
                 Data::RunningMode mode = Data::RunningMode::Production,
                 std::unique_ptr<Engine::IPrefsStore> prefs = nullptr) {
        UseAssets();
        Engine::Random::Seed(11);
        Config::GameConfigSO config = Config::GameConfigSO::Load();
        config.runningMode = mode;
        Config::GameConfigSO::SetActive(config);
        Engine::AppBackends backends =
            Engine::Platform::CreateHeadlessTestBackends(size, withRenderer);
        if (prefs != nullptr) backends.prefs = std::move(prefs);
        app = std::make_unique<Engine::App>(std::move(backends));
        audio = dynamic_cast<Engine::Platform::RecordingAudio*>(app->Audio());
    }

    // As the program starts: register the scenes, load the first one.
    void Launch() {
        Scenes::RegisterGameScenes();
        Engine::SceneManager::LoadSceneAsync(Scenes::FirstSceneName());
    }

    // Launches and steps until the level is on screen and the loading screen has gone.
    void LaunchAndWaitForLevel() {
        Launch();
        ASSERT_TRUE(WaitForLevel()) << "the gameplay scene never took over";
    }

    // Steps until a gameplay HUD of a fully loaded "GamePlay" is up and "Loading" is gone.
    bool WaitForLevel(float maxSeconds = 10) {
        return StepUntil(
            [] {
                return UI::UIGamePlay::Instance() != nullptr &&
                       !Engine::SceneManager::IsLoaded(Data::SceneName::Loading) &&
                       Engine::SceneManager::GetActiveScene() != nullptr &&
                       Engine::SceneManager::GetActiveScene()->Name() == Data::SceneName::GamePlay;
            },
            maxSeconds);
    }

    void Step(int frames = 1) { app->StepFrames(frames, frameTime); }
    void StepSeconds(double seconds) {
        const double end = Engine::Time::GameTime() + seconds - 1e-6;
        while (Engine::Time::GameTime() < end) app->Step(frameTime);
    }
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        return app->StepUntil(done, maxSeconds, frameTime);
    }

    // A finger down and up at a screen point; the press is dispatched at the next frame.
    void PressAt(Engine::Vec2 screen) {
        Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
        Step();
        Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
        Step();
    }
    // A press in the middle of a UI object, as a player's finger makes it.
    void PressUi(Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* rect = object->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        PressAt(rect->ScreenRect().Center());
    }
    // A press on a HUD button, then time for its press animation (0.1 s) to run the handler.
    void PressButton(Engine::GameObject* button) {
        PressUi(button);
        StepSeconds(0.15);
    }
    // A tap on a world point seen through the main camera.
    void TapWorld(Engine::Vec3 world) {
        Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        PressAt(camera->WorldToScreen(world));
    }

    // Waits until the tutorial's hand points at a block, then taps that block and lets its
    // turn end. Returns false when no hand showed within `maxSeconds`.
    bool TapWhereTheHandPoints(float maxSeconds = 3) {
        GamePlay::PointingHand* hand = nullptr;
        if (!StepUntil(
                [&] {
                    hand = Engine::FindObjectOfType<GamePlay::PointingHand>();
                    return hand != nullptr && hand->IsShowing();
                },
                maxSeconds)) {
            return false;
        }
        TapWorld(hand->Target());
        StepSeconds(0.3);
        return true;
    }

    static Engine::GameObject* FindDeep(Engine::GameObject* root, const std::string& name) {
        if (root == nullptr) return nullptr;
        if (root->Name() == name) return root;
        for (Engine::GameObject* child : root->Children()) {
            if (Engine::GameObject* found = FindDeep(child, name)) return found;
        }
        return nullptr;
    }
    // The first live object named `name` in any loaded scene.
    static Engine::GameObject* FindInScenes(const std::string& name) {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (object->Name() == name) return object;
            }
        }
        return nullptr;
    }
    static Engine::GameObject* HudObject(const std::string& name) {
        UI::UIGamePlay* hud = UI::UIGamePlay::Instance();
        return hud == nullptr ? nullptr : FindDeep(&hud->gameObject(), name);
    }

    int CountClips(const std::string& clip) const {
        if (audio == nullptr) return 0;
        int n = 0;
        for (const auto& name : audio->OneShotClips()) n += (name == clip) ? 1 : 0;
        return n;
    }

    std::unique_ptr<Engine::App> app;
    Engine::Platform::RecordingAudio* audio = nullptr;
    // Game time per frame. Tests that draw every frame take longer frames to stay quick.
    float frameTime = kFrame;
};

}  // namespace Tolvar::Tests
