#pragma once
// A headless App with recording sound, vibration and analytics, an empty scene to build popups
// in, a canvas, and a coin manager: the stage for the popup and widget tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Core/Singleton.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Scenes/GamePlayScene.h"

namespace Tolvar::Tests {

class PopupTestWorld : public ::testing::Test {
  private:
    bool countingGamePlayLoads = false;

  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Screenshot tests draw; the others need no renderer.
    virtual bool WithRenderer() const { return false; }

    void SetUp() override {
        Engine::ProcessState::Reset();
        Engine::Random::Seed(7);

        savedRoots = Engine::Assets::Roots();
        Engine::Assets::SetRoots({std::filesystem::path(LUMORA_SOURCE_DIR) / "assets"});

        Engine::AppBackends backends =
            Engine::Platform::CreateHeadlessTestBackends({1080, 1920}, WithRenderer());
        audio = dynamic_cast<Engine::Platform::RecordingAudio*>(backends.audio.get());
        haptics = dynamic_cast<Engine::Platform::RecordingHaptics*>(backends.haptics.get());
        analytics = dynamic_cast<Engine::Platform::RecordingAnalytics*>(backends.analytics.get());
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(haptics, nullptr);
        ASSERT_NE(analytics, nullptr);
        app = std::make_unique<Engine::App>(std::move(backends));

        Engine::SceneManager::Register("PopupTest", [](Engine::Scene&) {});
        Engine::SceneManager::LoadSceneAsync("PopupTest");
        ASSERT_TRUE(app->StepUntil([] { return Engine::SceneManager::IsLoaded("PopupTest"); }, 1));
        Engine::SceneManager::SetActiveScene("PopupTest");

        // The switches as on a fresh install: all on.
        Data::GameSettings::LoadSettings();
    }

    void TearDown() override {
        if (countingGamePlayLoads) Scenes::GamePlayScene::Register();
        app.reset();
        Engine::Assets::SetRoots(savedRoots);
        Engine::ProcessState::Reset();
    }

    // The base scene's managers: the game manager (it loads the player's record, so the tests
    // set progress after this), a coin manager holding `coins`, and the sound player.
    Controller::CoinManager* MakeCoinManager(int coins) {
        Controller::GameManager::Instance();
        Engine::Prefs::SetInt("CoinNum", coins);
        Engine::GameObject* object = Engine::CreateGameObject("CoinManager");
        auto* manager = object->AddComponent<Controller::CoinManager>();
        Controller::SoundController::Instance();
        Step();
        return manager;
    }

    // Replaces the gameplay scene by a stand-in that only counts its loads (a retry and the next
    // level reload it). TearDown puts the real builder back, as other suites register it only
    // when nothing is registered under that name.
    void CountGamePlayLoads() {
        gamePlayLoads = 0;
        countingGamePlayLoads = true;
        Engine::SceneManager::Register("GamePlay", [this](Engine::Scene&) { ++gamePlayLoads; });
    }
    int gamePlayLoads = 0;

    Engine::GameObject* MakeCanvas() {
        Engine::GameObject* object = Engine::CreateGameObject("Canvas");
        object->AddComponent<Engine::RectTransform>()->Stretch();
        object->AddComponent<Engine::Canvas>();
        return object;
    }

    void Step(int frames = 1) { app->StepFrames(frames, kFrame); }
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds) {
        const double end = Engine::Time::GameTime() + seconds - 1e-6;
        while (Engine::Time::GameTime() < end) app->Step(kFrame);
    }
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        return app->StepUntil(done, maxSeconds, kFrame);
    }

    // A press on a button as the player makes it: every handler bound to the press runs.
    static void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        // An inactive or switched-off button takes no press.
        if (!button->interactable || !button->IsActiveAndEnabled()) return;
        const auto handlers = button->onClick;
        for (const auto& handler : handlers) handler();
    }

    int CountClips(const std::string& clip) const {
        int n = 0;
        for (const auto& name : audio->OneShotClips()) n += (name == clip) ? 1 : 0;
        return n;
    }

    std::vector<std::filesystem::path> savedRoots;
    std::unique_ptr<Engine::App> app;
    Engine::Platform::RecordingAudio* audio = nullptr;
    Engine::Platform::RecordingHaptics* haptics = nullptr;
    Engine::Platform::RecordingAnalytics* analytics = nullptr;
};

// The first descendant (depth first) named `name`, or null.
inline Engine::GameObject* FindDeep(Engine::GameObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    for (Engine::GameObject* child : root->Children()) {
        if (child->Name() == name) return child;
        if (Engine::GameObject* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

}  // namespace Tolvar::Tests
