// Frames (update and render) of the real game with the headless software renderer, at a tall
// phone size and at the default window size. Most are on the busiest catalogue level (most
// blocks, then most beam points), its board built and its beams traced:
//   BeamFrame: the level waits for a tap and its beams' texture moves on, a frame every 1/30 s.
//     Goal: at most 2 ms at 1080 x 1920.
//   PopupGrowing: the win popup opens and grows over the board (0.5 s at 60 frames a second);
//     the time is the worst of those frames, in a fresh game each time. Goal: at most 10 ms at
//     1080 x 1920.
//   GameFrameWithWinPopup: a frame with the win popup open, a second after it opened. Goal:
//     under 16 ms at 1080 x 1920 and under 5 ms at 540 x 960. Medians on the team's build
//     machine (RelWithDebInfo): 76.8 ms and 20.7 ms with every frame drawn in full; 15.0 ms and
//     3.7 ms with the static world layer and the exact-size, pre-tinted textures.
// Also a frame of the level list being dragged (every entry reached, so all 80 numbers are
// shown) and of a dimmed tutorial board, with the same goals. Medians on the shared build machine
// (load 5 to 9): the list 9.5-11 ms and 2.9-3.0 ms; the first four frames after the list's button
// is pressed 170-320 ms and 63-100 ms in all, a one-off (scene built, sprites rasterised, numbers
// rendered); the tutorial 2.2-4.0 ms and 0.5 ms.
// Figures before and after frames drawn only where they changed: at the end of this file.
//
// Phase*: every frame of a whole phase, each timed, in a fresh game, at both sizes: start-up
// (the first frame as its own counter, then the loading screen and the first level coming up),
// going home, PLAY, the level list opening, dragged and closing, the win (fireworks, the popup
// growing, the coins flying, the popup at rest), the lose popup, the settings panel in and out,
// the busiest board's beams moving, a lesson dimming its board. The time of each is its worst
// frame; the counters give the worst, the 99th percentile and the median, and the longest slice
// of pictures made ahead between frames (sliceMs, as the real-time loop does). Goal: no frame over
// 8.3 ms at 1080 x 1920 (a 120 Hz screen). bench/window_frames.sh measures the same phases in a
// real window. The screens reached from home's Create and Daily (PhaseMyLevels, PhaseEditor,
// PhaseDaily) are measured the same way, with those features installed as the program does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Configs/GameConfigSO.h"
#include "Core/Singleton.h"
#include "Daily/DailyFeature.h"
#include "Daily/DailyPopup.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Editor/EditorFeature.h"
#include "Editor/EditorScreen.h"
#include "Editor/MyLevelsScreen.h"
#include "Editor/ProofPopup.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/FramePresenter.h"
#include "Engine/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Renderer2D.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TutorialBase.h"
#include "Popup/LevelListPopup.h"
#include "Scenes/GameScenes.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "Utils/DataUtils/LevelsData.h"
#include "lumora-levels/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using Tolvar::Controller::BoardController;

constexpr float Frame = 1.0f / 60.0f;

struct Busiest {
    int id = -1;
    int blocks = 0;
    std::size_t beamPoints = 0;
};

std::string ReadCatalogue() {
    std::ifstream file(fs::path(LUMORA_SOURCE_DIR) / "assets" / "lumora_levels.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int BlockCount(const LevelData& level) {
    // A teleport pair is two gates on the board.
    return static_cast<int>(level.ListBlockInputs().size() + 2 * level.ListTeleportGroups().size());
}

// The level with the most blocks; among equals the one whose beams have the most points as it
// opens (traced by the game's own board code), then the first in the catalogue.
Busiest FindBusiestLevel() {
    LevelsData catalogue;
    catalogue.LoadFromText(ReadCatalogue());
    int most = 0;
    for (const LevelData& level : catalogue.ListLevelData())
        most = std::max(most, BlockCount(level));
    Busiest best;
    for (const LevelData& level : catalogue.ListLevelData()) {
        if (BlockCount(level) != most) continue;
        GameHarness harness;
        if (!harness.Load(level)) continue;
        std::size_t points = 0;
        for (const auto& source : harness.State().sources) points += source.points.size();
        if (best.id < 0 || points > best.beamPoints) best = {level.Id(), most, points};
    }
    return best;
}

const Busiest& BusiestLevel() {
    static const Busiest busiest = FindBusiestLevel();
    return busiest;
}

bool StepUntil(Engine::App& app, bool (*done)(), float maxSeconds) {
    return app.StepUntil([done] { return done(); }, maxSeconds, Frame);
}

bool LevelOnScreen() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return Tolvar::UI::UIGamePlay::Instance() != nullptr &&
           !Engine::SceneManager::IsLoaded(Tolvar::Data::SceneName::Loading) && active != nullptr &&
           active->Name() == Tolvar::Data::SceneName::GamePlay;
}

