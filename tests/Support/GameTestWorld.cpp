/*
 * Builds a headless App for each test and drives it by stepping frames. MakeApp has to come first,
 * since launching, stepping and pressing work on the App it creates; Launch then starts the first
 * scene, and the wait helpers step until a condition holds. Presses go through injected input, so
 * they take effect only as frames are stepped.
 */
#include "Support/GameTestWorld.h"

#include <filesystem>

#include "Configs/GameConfigSO.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Input.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "GamePlay/PointingHand.h"
#include "Scenes/GameScenes.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {

GameTestWorld::GameTestWorld() = default;
GameTestWorld::~GameTestWorld() = default;

void GameTestWorld::SetUp() {
    ResetStatics();
}

// The App goes first, so that its teardown still runs with the process state that is then reset.
void GameTestWorld::TearDown() {
    app.reset();
    ResetStatics();
}

void GameTestWorld::ResetStatics() {
    Engine::ProcessState::Reset();
}

void GameTestWorld::UseAssets() {
    Engine::Assets::SetRoots({std::filesystem::path(LUMORA_SOURCE_DIR) / "assets",
                              std::filesystem::path(LUMORA_BINARY_DIR) / "assets"});
}

void GameTestWorld::MakeApp(Engine::Int2 size, bool withRenderer, Data::RunningMode mode,
                            std::unique_ptr<Engine::IPrefsStore> prefs) {
    UseAssets();
    // A fixed seed gives each run the same sequence of random numbers.
    Engine::Random::Seed(11);
    // The config is loaded afresh and made active before the App is built, so changes a test made
    // to the active one earlier are replaced. A test that alters the config must do so after this
    // call.
    Config::GameConfigSO config = Config::GameConfigSO::Load();
    config.runningMode = mode;
    Config::GameConfigSO::SetActive(config);
    Engine::AppBackends backends = Engine::Platform::CreateHeadlessTestBackends(size, withRenderer);
    if (prefs != nullptr) backends.prefs = std::move(prefs);
    // The move empties renderer_, so a renderer handed over by MakeAppDrawingWith serves one App
    // only.
    if (renderer_ != nullptr) backends.renderer = std::move(renderer_);
    app = std::make_unique<Engine::App>(std::move(backends));
    // Null when the backend is of another type; CountClips then answers 0.
    audio = dynamic_cast<Engine::Platform::RecordingAudio*>(app->Audio());
}

void GameTestWorld::MakeAppDrawingWith(Engine::Int2 size,
                                       std::unique_ptr<Engine::IFrameRenderer> renderer) {
    renderer_ = std::move(renderer);
    MakeApp(size, false);
}

// Steps no frame itself; the caller must step for the load to get anywhere.
void GameTestWorld::Launch() {
    Scenes::RegisterGameScenes();
    Engine::SceneManager::LoadSceneAsync(Scenes::FirstSceneName());
}

// A failed ASSERT returns from this function only. The calling test runs on unless it checks
// HasFatalFailure.
void GameTestWorld::LaunchAndWaitForLevel() {
    Launch();
    ASSERT_TRUE(WaitForLevel()) << "the gameplay scene never took over";
}

// The HUD alone is not enough: the loading scene must be unloaded and the gameplay scene must be
// the active one. The null check has to precede the call to Name.
bool GameTestWorld::WaitForLevel(float maxSeconds) {
    return StepUntil(
        [] {
            return UI::UIGamePlay::Instance() != nullptr &&
                   !Engine::SceneManager::IsLoaded(Data::SceneName::Loading) &&
                   Engine::SceneManager::GetActiveScene() != nullptr &&
                   Engine::SceneManager::GetActiveScene()->Name() == Data::SceneName::GamePlay;
        },
        maxSeconds);
}

void GameTestWorld::Step(int frames) {
    app->StepFrames(frames, frameTime);
}

void GameTestWorld::StepSeconds(double seconds) {
    app->StepSeconds(seconds, frameTime);
}

bool GameTestWorld::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    return app->StepUntil(done, maxSeconds, frameTime);
}

// The deadline is fixed once in game time and each step gets what is left of it: with 5 s allowed
// and 2 s gone, 3 s. When nothing is due at the start, it returns true without stepping.
bool GameTestWorld::SettleAsTheLoop(double maxSeconds) {
    const double end = Engine::Time::GameTime() + maxSeconds;
    while (app->SecondsUntilWake() < Engine::App::kForever) {
        if (Engine::Time::GameTime() >= end) return false;
        app->StepToNextDue(end - Engine::Time::GameTime());
    }
    return true;
}

bool GameTestWorld::NextLoopFrame() {
    if (app->SecondsUntilWake() >= Engine::App::kForever) return false;
    app->StepToNextDue(Engine::App::kForever);
    return true;
}

// A frame is stepped after each half, so that the press and the release are handled in separate
// frames.
void GameTestWorld::PressAt(Engine::Vec2 screen) {
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Down});
    Step();
    Engine::Input::Inject({0, screen, Engine::PointerPhase::Up});
    Step();
}

// The position is read at the moment of the press, so an object that is still moving is hit where
// it is now.
void GameTestWorld::PressUi(Engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    PressAt(rect->ScreenRect().Center());
}

void GameTestWorld::PressButton(Engine::GameObject* button) {
    PressUi(button);
    // Nine frames at the default frame time, which leaves 0.05 s to spare after the animation.
    StepSeconds(0.15);
}

void GameTestWorld::TapWorld(Engine::Vec3 world) {
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    PressAt(camera->WorldToScreen(world));
}

// The hand is looked up again on each check, as it may not exist yet when the wait begins. Once
// the wait succeeds, `hand` is set and showing, so its target can be read.
bool GameTestWorld::TapWhereTheHandPoints(float maxSeconds) {
    GamePlay::PointingHand* hand = nullptr;
    if (!StepUntil(
            [&] {
                hand = Engine::FindObjectOfType<GamePlay::PointingHand>();
                return hand != nullptr && hand->IsShowing();
            },
            maxSeconds)) {
        return false;
    }
    TapWorld(hand->Target());
    StepSeconds(0.3);
    return true;
}

// Depth first, a parent before its children, and the root itself counts. Of several objects with
// one name, the first on that path is returned.
Engine::GameObject* GameTestWorld::FindDeep(Engine::GameObject* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->Name() == name) return root;
    for (Engine::GameObject* child : root->Children()) {
        if (Engine::GameObject* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

Engine::GameObject* GameTestWorld::FindInScenes(const std::string& name) {
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (object->Name() == name) return object;
        }
    }
    return nullptr;
}

// Null both when no HUD is up and when it holds no object of that name, so callers check the
// result once.
Engine::GameObject* GameTestWorld::HudObject(const std::string& name) {
    UI::UIGamePlay* hud = UI::UIGamePlay::Instance();
    return hud == nullptr ? nullptr : FindDeep(&hud->gameObject(), name);
}

int GameTestWorld::CountClips(const std::string& clip) const {
    if (audio == nullptr) return 0;
    int n = 0;
    for (const auto& name : audio->OneShotClips()) n += (name == clip) ? 1 : 0;
    return n;
}

}  // namespace Tolvar::Tests
