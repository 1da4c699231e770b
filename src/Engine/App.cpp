#include "Engine/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/FramePresenter.h"
#include "Engine/Input.h"
#include "Engine/LogAnalyticsSink.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/PointerDispatcher.h"
#include "Engine/Prefs.h"
#include "Engine/Time.h"

namespace Engine {

namespace {
App* current = nullptr;
constexpr int kDefaultFrameRate = 60;
// A stall (debugger, window drag) is not a time warp: a frame takes at most this much real time
// beyond the moment it was due.
constexpr double kMaxRealFrame = 0.1;
using Clock = std::chrono::steady_clock;
}  // namespace

struct App::Impl {
    AppBackends backends;
    EngineState state;
    MemoryPrefsStore memoryPrefs;
    LogAnalyticsSink logAnalytics;
    FramePresenter presenter;
    int targetFrameRate = kDefaultFrameRate;
    bool runInBackground = false;
    bool quitRequested = false;
    bool quitNotified = false;
    std::optional<std::string> failure;
    // Work was done after the frame was drawn (end-of-frame tasks, scene changes): the next
    // frame must come to show it.
    bool workAfterRender = false;
    // The real-time loop: when the last frame began, and what it has done.
    bool stepped = false;
    Clock::time_point lastFrame;
    Clock::time_point anchor;  // the moment of game time 0
    LoopStats loop;
    FrameObserver frameObserver;
};

App::App(AppBackends backends) {
    if (current != nullptr) throw std::logic_error("Only one Engine::App may exist at a time");
    impl_ = std::make_unique<Impl>();
    impl_->backends = std::move(backends);
    impl_->state.screenSize =
        impl_->backends.events ? impl_->backends.events->ScreenSize() : impl_->backends.screenSize;
    current = this;
    EngineCore::Install(&impl_->state);
}

App::~App() {
    NotifyQuit();
    EngineCore::DestroyEverything();
    EngineCore::Install(nullptr);
    current = nullptr;
}

App* App::Current() {
    return current;
}

void App::Step(float deltaTime) {
    Advance(deltaTime);
}

void App::Advance(double deltaTime) {
    EngineState& s = impl_->state;
    if (!(deltaTime > 0) || !std::isfinite(deltaTime)) deltaTime = 0;
    if (impl_->backends.events) s.screenSize = impl_->backends.events->ScreenSize();
    s.frameCount += 1;
    s.deltaTime = static_cast<float>(deltaTime);
    s.gameTime += deltaTime;
    s.frameWantedAt = std::numeric_limits<double>::infinity();
    s.frameWantedBeat = 0;

    PointerDispatcher::Dispatch(s);
    Input::TakeQueuedKeys();

    EngineCore::RunStarts();
    s.fixedAccumulator += deltaTime;
    int steps = 0;
    while (s.fixedAccumulator + 1e-9 >= EngineCore::FixedStep) {
        if (steps == EngineCore::MaxFixedStepsPerFrame) {
            s.fixedAccumulator = std::fmod(s.fixedAccumulator, EngineCore::FixedStep);
            break;
        }
        s.fixedAccumulator -= EngineCore::FixedStep;
        ++steps;
        s.inFixedStep = true;
        EngineCore::RunFixedUpdate();
        s.inFixedStep = false;
    }
    if (s.fixedAccumulator < 0) s.fixedAccumulator = 0;

    EngineCore::RunStarts();
    EngineCore::RunUpdate();
    s.tasks.ResumeFrame();
    s.tweens.Step(s.deltaTime, s.frameCount);
    EngineCore::RunLateUpdate();
    if (impl_->backends.renderer) impl_->presenter.Present(*impl_->backends.renderer, ScreenSize());
    s.inEndOfFrame = true;
    const int endOfFrameTasks = s.tasks.ResumeEndOfFrame();
    s.inEndOfFrame = false;
    const bool scenesChanged = EngineCore::ProcessSceneChanges();
    impl_->workAfterRender = endOfFrameTasks > 0 || scenesChanged;
    EngineCore::FreeDestroyed();
}

void App::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Step(deltaTime);
}

void App::StepSeconds(double seconds, float deltaTime) {
    if (!(deltaTime > 0)) return;
    // Within a hair of the end counts as there, so that a whole number of frames is not
    // followed by one more for the rounding of game time.
    const double end = Time::GameTime() + seconds - 1e-6;
    while (Time::GameTime() < end) Step(deltaTime);
}