bool BoardSettled() {
    BoardController* board = BoardController::Instance();
    return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
}

std::string RecordAt(int currentLevelId, int maxLevelId) {
    return "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" +
           std::to_string(currentLevelId) + ",\"maxLevelId\":" + std::to_string(maxLevelId) + "}";
}

// The game in a headless App drawing at the benchmark's size, started with `record` stored and
// stepped until its level is on screen; `prepare` then brings it to the moment to measure
// (false, with a reason, when it cannot), and `frame` is one measured frame.
void RunInGame(benchmark::State& state, const std::string& record,
               const std::function<const char*(Engine::App&)>& prepare,
               const std::function<void(Engine::App&)>& frame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::ProcessState::Reset();
    Engine::Assets::SetRoots({fs::path(LUMORA_SOURCE_DIR) / "assets"});
    Engine::Random::Seed(11);
    Engine::Int2 size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    {
        Engine::App app(Engine::Platform::CreateHeadlessTestBackends(size, true));
        Engine::Prefs::SetString(Tolvar::Data::Keys::UserDataKey, record);
        Tolvar::Scenes::RegisterGameScenes();
        Engine::SceneManager::LoadSceneAsync(Tolvar::Scenes::FirstSceneName());
        const char* failure =
            StepUntil(app, &LevelOnScreen, 10) ? prepare(app) : "the level never came up";
        if (failure != nullptr) {
            state.SkipWithError(failure);
        } else {
            for (auto _ : state) frame(app);
        }
    }
    Engine::ProcessState::Reset();
}

void StepOneFrame(Engine::App& app) {
    app.Step(Frame);
}

// The player stands at the busiest level, as a stored record says on start-up, its board settled
// and its hit sparks died down; `prepare` and `frame` as for RunInGame.
void RunOnBusiestLevel(benchmark::State& state,
                       const std::function<const char*(Engine::App&)>& prepare,
                       const std::function<void(Engine::App&)>& frame) {
    const Busiest& level = BusiestLevel();
    if (level.id < 0) {
        state.SkipWithError("no level of the catalogue came up");
        return;
    }
    RunInGame(
        state, RecordAt(level.id, level.id),
        [&](Engine::App& app) -> const char* {
            if (!StepUntil(app, &BoardSettled, 10)) return "the board never settled";
            app.StepUntil([] { return false; }, 1.0f, Frame);
            return prepare(app);
        },
        frame);
    state.counters["level"] = level.id;
    state.counters["blocks"] = level.blocks;
    state.counters["beamPoints"] = static_cast<double>(level.beamPoints);
}

// Its own function, so profilers can single out the measured frames.
[[gnu::noinline]] void StepOneBeamFrame(Engine::App& app) {
    app.Step(1.0f / 30.0f);
}

void BeamFrame(benchmark::State& state) {
    Engine::Platform::Renderer2D::Stats drawn;
    // One texture frame of the beams per step, as the level waits for a tap.
    RunOnBusiestLevel(
        state, [](Engine::App&) -> const char* { return nullptr; },
        [&](Engine::App& app) {
            StepOneBeamFrame(app);
            if (auto* renderer = dynamic_cast<Engine::Platform::Renderer2D*>(app.Renderer()))
                drawn = renderer->LastFrame();
        });
    state.counters["pixels"] = static_cast<double>(drawn.pixels);
    state.counters["rects"] = drawn.rects;
}

