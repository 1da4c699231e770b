#pragma once
// The whole game in a headless App, started the way the program starts it: every scene
// registered, "Loading" loaded first. Tests step simulated time, press buttons and tap blocks
// through the engine's input, and read the store afterwards.
//
// The bodies live in GameTestWorld.cpp, so a test file pays only for the headers it uses.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Data/RunningMode.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Math.h"

namespace Engine {
class App;
class GameObject;
class IFrameRenderer;
}  // namespace Engine
namespace Engine::Platform {
class RecordingAudio;
}

namespace Tolvar::Tests {

class GameTestWorld : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameTestWorld();
    ~GameTestWorld() override;

    void SetUp() override;
    void TearDown() override;

    static void ResetStatics();
    static void UseAssets();

    // A headless App of `size` pixels; with `withRenderer` it draws and can save screenshots.
    // `prefs` replaces the in-memory store (a store on disk, to test what survives a quit).
    void MakeApp(Engine::Int2 size = {1080, 1920}, bool withRenderer = false,
                 Data::RunningMode mode = Data::RunningMode::Production,
                 std::unique_ptr<Engine::IPrefsStore> prefs = nullptr);

    // As MakeApp, drawing with `renderer` (a production-mode game).
    void MakeAppDrawingWith(Engine::Int2 size, std::unique_ptr<Engine::IFrameRenderer> renderer);
    // As the program starts: register the scenes, load the first one.
    void Launch();
    // Launches and steps until the level is on screen and the loading screen has gone.
    void LaunchAndWaitForLevel();
    // Steps until a gameplay HUD of a fully loaded "GamePlay" is up and "Loading" is gone.
    bool WaitForLevel(float maxSeconds = 10);

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);
    // The real-time loop in simulated time (App::StepToNextDue): steps what it would step until
    // nothing is left to wait for but input. False when the screen still had frames due after
    // `maxSeconds` of game time.
    bool SettleAsTheLoop(double maxSeconds = 5);
    // The loop's next turn: false, stepping nothing, when the loop would wait for input with
    // nothing due; else the frame it steps.
    bool NextLoopFrame();

    // A finger down and up at a screen point; the press is dispatched at the next frame.
    void PressAt(Engine::Vec2 screen);
    // A press in the middle of a UI object, as a player's finger makes it.
    void PressUi(Engine::GameObject* object);
    // A press on a HUD button, then time for its press animation (0.1 s) to run the handler.
    void PressButton(Engine::GameObject* button);
    // A tap on a world point seen through the main camera.
    void TapWorld(Engine::Vec3 world);

    // Waits until the tutorial's hand points at a block, then taps that block and lets its
    // turn end. Returns false when no hand showed within `maxSeconds`.
    bool TapWhereTheHandPoints(float maxSeconds = 3);

    static Engine::GameObject* FindDeep(Engine::GameObject* root, const std::string& name);
    // The first live object named `name` in any loaded scene.
    static Engine::GameObject* FindInScenes(const std::string& name);
    static Engine::GameObject* HudObject(const std::string& name);

    int CountClips(const std::string& clip) const;

    std::unique_ptr<Engine::App> app;
    Engine::Platform::RecordingAudio* audio = nullptr;
    // Game time per frame. Tests that draw every frame take longer frames to stay quick.
    float frameTime = kFrame;

  private:
    std::unique_ptr<Engine::IFrameRenderer> renderer_;  // for the next MakeApp
};

}  // namespace Tolvar::Tests