bool App::StepUntil(const std::function<bool()>& done, float maxSeconds, float deltaTime) {
    double elapsed = 0;
    while (!done()) {
        if (elapsed + 1e-9 >= maxSeconds || !(deltaTime > 0)) return false;
        Step(deltaTime);
        elapsed += deltaTime;
    }
    return true;
}

void App::Run(double forSeconds) {
    const bool timed = forSeconds < kForever;
    const Clock::time_point end =
        timed ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(forSeconds))
              : Clock::time_point::max();
    for (;;) {
        const double left =
            timed ? std::chrono::duration<double>(end - Clock::now()).count() : kForever;
        if (left <= 0 || !Tick(left)) return;
    }
}

double App::SecondsUntilDue() const {
    const EngineState& s = impl_->state;
    if (impl_->workAfterRender || Input::HasQueued() || !s.loads.empty() || !s.unloads.empty())
        return 0;
    double due =
        std::min(s.tasks.SecondsUntilDue(s.gameTime), s.tweens.SecondsUntilDue(s.frameCount));
    due = std::min(due, s.frameWantedAt - s.gameTime);
    if (!(due < kForever)) return kForever;
    return std::max(0.0, due);
}

double App::SecondsUntilWake() const {
    const double due = SecondsUntilDue();
    const EngineState& s = impl_->state;
    // A wait that ends within a beat before a frame asked for on that beat (the beams' texture)
    // is served by that frame: one wake-up instead of two, the wait's end shown at most a beat
    // late. A task resumes in the first frame at or after its moment either way.
    const double beat = std::min(s.frameWantedBeat, kLongestGathered);
    const double wanted = s.frameWantedAt - s.gameTime;
    if (due > 0 && beat > 0 && wanted > due && wanted - due <= beat + 1e-9) return wanted;
    return due;
}

double App::StepToNextDue(double maxSeconds) {
    const int fps = impl_->targetFrameRate > 0 ? impl_->targetFrameRate : kDefaultFrameRate;
    const double due = SecondsUntilDue();
    const double step = std::min(due > 0 ? due : 1.0 / fps, maxSeconds);
    Advance(step);
    return step;
}