// Each repetition a fresh game: the popup's first opening, nothing of it rasterised before.
void PopupGrowing(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    RunOnBusiestLevel(
        state, [](Engine::App&) -> const char* { return nullptr; },
        [&](Engine::App& app) {
            frames.clear();
            for (int i = 0; i < 30; ++i) {
                const auto start = Clock::now();
                if (i == 0) Tolvar::UI::UIGamePlay::Instance()->ShowWinPopup();
                app.Step(Frame);
                frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            }
            state.SetIterationTime(*std::max_element(frames.begin(), frames.end()));
        });
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["medianFrameMs"] = frames[frames.size() / 2] * 1000;
}

void GameFrameWithWinPopup(benchmark::State& state) {
    RunOnBusiestLevel(
        state,
        [](Engine::App& app) -> const char* {
            Tolvar::UI::UIGamePlay::Instance()->ShowWinPopup();
            // A second: the panel has come in (0.5 s) and the unlock progress is running.
            app.StepUntil([] { return false; }, 1.0f, Frame);
            return nullptr;
        },
        &StepOneFrame);
}

bool HomeOnScreen() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return Tolvar::UI::UIHome::Instance() != nullptr && active != nullptr &&
           active->Name() == Tolvar::Data::SceneName::Home &&
           !Engine::SceneManager::IsLoaded(Tolvar::Data::SceneName::GamePlay);
}

bool ListOpened() {
    auto* list = Engine::FindObjectOfType<Tolvar::UI::LevelListPopup>();
    return list != nullptr && list->IsInitiated();
}

bool ListSettled() {
    auto* list = Engine::FindObjectOfType<Tolvar::UI::LevelListPopup>();
    return ListOpened() && std::abs(list->scrollRect->VerticalNormalizedPosition() -
                                    list->OpeningPosition()) < 1e-3f;
}

bool TutorialDimmed() {
    auto* tutorial = Tolvar::Controller::TutorialBase::Instance();
    return tutorial != nullptr && tutorial->spriteOverlay != nullptr &&
           tutorial->spriteOverlay->color.a >=
               Tolvar::Controller::TutorialBase::OverlayAlpha - 1e-3f;
}

// The level list open over home, every one of its 80 entries reached (each number drawn), a
// finger dragging it up and down so that every frame moves it.
void ListFrameWhileDragged(benchmark::State& state) {
    const Engine::Vec2 middle{static_cast<float>(state.range(0)) / 2,
                              static_cast<float>(state.range(1)) / 2};
    double openingMs = 0;
    float y = middle.y;
    float step = -4;
    RunInGame(
        state, RecordAt(40, 79),
        [&](Engine::App& app) -> const char* {
            Tolvar::UI::UIGamePlay::Instance()->OnButtonHomeClicked();
            if (!StepUntil(app, &HomeOnScreen, 5)) return "home never came up";
            // The first frames after the press: the scene is built with its 80 entries, drawn
            // for the first time (sprites rasterised, numbers rendered), then redrawn from the
            // exact-size textures the renderer makes of what stays steady.
            const auto pressed = std::chrono::steady_clock::now();
            Tolvar::UI::UIHome::Instance()->OnButtonLevelListClicked();
            for (int i = 0; i < 4; ++i) app.Step(Frame);
            openingMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  pressed)
                            .count();
            if (!ListOpened()) return "the list never opened";
            if (!StepUntil(app, &ListSettled, 5)) return "the list never settled";
            Engine::Input::Inject({1, middle, Engine::PointerPhase::Down});
            app.Step(Frame);
            return nullptr;
        },
        [&](Engine::App& app) {
            y += step;
            if (y < middle.y - 300 || y > middle.y + 300) step = -step;
            Engine::Input::Inject({1, {middle.x, y}, Engine::PointerPhase::Move});
            app.Step(Frame);
        });
    state.counters["openingMs"] = openingMs;
}

// The dimmed board of a two-block lesson (level id 5), the overlay fully faded in.
void TutorialOverlayFrame(benchmark::State& state) {
    RunInGame(
        state, RecordAt(5, 5),
        [](Engine::App& app) -> const char* {
            return StepUntil(app, &TutorialDimmed, 5) ? nullptr : "the lesson never came up";
        },
        &StepOneFrame);
}

