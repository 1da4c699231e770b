#pragma once
// The running game: owns the backends and the frame loop. One App exists at a time
// (App::Current()). Frame order: input, fixed steps (0.02 s), Start/Update, tasks, tweens,
// LateUpdate, render, end-of-frame tasks, deferred destroys and scene changes. At most 10 fixed
// steps run in one frame; time beyond that is dropped.
//
// Headless tests: construct with AppBackends::Headless(...) (from Platform) or with null
// members, then Step(1/60.f) frames in simulated time.

#include <functional>
#include <memory>
#include <string>

#include "Engine/IAnalyticsSink.h"
#include "Engine/IAudioBackend.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/IHapticsBackend.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Math.h"

namespace Engine {

struct AppBackends {
    std::unique_ptr<IPrefsStore> prefs;          // null: in memory
    std::unique_ptr<IAudioBackend> audio;        // null: silent
    std::unique_ptr<IHapticsBackend> haptics;    // null: none
    std::unique_ptr<IAnalyticsSink> analytics;   // null: one JSON line per event to the log
    std::unique_ptr<IFrameRenderer> renderer;    // null: nothing drawn
    std::unique_ptr<IPlatformEvents> events;     // null: no window, input only through Inject
    Int2 screenSize{540, 960};                   // used when there is no event source
};

class App {
public:
    explicit App(AppBackends backends = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // One frame of `deltaTime` seconds of game time.
    void Step(float deltaTime);
    void StepFrames(int frames, float deltaTime = 1.0f / 60.0f);
    // Steps frames until `done` is true or `maxSeconds` of game time have passed; returns done().
    bool StepUntil(const std::function<bool()>& done, float maxSeconds, float deltaTime = 1.0f / 60.0f);
    // Real time: steps frames at the target frame rate until Quit() or the window closes; waits
    // (vsync or sleep) between frames, never spins.
    void Run();
    void Quit();
    bool QuitRequested() const;

    void SetTargetFrameRate(int fps);
    int TargetFrameRate() const;
    void SetRunInBackground(bool run);

    Int2 ScreenSize() const;
    void SetScreenSize(Int2 size);  // headless only

    IPrefsStore& Prefs();
    IAudioBackend* Audio();
    IHapticsBackend* Haptics();
    IAnalyticsSink& Analytics();
    IFrameRenderer* Renderer();

    // Runs OnApplicationQuit on every component (the App also does so when it ends).
    void NotifyQuit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
