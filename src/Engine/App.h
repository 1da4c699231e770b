#pragma once
// The running game: owns the backends and the frame loop. One App exists at a time
// (App::Current()). Frame order: input, fixed steps (0.02 s), Start/Update, tasks, tweens,
// LateUpdate, render, end-of-frame tasks, deferred destroys and scene changes. At most 10 fixed
// steps run in one frame; time beyond that is dropped. Rendering draws only what changed since
// the last frame shown (FramePresenter), and nothing when nothing did.
//
// Headless tests: construct with AppBackends::Headless(...) (from Platform) or with null
// members, then Step(1/60.f) frames in simulated time.
//
// In real time the loop runs a frame only when one is due (a task's wait, a running tween,
// particles, a frame asked for through Time::RequestFrame, work left after the last frame) or
// input has come, never faster than the target frame rate, and otherwise waits for input.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/IAnalyticsSink.h"
#include "Engine/IAudioBackend.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/IHapticsBackend.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Math.h"

namespace Engine {

class FramePresenter;
class GameObject;

struct AppBackends {
    std::unique_ptr<IPrefsStore> prefs;         // null: in memory
    std::unique_ptr<IAudioBackend> audio;       // null: silent
    std::unique_ptr<IHapticsBackend> haptics;   // null: none
    std::unique_ptr<IAnalyticsSink> analytics;  // null: one JSON line per event to the log
    std::unique_ptr<IFrameRenderer> renderer;   // null: nothing drawn
    std::unique_ptr<IPlatformEvents> events;    // null: no window, input only through Inject
    Int2 screenSize{540, 960};                  // used when there is no event source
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
    // Steps frames until `seconds` of game time have passed (the last frame may end past it).
    void StepSeconds(double seconds, float deltaTime = 1.0f / 60.0f);
    // Steps frames until `done` is true or `maxSeconds` of game time have passed; returns done().
    bool StepUntil(const std::function<bool()>& done, float maxSeconds,
                   float deltaTime = 1.0f / 60.0f);
    static constexpr double kForever = 1e300;
    // Real time: Tick() until Quit(), the window closes or `forSeconds` of real time have passed.
    void Run(double forSeconds = kForever);
    // One turn of the real-time loop: waits (at most `maxWaitSeconds`) for input or for the
    // moment the next frame is due, takes the input that came, then steps a frame of the real
    // time that passed if one is due or input came, drawing only what changed. Returns false
    // once the app should end. A host that owns the loop (a browser's animation frames) calls
    // Tick(0) from it: clean turns then cost next to nothing.
    bool Tick(double maxWaitSeconds = kForever);
    // Seconds of game time until the next frame is due: 0 when one is due at the frame rate,
    // kForever when nothing is waiting.
    double SecondsUntilDue() const;
    // When the real-time loop wakes for it: SecondsUntilDue, or a little later, on the next frame
    // asked for on a beat when what is due comes at most a beat (up to kLongestGathered) before
    // it, so that the two share one wake-up.
    double SecondsUntilWake() const;
    static constexpr double kLongestGathered = 1.0 / 30;
    // In real time (Tick) a frame spends at most about this long making pictures before it is
    // drawn (FramePresenter::SetPrepareBudget), so that a scene change stays within a 120 Hz
    // frame.
    static constexpr double PrepareBudget = 0.004;
    // Pictures made ahead between frames (FramePresenter::Prewarm) stop this long before the
    // next frame is due; while some are left the loop looks again after at most PrewarmPoll.
    static constexpr double PrewarmMargin = 0.001;
    static constexpr double PrewarmPoll = 0.002;
    // What the real-time loop does, in simulated time: one frame, of a frame period when a frame
    // is due at the frame rate, else landing on the moment it is due, at most `maxSeconds` on.
    // Returns the seconds stepped.
    double StepToNextDue(double maxSeconds);
    void Quit();
    bool QuitRequested() const;
    // The game cannot go on (its start failed): the loop ends, the quit hooks do not run, and
    // the program reports `message` and exits with an error. The first failure is kept.
    void Fail(const std::string& message);
    const std::optional<std::string>& Failure() const;

    // What the real-time loop has done: turns (each return from waiting is one wake-up),
    // frames stepped, frames drawn.
    struct LoopStats {
        long wakeUps = 0;
        long frames = 0;
        long framesDrawn = 0;
    };
    LoopStats Loop() const;
    // Told of every frame the real-time loop steps: when the wait before it ended and how long
    // the frame took from there (its update, drawing, presenting and what ran after), for the
    // window measurements. Null: nobody is told.
    using FrameObserver =
        std::function<void(std::chrono::steady_clock::time_point woke, double frameSeconds)>;
    void SetFrameObserver(FrameObserver observer);

    // The frame presenter: the last draw list and what of it was drawn, the full-redraw switch.
    FramePresenter& Frames();
    // Hands the renderer what the subtree of `root` will draw, so its first frames do not
    // rasterise (DrawListBuilder::BuildSubtree).
    void Prewarm(GameObject& root);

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

    // Runs OnApplicationQuit on every component (the App also does so when it ends), then tries
    // once more to store whatever writes left unstored; not after Fail.
    void NotifyQuit();

  private:
    // A frame of `deltaTime` seconds, kept exact in game time (Step's float is widened).
    void Advance(double deltaTime);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