// Every frame of a whole phase, each timed from the start of its step to its end (update,
// drawing and what runs after the frame). The iteration's time is the worst frame; the counters
// give the worst, the 99th percentile and the median of the run, and how many frames it had.
class PhaseFrames {
  public:
    using Clock = std::chrono::steady_clock;

    void Clear() {
        ms_.clear();
        pressMs_ = 0;
        sliceMs_ = 0;
    }
    // A button pressed: in the game its handler runs in the frame that takes the press, so its
    // time counts for the next frame stepped.
    void Press(const std::function<void()>& press) {
        const auto start = Clock::now();
        press();
        pressMs_ += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    [[gnu::noinline]] void Step(Engine::App& app, float deltaTime = Frame) {
        app.Frames().SetPrepareBudget(Engine::App::PrepareBudget);  // as in real time
        const long held = app.Frames().FramesHeld();
        const auto start = Clock::now();
        app.Step(deltaTime);
        ms_.push_back(pressMs_ +
                      std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        pressMs_ = 0;
        // As the real-time loop between frames: a slice of the pictures queued ahead, not part
        // of a frame (its longest is a counter of its own).
        const auto slice = Clock::now();
        app.Frames().PrewarmSome(*app.Renderer(), Engine::App::PrepareBudget);
        sliceMs_ = std::max(
            sliceMs_, std::chrono::duration<double, std::milli>(Clock::now() - slice).count());
        // A frame held for pictures made on threads: in real time the next one comes a frame
        // later, and the threads have had that long (stepping on at once, game time would run
        // ahead of them and the screen would seem to wait for seconds).
        if (app.Frames().FramesHeld() != held)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(deltaTime)));
    }
    // Steps until `done` holds (at most `maxSeconds` of game time), then `after` seconds more.
    bool StepUntil(Engine::App& app, const std::function<bool()>& done, float maxSeconds,
                   float after) {
        bool reached = false;
        for (float t = 0; t < maxSeconds; t += Frame) {
            if ((reached = done())) break;
            Step(app);
        }
        for (float t = 0; t + 1e-4f < after; t += Frame) Step(app);
        return reached;
    }
    double Worst() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }
    // The frame that 99 in 100 frames do not exceed (nearest rank).
    double Percentile(double p) const {
        if (ms_.empty()) return 0;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        const auto rank =
            static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
        return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
    }
    void Report(benchmark::State& state) const {
        state.SetIterationTime(Worst() / 1000);
        state.counters["worstMs"] = Worst();
        state.counters["p99Ms"] = Percentile(0.99);
        state.counters["medianMs"] = Percentile(0.5);
        state.counters["frames"] = static_cast<double>(ms_.size());
        state.counters["sliceMs"] = sliceMs_;
    }

  private:
    std::vector<double> ms_;
    double pressMs_ = 0;
    double sliceMs_ = 0;
};

// One phase in a fresh game: `prepare` brings it to the phase's start (as for RunInGame), `run`
// steps the phase's frames through `frames`, false with the reason when it did not come about.
void Phase(benchmark::State& state, const std::string& record,
           const std::function<const char*(Engine::App&)>& prepare,
           const std::function<const char*(Engine::App&, PhaseFrames&)>& run) {
    PhaseFrames frames;
    const char* failure = nullptr;
    RunInGame(state, record, prepare, [&](Engine::App& app) {
        frames.Clear();
        failure = run(app, frames);
        frames.Report(state);
    });
    if (failure != nullptr) state.SkipWithError(failure);
}

const char* AtLevel(Engine::App& app) {
    if (!StepUntil(app, &BoardSettled, 10)) return "the board never settled";
    app.StepUntil([] { return false; }, 1.0f, Frame);
    return nullptr;
}

const char* AtHome(Engine::App& app) {
    if (const char* failure = AtLevel(app)) return failure;
    Tolvar::UI::UIGamePlay::Instance()->OnButtonHomeClicked();
    if (!StepUntil(app, &HomeOnScreen, 5)) return "home never came up";
    app.StepUntil([] { return false; }, 1.0f, Frame);
    return nullptr;
}

bool ListGone() {
    return Engine::FindObjectOfType<Tolvar::UI::LevelListPopup>() == nullptr;
}

