#pragma once
// A headless App with recording sound, vibration and analytics, an empty scene to build popups
// in, a canvas, and a coin manager: the stage for the popup and widget tests.
//
// The bodies live in PopupTestWorld.cpp, so a test file pays only for the headers it uses.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class App;
class Button;
class GameObject;
}  // namespace Engine
namespace Engine::Platform {
class RecordingAnalytics;
class RecordingAudio;
class RecordingHaptics;
}  // namespace Engine::Platform
namespace Tolvar::Controller {
class CoinManager;
}

namespace Tolvar::Tests {

class PopupTestWorld : public ::testing::Test {
  private:
    bool countingGamePlayLoads = false;

  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PopupTestWorld();
    ~PopupTestWorld() override;

    // Screenshot tests draw; the others need no renderer.
    virtual bool WithRenderer() const { return false; }

    void SetUp() override;
    void TearDown() override;

    // The base scene's managers: the game manager (it loads the player's record, so the tests
    // set progress after this), a coin manager holding `coins`, and the sound player.
    Controller::CoinManager* MakeCoinManager(int coins);

    // Replaces the gameplay scene by a stand-in that only counts its loads (a retry and the next
    // level reload it). TearDown puts the real builder back, as other suites register it only
    // when nothing is registered under that name.
    void CountGamePlayLoads();
    int gamePlayLoads = 0;

    Engine::GameObject* MakeCanvas();

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);

    // A press on a button as the player makes it: every handler bound to the press runs.
    static void Press(Engine::Button* button);

    int CountClips(const std::string& clip) const;

    std::vector<std::filesystem::path> savedRoots;
    std::unique_ptr<Engine::App> app;
    Engine::Platform::RecordingAudio* audio = nullptr;
    Engine::Platform::RecordingHaptics* haptics = nullptr;
    Engine::Platform::RecordingAnalytics* analytics = nullptr;
};

// The first descendant (depth first) named `name`, or null.
Engine::GameObject* FindDeep(Engine::GameObject* root, const std::string& name);

}  // namespace Tolvar::Tests
