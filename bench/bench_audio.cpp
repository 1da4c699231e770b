// The sound device closed at rest and opened again when a sound is asked for: how long from the
// ask until the device is open and the sound mixing (goal: within 50 ms), with SDL's dummy
// driver (the measuring scripts' one) and, where the machine has one, the default output. The
// frame that asks pays nothing of it: the backend's own thread opens the device (PlayOneShot's
// own time is the second figure).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Engine/Assets.h"
#include "Engine/Platform/SdlAudio.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Engine::Platform::SdlAudio;

void ReopenOnASound(benchmark::State& state, const char* driver) {
    if (driver != nullptr) setenv("SDL_AUDIODRIVER", driver, 1);
    // The sounds are made by the build.
    Engine::Assets::SetRoots(
        {fs::path(LUMORA_SOURCE_DIR) / "assets", fs::path(LUMORA_BINARY_DIR) / "assets"});
    SdlAudio audio(std::chrono::milliseconds(20));
    if (!audio.Available()) {
        state.SkipWithError("no sound device");
        return;
    }
    double askMs = 0;
    for (auto _ : state) {
        // Closed, and a while after: a sound asked for at rest.
        while (audio.DeviceOpen()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto asked = Clock::now();
        audio.PlayOneShot("button_click", 1.0f);
        askMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        while (!audio.DeviceOpen()) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - asked).count());
    }
    state.counters["askMs"] = askMs;
    state.counters["openings"] = audio.Openings();
}

void ReopenDummy(benchmark::State& state) {
    ReopenOnASound(state, "dummy");
}

void ReopenDefault(benchmark::State& state) {
    unsetenv("SDL_AUDIODRIVER");
    ReopenOnASound(state, nullptr);
}

}  // namespace

BENCHMARK(ReopenDummy)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ReopenDefault)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