// From the start of the process: the first frame (its own counter), then the loading screen and
// the first level coming up, until its board is settled.
void PhaseStartUp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Int2 size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    PhaseFrames frames;
    double firstMs = 0;
    bool reached = false;
    for (auto _ : state) {
        Engine::ProcessState::Reset();
        Engine::Assets::SetRoots({fs::path(LUMORA_SOURCE_DIR) / "assets"});
        Engine::Random::Seed(11);
        frames.Clear();
        {
            const auto start = PhaseFrames::Clock::now();
            Engine::App app(Engine::Platform::CreateHeadlessTestBackends(size, true));
            Tolvar::Scenes::RegisterGameScenes();
            Engine::SceneManager::LoadSceneAsync(Tolvar::Scenes::FirstSceneName());
            app.Step(Frame);
            firstMs = std::chrono::duration<double, std::milli>(PhaseFrames::Clock::now() - start)
                          .count();
            reached = frames.StepUntil(
                app, [] { return LevelOnScreen() && BoardSettled(); }, 15, 0.5f);
        }
        Engine::ProcessState::Reset();
        frames.Report(state);
        state.counters["firstFrameMs"] = firstMs;
    }
    if (!reached) state.SkipWithError("the first level never came up");
}

// The first level's board, then home and the press on its play button until the level's board
// has settled.
void PhaseGoingHome(benchmark::State& state) {
    Phase(state, RecordAt(3, 3), &AtLevel, [](Engine::App& app, PhaseFrames& frames) {
        frames.Press([] { Tolvar::UI::UIGamePlay::Instance()->OnButtonHomeClicked(); });
        return frames.StepUntil(app, &HomeOnScreen, 5, 1.5f) ? nullptr : "home never came up";
    });
}

void PhasePlay(benchmark::State& state) {
    Phase(state, RecordAt(3, 3), &AtHome, [](Engine::App& app, PhaseFrames& frames) {
        frames.Press([] { Tolvar::UI::UIHome::Instance()->OnButtonPlayClicked(); });
        return frames.StepUntil(
                   app, [] { return LevelOnScreen() && BoardSettled(); }, 10, 1.0f)
                   ? nullptr
                   : "the level never came up";
    });
}

void PhaseListOpening(benchmark::State& state) {
    Phase(state, RecordAt(40, 79), &AtHome, [](Engine::App& app, PhaseFrames& frames) {
        frames.Press([] { Tolvar::UI::UIHome::Instance()->OnButtonLevelListClicked(); });
        return frames.StepUntil(app, &ListSettled, 5, 0.5f) ? nullptr : "the list never settled";
    });
}

// Two seconds of a finger dragging the open list up and down, then its close button until it
// has gone and a little after.
void PhaseListDragAndClose(benchmark::State& state, bool close) {
    const Engine::Vec2 middle{static_cast<float>(state.range(0)) / 2,
                              static_cast<float>(state.range(1)) / 2};
    Phase(
        state, RecordAt(40, 79),
        [](Engine::App& app) -> const char* {
            if (const char* failure = AtHome(app)) return failure;
            Tolvar::UI::UIHome::Instance()->OnButtonLevelListClicked();
            return StepUntil(app, &ListSettled, 5) ? nullptr : "the list never settled";
        },
        [&](Engine::App& app, PhaseFrames& frames) -> const char* {
            if (close) {
                frames.Press([] {
                    Engine::FindObjectOfType<Tolvar::UI::LevelListPopup>()->OnButtonCloseClicked();
                });
                return frames.StepUntil(app, &ListGone, 5, 0.5f) ? nullptr
                                                                 : "the list never closed";
            }
            Engine::Input::Inject({1, middle, Engine::PointerPhase::Down});
            frames.Step(app);
            float y = middle.y;
            float step = -8;
            for (int i = 0; i < 120; ++i) {
                y += step;
                if (y < middle.y - 300 || y > middle.y + 300) step = -step;
                Engine::Input::Inject({1, {middle.x, y}, Engine::PointerPhase::Move});
                frames.Step(app);
            }
            Engine::Input::Inject({1, {middle.x, y}, Engine::PointerPhase::Up});
            frames.StepUntil(
                app, [] { return false; }, 1.0f, 0);
            return nullptr;
        });
}

