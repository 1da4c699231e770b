#include "Engine/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/Input.h"
#include "Engine/LogAnalyticsSink.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/PointerDispatcher.h"

namespace Engine {

namespace {
App* current = nullptr;
constexpr int kDefaultFrameRate = 60;
constexpr float kMaxRealFrame = 0.1f;  // a stall (debugger, window drag) is not a time warp
}  // namespace

struct App::Impl {
    AppBackends backends;
    EngineState state;
    MemoryPrefsStore memoryPrefs;
    LogAnalyticsSink logAnalytics;
    int targetFrameRate = kDefaultFrameRate;
    bool runInBackground = false;
    bool quitRequested = false;
    bool quitNotified = false;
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
    EngineState& s = impl_->state;
    if (!(deltaTime > 0) || !std::isfinite(deltaTime)) deltaTime = 0;
    if (impl_->backends.events) s.screenSize = impl_->backends.events->ScreenSize();
    s.frameCount += 1;
    s.deltaTime = deltaTime;
    s.gameTime += deltaTime;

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
    s.tweens.Step(deltaTime, s.frameCount);
    EngineCore::RunLateUpdate();
    if (impl_->backends.renderer) impl_->backends.renderer->RenderFrame();
    s.inEndOfFrame = true;
    s.tasks.ResumeEndOfFrame();
    s.inEndOfFrame = false;
    EngineCore::ProcessSceneChanges();
    EngineCore::FreeDestroyed();
}

void App::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Step(deltaTime);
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

void App::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!impl_->quitRequested) {
        if (impl_->backends.events && !impl_->backends.events->Pump()) break;
        const auto frameStart = Clock::now();
        const float measured = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Step(std::min(measured, kMaxRealFrame));
        if (impl_->quitRequested) break;
        const int fps = impl_->targetFrameRate > 0 ? impl_->targetFrameRate : kDefaultFrameRate;
        const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / fps));
        // Sleep, never spin: the rest of the frame belongs to the machine.
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
}

void App::Quit() {
    impl_->quitRequested = true;
}

bool App::QuitRequested() const {
    return impl_->quitRequested;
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
}

}  // namespace Engine
