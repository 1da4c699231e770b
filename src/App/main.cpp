// The game's entry point: command line, asset folders, platform backends, first scene, frames.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppOptions.h"
#include "App/AssetLocator.h"
#include "App/DemoScene.h"
#include "App/StartupTimer.h"
#ifdef __EMSCRIPTEN__
#include "App/WebMainLoop.h"
#endif
#include "Configs/GameConfigSO.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/PlatformError.h"
#include "Engine/Platform/SystemPreferences.h"
#include "Engine/Random.h"
#include "Engine/ReducedMotion.h"
#include "Engine/SceneManager.h"
#include "Scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

constexpr int ExitEnvironment = 2;  // bad command line, missing or unusable files, store or display

fs::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

#ifndef __EMSCRIPTEN__
double SecondsSince(Lumora::StartupTimer::Clock::time_point start) {
    return std::chrono::duration<double>(Lumora::StartupTimer::Clock::now() - start).count();
}

// The real-time loop with a line every few seconds of what it did in them, for the measuring
// scripts (each report costs the loop one wake-up of its own).
void RunReportingTheLoop(Engine::App& app, Lumora::StartupTimer::Clock::time_point started,
                         std::optional<double> quitAfter) {
    constexpr double ReportEvery = 5.0;
    Engine::App::LoopStats before = app.Loop();
    while (!app.QuitRequested()) {
        double chunk = ReportEvery;
        if (quitAfter) chunk = std::min(chunk, *quitAfter - SecondsSince(started));
        if (chunk <= 0) break;
        const auto from = Lumora::StartupTimer::Clock::now();
        app.Run(chunk);
        const Engine::App::LoopStats now = app.Loop();
        std::cout << std::fixed << std::setprecision(1) << "lumora: loop in " << SecondsSince(from)
                  << " s: woke " << now.wakeUps - before.wakeUps << ", stepped "
                  << now.frames - before.frames << ", drew " << now.framesDrawn - before.framesDrawn
                  << "\n"
                  << std::flush;
        before = now;
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const auto started = Lumora::StartupTimer::Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Lumora::AppOptions::Parse(args, &error);
    if (!options) {
        std::cerr << "lumora: " << error << "\n" << Lumora::AppOptions::Usage();
        return ExitEnvironment;
    }
    if (options->help) {
        std::cout << Lumora::AppOptions::Usage();
        return 0;
    }

    auto roots = Lumora::AssetLocator::Find(options->assetsDir, ExecutableDir(argv[0]),
                                            fs::path(LUMORA_SOURCE_DIR) / "assets", &error);
    if (!roots) {
        std::cerr << "lumora: " << error << "\n";
        return ExitEnvironment;
    }
    Engine::Assets::SetRoots(*roots);
    if (options->testMode) {
        // A test run keeps the gameplay screen's test controls (win, lose, coins).
        Tolvar::Config::GameConfigSO config = Tolvar::Config::GameConfigSO::Active();
        config.runningMode = Tolvar::Data::RunningMode::Test;
        Tolvar::Config::GameConfigSO::SetActive(config);
    }

    if (options->seed) {
        Engine::Random::Seed(*options->seed);
    } else {
        Engine::Random::SeedRandomly();
    }

    Engine::Platform::PlatformOptions platform;
    platform.headless = options->headless;
    platform.windowSize = options->windowSize;
    platform.dataDir = options->dataDir;
    platform.memoryPrefs = options->testMode;
    platform.audio = !options->testMode;
    Engine::AppBackends backends;
    try {
        backends = Engine::Platform::CreateBackends(platform);
    } catch (const Engine::Platform::PlatformError& failure) {
        std::cerr << "lumora: " << failure.what() << "\n";
        return ExitEnvironment;
    }

    if (options->timings) {
        backends.renderer = std::make_unique<Lumora::StartupTimer>(std::move(backends.renderer),
                                                                   started, &std::cout);
    }
    auto app = std::make_unique<Engine::App>(std::move(backends));
    Engine::ReducedMotion::SetSystemPrefers(Engine::Platform::SystemPreferences::ReducedMotion());
    Lumora::DemoScene::Register();
    std::string first = Lumora::DemoScene::Name;
    if (!options->demo) {
        Tolvar::Scenes::RegisterGameScenes();
        first = Tolvar::Scenes::FirstSceneName();
    }
    Engine::SceneManager::LoadSceneAsync(first);

#ifdef __EMSCRIPTEN__
    // The browser calls each frame from now on; nothing after this line runs in a page.
    Lumora::WebMainLoop::Start(std::move(app));
    return 0;
#else
    int frames = options->FramesToRun();
    if (options->headless || frames > 0) {
        for (int i = 0; i < frames && !app->QuitRequested(); ++i) app->Step(1.0f / 60.0f);
    } else if (options->timings) {
        RunReportingTheLoop(*app, started, options->quitAfter);
    } else if (options->quitAfter) {
        app->Run(std::max(0.0, *options->quitAfter - SecondsSince(started)));
    } else {
        app->Run();
    }

    if (!options->screenshot.empty()) {
        Engine::IFrameRenderer* renderer = app->Renderer();
        if (renderer == nullptr || !renderer->SaveScreenshot(options->screenshot)) {
            std::cerr << "lumora: cannot write the screenshot '" << options->screenshot
                      << "' (a folder that does not exist, no permission or a full disk?)\n";
            return ExitEnvironment;
        }
    }
    app->NotifyQuit();
    return 0;
#endif
}