void PhaseListDragging(benchmark::State& state) {
    PhaseListDragAndClose(state, false);
}

void PhaseListClosing(benchmark::State& state) {
    PhaseListDragAndClose(state, true);
}

// The busiest level won: the fireworks, the win popup growing, its progress, the coins flying
// and the popup at rest, six seconds in all.
void PhaseWin(benchmark::State& state) {
    const Busiest& level = BusiestLevel();
    Phase(state, RecordAt(level.id, level.id), &AtLevel,
          [](Engine::App& app, PhaseFrames& frames) -> const char* {
              frames.Press([] { Tolvar::UI::UIGamePlay::Instance()->OnButtonTestWinClicked(); });
              frames.StepUntil(
                  app, [] { return false; }, 6.0f, 0);
              return nullptr;
          });
}

// The busiest level lost: the lose popup growing over the board and at rest.
void PhaseLose(benchmark::State& state) {
    const Busiest& level = BusiestLevel();
    Phase(state, RecordAt(level.id, level.id), &AtLevel,
          [](Engine::App& app, PhaseFrames& frames) -> const char* {
              frames.Press([] { Tolvar::UI::UIGamePlay::Instance()->OnButtonTestLoseClicked(); });
              frames.StepUntil(
                  app, [] { return false; }, 3.0f, 0);
              return nullptr;
          });
}

// The settings panel over the busiest level: sliding in, at rest, and out again.
void PhaseSettings(benchmark::State& state) {
    const Busiest& level = BusiestLevel();
    Phase(state, RecordAt(level.id, level.id), &AtLevel,
          [](Engine::App& app, PhaseFrames& frames) -> const char* {
              frames.Press([] { Tolvar::UI::UIGamePlay::Instance()->OnButtonSettingsClicked(); });
              frames.StepUntil(
                  app, [] { return false; }, 1.5f, 0);
              frames.Press([] { Tolvar::UI::UIGamePlay::Instance()->OnButtonSettingsClicked(); });
              frames.StepUntil(
                  app, [] { return false; }, 1.5f, 0);
              return nullptr;
          });
}

// Three seconds of the busiest level waiting, every beam's texture moving.
void PhaseBeams(benchmark::State& state) {
    const Busiest& level = BusiestLevel();
    Phase(state, RecordAt(level.id, level.id), &AtLevel,
          [](Engine::App& app, PhaseFrames& frames) -> const char* {
              frames.StepUntil(
                  app, [] { return false; }, 3.0f, 0);
              return nullptr;
          });
}

// A lesson (level id 5) from the start of its level: the board dimming and its hand moving.
void PhaseLesson(benchmark::State& state) {
    Phase(
        state, RecordAt(5, 5), [](Engine::App&) -> const char* { return nullptr; },
        [](Engine::App& app, PhaseFrames& frames) {
            return frames.StepUntil(app, &TutorialDimmed, 5, 2.0f) ? nullptr
                                                                   : "the lesson never came up";
        });
}

// Home with the features the program installs at its start (its Create and Daily buttons).
const char* AtHomeWithFeatures(Engine::App& app) {
    Tolvar::Editor::ProofPopup::Register();
    Tolvar::Daily::DailyFeature::Install();
    Tolvar::Editor::EditorFeature::Install();
    return AtHome(app);
}

// Home's Create: My levels coming up over home until its list is made and its panel is in.
void PhaseMyLevels(benchmark::State& state) {
    Phase(state, RecordAt(3, 3), &AtHomeWithFeatures, [](Engine::App& app, PhaseFrames& frames) {
        frames.Press([] { Tolvar::Editor::MyLevelsScreen::Open(); });
        return frames.StepUntil(
                   app,
                   [] {
                       auto* list = Tolvar::Editor::MyLevelsScreen::Instance();
                       return list != nullptr && list->IsListed();
                   },
                   5, 1.0f)
                   ? nullptr
                   : "my levels never came up";
    });
}