bool App::Tick(double maxWaitSeconds) {
    Impl& m = *impl_;
    if (m.quitRequested) return false;
    const EngineState& state = m.state;
    const int fps = m.targetFrameRate > 0 ? m.targetFrameRate : kDefaultFrameRate;
    const double period = 1.0 / fps;
    auto seconds = [](double s) {
        // Nothing due (kForever) or a very long wait: a century, which the clock's ticks hold.
        constexpr double Longest = 100.0 * 365 * 24 * 3600;
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::clamp(s, -Longest, Longest)));
    };
    // Game time runs with real time: game time g is the moment anchor + g. A frame that is due
    // at the frame rate comes a period after the last one; one due at a game time comes at that
    // moment (never sooner than a period after the last).
    const double untilDue = m.stepped ? SecondsUntilWake() : 0;
    const bool waiting = untilDue >= kForever;
    const bool timed = untilDue > 0 && !waiting;
    const Clock::time_point earliest = m.lastFrame + seconds(period);
    const Clock::time_point dueMoment = m.anchor + seconds(state.gameTime + untilDue);
    const Clock::time_point dueAt = !m.stepped ? Clock::now()
                                    : timed    ? std::max(earliest, dueMoment)
                                               : earliest;
    const Int2 sizeBefore = ScreenSize();

    // Pictures queued for frames to come (Prewarm) are made in the time before the next frame
    // is due, a slice at a time, input taken between slices: the frame that asked for them and
    // the frames after stay short and come on time.
    bool prewarming = false;
    if (m.stepped && m.backends.renderer && m.presenter.PrewarmPending()) {
        const double before =
            waiting ? kForever : std::chrono::duration<double>(dueAt - Clock::now()).count();
        const double slice = std::min(PrepareBudget, before - PrewarmMargin);
        if (slice > 0) m.presenter.PrewarmSome(*m.backends.renderer, slice);
        prewarming = m.presenter.PrewarmPending();
    }
    double wait = waiting ? kForever : std::chrono::duration<double>(dueAt - Clock::now()).count();
    // (Back for the next slice soon, also while threads make the rest.)
    if (prewarming) wait = std::min(wait, PrewarmPoll);
    wait = std::clamp(wait, 0.0, std::max(0.0, maxWaitSeconds));
    if (m.backends.events) {
        if (!m.backends.events->Pump(wait)) {
            m.quitRequested = true;
            return false;
        }
    } else if (wait > 0) {
        // No input can come: sleep until the frame is due (a while at a time when none is).
        std::this_thread::sleep_for(seconds(std::min(wait, 1.0)));
    }
    ++m.loop.wakeUps;

    // Input of any kind, a new size or a lost screen call for a frame as soon as the frame rate
    // allows.
    const bool prompted = Input::HasQueued() || ScreenSize() != sizeBefore ||
                          (m.backends.renderer && m.backends.renderer->ContentLost());
    const Clock::time_point now = Clock::now();
    if (prompted ? now < earliest : (waiting || now < dueAt)) return !m.quitRequested;

    // A frame woken on time for a moment lands exactly on it, so animations on a shared beat
    // stay on it; any other frame covers the real time since the last, up to a little past its
    // due moment (a stall is not a time warp).
    double step = period;
    bool landed = false;
    if (m.stepped && timed && !prompted && now - dueMoment <= seconds(kMaxRealFrame)) {
        step = untilDue;
        landed = true;
    } else if (m.stepped) {
        step = std::chrono::duration<double>(now - m.anchor).count() - state.gameTime;
        step = std::clamp(step, 0.0, (timed ? untilDue : period) + kMaxRealFrame);
    }
    m.lastFrame = now;
    m.stepped = true;
    m.presenter.SetPrepareBudget(PrepareBudget);
    Advance(step);
    if (!landed) m.anchor = now - seconds(state.gameTime);
    ++m.loop.frames;
    m.loop.framesDrawn = m.presenter.FramesDrawn();
    if (m.frameObserver)
        m.frameObserver(now, std::chrono::duration<double>(Clock::now() - now).count());
    return !m.quitRequested;
}

App::LoopStats App::Loop() const {
    return impl_->loop;
}

void App::SetFrameObserver(FrameObserver observer) {
    impl_->frameObserver = std::move(observer);
}

FramePresenter& App::Frames() {
    return impl_->presenter;
}

void App::Prewarm(GameObject& root) {
    if (impl_->backends.renderer)
        impl_->presenter.Prewarm(*impl_->backends.renderer, ScreenSize(), root);
}

void App::Quit() {
    impl_->quitRequested = true;
}

bool App::QuitRequested() const {
    return impl_->quitRequested;
}

void App::Fail(const std::string& message) {
    if (!impl_->failure) impl_->failure = message;
    impl_->quitRequested = true;
    // Nothing of a game that failed to start may be written on the way out.
    impl_->quitNotified = true;
}

const std::optional<std::string>& App::Failure() const {
    return impl_->failure;
}

void App::SetTargetFrameRate(int fps) {
    impl_->targetFrameRate = fps;
}

int App::TargetFrameRate() const {
    return impl_->targetFrameRate;
}

void App::SetRunInBackground(bool run) {
    impl_->runInBackground = run;
}

Int2 App::ScreenSize() const {
    if (impl_->backends.events) return impl_->backends.events->ScreenSize();
    return impl_->state.screenSize;
}

void App::SetScreenSize(Int2 size) {
    if (size.x > 0 && size.y > 0) impl_->state.screenSize = size;
}

IPrefsStore& App::Prefs() {
    if (impl_->backends.prefs) return *impl_->backends.prefs;
    return impl_->memoryPrefs;
}

IAudioBackend* App::Audio() {
    return impl_->backends.audio.get();
}

IHapticsBackend* App::Haptics() {
    return impl_->backends.haptics.get();
}

IAnalyticsSink& App::Analytics() {
    if (impl_->backends.analytics) return *impl_->backends.analytics;
    return impl_->logAnalytics;
}

IFrameRenderer* App::Renderer() {
    return impl_->backends.renderer.get();
}

void App::NotifyQuit() {
    if (impl_->quitNotified) return;
    impl_->quitNotified = true;
    EngineCore::NotifyQuit();
    Engine::Prefs::Flush();
}

}  // namespace Engine
