// The game's entry point: command line, asset folders, platform backends, first scene, frames.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "App/AppOptions.h"
#include "App/AssetLocator.h"
#include "App/DemoScene.h"
#include "App/MotionRow.h"
#include "App/StartupTimer.h"
#ifdef __EMSCRIPTEN__
#include "App/WebClock.h"
#include "App/WebMainLoop.h"
#endif
#include "Configs/GameConfigSO.h"
#include "Configs/UnlockProgressSO.h"
#include "Daily/DailyClock.h"
#include "Daily/DailyFeature.h"
#include "Editor/EditorFeature.h"
#include "Editor/ProofPopup.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/PlatformError.h"
#include "Engine/Platform/SystemPreferences.h"
#include "Engine/Prefs.h"
#include "Engine/Random.h"
#include "Engine/ReducedMotion.h"
#include "Engine/SceneManager.h"
#include "Engine/ShareSheet.h"
#include "Relaxed/RelaxedPlay.h"
#include "Scenes/GameScenes.h"
#include "Share/IncomingLink.h"
#include "Stars/StarsFeature.h"
#include "Undo/UndoHud.h"

namespace fs = std::filesystem;

namespace {

constexpr int ExitEnvironment = 2;  // bad command line, missing or unusable files, store or display

// Why a screenshot may not go to `path`: only a regular file (or a new one) is written, never
// a FIFO, a device, a folder or a link. Empty when it may.
std::string ScreenshotProblem(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link, not a regular file";
    if (S_ISFIFO(info.st_mode)) return "it is a FIFO, not a regular file";
    if (S_ISDIR(info.st_mode)) return "it is a folder, not a regular file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

// Whether the screenshot may be written to `path`; says why not when it may not. Asked before the
// run and again before writing, since the path may have changed in between.
bool ScreenshotAllowed(const std::string& path) {
    const std::string odd = ScreenshotProblem(path);
    if (odd.empty()) return true;
    std::cerr << "lumora: cannot write the screenshot '" << path << "': " << odd << "\n";
    return false;
}

// The game cannot start: said on the terminal and, for a window started where no terminal shows
// what it says (a desktop launcher), in a message box as well.
int Refuse(const std::string& message, bool windowed) {
    std::cerr << "lumora: " << message << "\n";
#ifndef __EMSCRIPTEN__
    if (windowed && isatty(STDERR_FILENO) == 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lumora", message.c_str(), nullptr);
    }
#else
    (void)windowed;
#endif
    return ExitEnvironment;
}

// On Linux the /proc link names the real binary even when the program was started through a
// symlink or found on PATH. Where it cannot be read, argv0 is taken relative to the current
// folder. Both calls use the error-code form, so a failed lookup does not throw.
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
    // The loop's counters only grow, so each report is the difference from the snapshot taken
    // before its chunk.
    Engine::App::LoopStats before = app.Loop();
    while (!app.QuitRequested()) {
        double chunk = ReportEvery;
        // The limit counts from the start of the process, not of this loop: with a limit of 12 s
        // and 1 s spent starting up, the chunks are about 5, 5 and 1 s.
        if (quitAfter) chunk = std::min(chunk, *quitAfter - SecondsSince(started));
        // Time is up; leaving here keeps a zero or negative duration from reaching Run.
        if (chunk <= 0) break;
        const auto from = Lumora::StartupTimer::Clock::now();
        app.Run(chunk);
        const Engine::App::LoopStats now = app.Loop();
        // The measured time is printed because a chunk can be shorter than the usual five seconds,
        // at the limit or when the app quits.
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
    // Refused before anything runs: writing a PNG into a FIFO or a device would wait for ever.
    if (!options->screenshot.empty() && !ScreenshotAllowed(options->screenshot)) {
        return ExitEnvironment;
    }
    // The configuration files are checked before the store is opened: a refusal changes nothing.
    try {
        for (const char* config :
             {Tolvar::Config::GameConfigSO::AssetPath, Tolvar::Config::UnlockProgressSO::AssetPath})
            Engine::Assets::ReadConfig(config);
    } catch (const std::exception& failure) {
        std::cerr << "lumora: " << failure.what() << "\n";
        return ExitEnvironment;
    }
    if (options->testMode) {
        // A test run keeps the gameplay screen's test controls (win, lose, coins).
        try {
            Tolvar::Config::GameConfigSO config = Tolvar::Config::GameConfigSO::Active();
            config.runningMode = Tolvar::Data::RunningMode::Test;
            Tolvar::Config::GameConfigSO::SetActive(config);
        } catch (const std::exception& failure) {
            std::cerr << "lumora: " << failure.what() << "\n";
            return ExitEnvironment;
        }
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
        return Refuse(failure.what(), !options->headless);
    }

    if (options->timings) {
        backends.renderer = std::make_unique<Lumora::StartupTimer>(std::move(backends.renderer),
                                                                   started, &std::cout);
    }
    auto app = std::make_unique<Engine::App>(std::move(backends));
    Engine::ShareSheet::Install(Engine::Platform::CreateShareBackend());
    // Held until the feature that shows a received level takes it.
    if (!options->open.empty()) Tolvar::Share::IncomingLink::Receive(options->open);
#ifndef __EMSCRIPTEN__
    // (A page's frames are the browser's: its own tools time them.)
    std::ofstream frameTimes;
    if (!options->frameTimes.empty()) {
        frameTimes.open(options->frameTimes);
        if (!frameTimes) {
            std::cerr << "lumora: cannot write the frame times to '" << options->frameTimes
                      << "'\n";
            return ExitEnvironment;
        }
        frameTimes << std::fixed << std::setprecision(4);
        app->SetFrameObserver(
            [&frameTimes, started](Lumora::StartupTimer::Clock::time_point woke, double seconds) {
                frameTimes << std::chrono::duration<double>(woke - started).count() << ' '
                           << seconds * 1000 << '\n';
            });
    }
#endif
    Engine::ReducedMotion::SetSystemPrefers(Engine::Platform::SystemPreferences::ReducedMotion());
    Lumora::DemoScene::Register();
    std::string first = Lumora::DemoScene::Name;
    if (!options->demo) {
        Tolvar::Scenes::RegisterGameScenes();
        Tolvar::Stars::StarsFeature::Install();
        Tolvar::Undo::UndoHud::Install();
        Tolvar::Relaxed::RelaxedPlay::Install();
        Tolvar::Editor::ProofPopup::Register();
        Tolvar::Daily::DailyFeature::Install();
#ifdef __EMSCRIPTEN__
        static const Lumora::WebClock pageClock;
        Tolvar::Daily::DailyClock::Use(&pageClock);
#endif
        Tolvar::Editor::EditorFeature::Install();
        Lumora::MotionRow::List();
        first = Tolvar::Scenes::FirstSceneName();
        // Nothing of the game writes before its start has read the store (the game manager
        // lets writes through then): a quit during the first frames writes nothing either.
        Engine::Prefs::HoldWrites();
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
    if (app->Failure()) {
        const std::string failure = *app->Failure();
        app.reset();  // the window goes before the message shows
        return Refuse(failure, !options->headless);
    }

    if (!options->screenshot.empty()) {
        if (!ScreenshotAllowed(options->screenshot)) return ExitEnvironment;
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