// My levels' New level: the editor coming up on a new level, and a second of it at rest.
void PhaseEditor(benchmark::State& state) {
    Phase(
        state, RecordAt(3, 3),
        [](Engine::App& app) -> const char* {
            if (const char* failure = AtHomeWithFeatures(app)) return failure;
            Tolvar::Editor::MyLevelsScreen::Open();
            const bool listed = app.StepUntil(
                [] {
                    auto* list = Tolvar::Editor::MyLevelsScreen::Instance();
                    return list != nullptr && list->IsListed();
                },
                5, Frame);
            if (!listed) return "my levels never came up";
            app.StepUntil([] { return false; }, 1.0f, Frame);
            return nullptr;
        },
        [](Engine::App& app, PhaseFrames& frames) {
            frames.Press(
                [] { Tolvar::Editor::MyLevelsScreen::Instance()->OnButtonNewLevelClicked(); });
            return frames.StepUntil(
                       app,
                       [] {
                           auto* editor = Tolvar::Editor::EditorScreen::Instance();
                           return editor != nullptr && editor->Editing() != nullptr;
                       },
                       5, 1.0f)
                       ? nullptr
                       : "the editor never came up";
        });
}

// Home's Daily: the daily screen coming up over home, and a second of it at rest.
void PhaseDaily(benchmark::State& state) {
    Phase(state, RecordAt(3, 3), &AtHomeWithFeatures, [](Engine::App& app, PhaseFrames& frames) {
        frames.Press([] { Tolvar::Daily::DailyFeature::Open(); });
        return frames.StepUntil(
                   app,
                   [] {
                       auto* daily = Engine::FindObjectOfType<Tolvar::Daily::DailyPopup>();
                       return daily != nullptr && daily->Shown();
                   },
                   5, 1.0f)
                   ? nullptr
                   : "the daily screen never came up";
    });
}

// Phases: each whole, in a fresh game, three times at both sizes.
void PhaseOnPhones(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1080, 1920})
        ->Args({540, 960})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

// A tall phone and the default window, five repetitions each.
void OnPhones(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1080, 1920})
        ->Args({540, 960})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BeamFrame)->Apply(OnPhones);
BENCHMARK(PopupGrowing)->Apply(OnPhones)->UseManualTime()->Iterations(1)->Repetitions(7);
BENCHMARK(GameFrameWithWinPopup)->Apply(OnPhones);
BENCHMARK(ListFrameWhileDragged)->Apply(OnPhones);
BENCHMARK(TutorialOverlayFrame)->Apply(OnPhones);

BENCHMARK(PhaseStartUp)->Apply(PhaseOnPhones);
BENCHMARK(PhaseGoingHome)->Apply(PhaseOnPhones);
BENCHMARK(PhasePlay)->Apply(PhaseOnPhones);
BENCHMARK(PhaseListOpening)->Apply(PhaseOnPhones);
BENCHMARK(PhaseListDragging)->Apply(PhaseOnPhones);
BENCHMARK(PhaseListClosing)->Apply(PhaseOnPhones);
BENCHMARK(PhaseWin)->Apply(PhaseOnPhones);
BENCHMARK(PhaseLose)->Apply(PhaseOnPhones);
BENCHMARK(PhaseSettings)->Apply(PhaseOnPhones);
BENCHMARK(PhaseBeams)->Apply(PhaseOnPhones);
BENCHMARK(PhaseLesson)->Apply(PhaseOnPhones);
BENCHMARK(PhaseMyLevels)->Apply(PhaseOnPhones);
BENCHMARK(PhaseEditor)->Apply(PhaseOnPhones);
BENCHMARK(PhaseDaily)->Apply(PhaseOnPhones);

BENCHMARK_MAIN();

// Before and after frames drawn only where they changed, side by side on the shared build
// machine (RelWithDebInfo, pinned to two cores; medians, two rounds): BeamFrame 3.91 / 2.44 ms
// before, 0.136 / 0.142 ms after at 1080 x 1920 (0.75 / 0.84 ms against 0.083 / 0.087 ms at
// 540 x 960); PopupGrowing's worst frame 105 / 98.7 ms before, 9.0 / 10.2 ms after at
// 1080 x 1920 (23.9 / 24.1 ms against 2.9 / 3.2 ms); GameFrameWithWinPopup 9.0 ms before,
// 0.18 ms after at 1080 x 1920.
