/*
 * Prepares a small stage for popups: recording backends, one empty active scene and default
 * settings, without launching the game itself. SetUp must succeed before the helpers are used,
 * because they rely on the App and the recorder pointers it fills in. Tests add the canvas and
 * managers they need, step time in 1/60 s frames and read the recorders. TearDown restores what
 * outlives the App: the scene builder, the asset roots and the process state.
 */
#include "Support/PopupTestWorld.h"

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SoundController.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefs.h"
#include "Engine/ProcessState.h"
#include "Engine/Random.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Scenes/GamePlayScene.h"

namespace Tolvar::Tests {

PopupTestWorld::PopupTestWorld() = default;
PopupTestWorld::~PopupTestWorld() = default;

void PopupTestWorld::SetUp() {
    Engine::ProcessState::Reset();
    Engine::Random::Seed(7);

    // Asset roots are set for the whole process, so the former ones are kept for TearDown.
    savedRoots = Engine::Assets::Roots();
    Engine::Assets::SetRoots({std::filesystem::path(LUMORA_SOURCE_DIR) / "assets"});

    Engine::AppBackends backends =
        Engine::Platform::CreateHeadlessTestBackends({1080, 1920}, WithRenderer());
    // Taken before the backends are moved into the App. Moving the owners does not move the
    // objects, so the pointers hold until the App is destroyed.
    audio = dynamic_cast<Engine::Platform::RecordingAudio*>(backends.audio.get());
    haptics = dynamic_cast<Engine::Platform::RecordingHaptics*>(backends.haptics.get());
    analytics = dynamic_cast<Engine::Platform::RecordingAnalytics*>(backends.analytics.get());
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(haptics, nullptr);
    ASSERT_NE(analytics, nullptr);
    app = std::make_unique<Engine::App>(std::move(backends));

    Engine::SceneManager::Register("PopupTest", [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneAsync("PopupTest");
    // Loading is asynchronous and advances with frames, so the scene is stepped in, for up to one
    // second, before it is made active.
    ASSERT_TRUE(app->StepUntil([] { return Engine::SceneManager::IsLoaded("PopupTest"); }, 1));
    Engine::SceneManager::SetActiveScene("PopupTest");

    // The switches as on a fresh install: all on.
    Data::GameSettings::LoadSettings();
}

void PopupTestWorld::TearDown() {
    // The counting builder captures this fixture and must not stay registered after the fixture is
    // gone.
    if (countingGamePlayLoads) Scenes::GamePlayScene::Register();
    app.reset();
    Engine::Assets::SetRoots(savedRoots);
    Engine::ProcessState::Reset();
}

Controller::CoinManager* PopupTestWorld::MakeCoinManager(int coins) {
    Controller::GameManager::Instance();
    // The balance is stored before the component is added, so the manager finds it from its first
    // moment.
    Engine::Prefs::SetInt("CoinNum", coins);
    Engine::GameObject* object = Engine::CreateGameObject("CoinManager");
    auto* manager = object->AddComponent<Controller::CoinManager>();
    Controller::SoundController::Instance();
    Step();
    return manager;
}

void PopupTestWorld::CountGamePlayLoads() {
    gamePlayLoads = 0;
    countingGamePlayLoads = true;
    Engine::SceneManager::Register("GamePlay", [this](Engine::Scene&) { ++gamePlayLoads; });
}

Engine::GameObject* PopupTestWorld::MakeCanvas() {
    Engine::GameObject* object = Engine::CreateGameObject("Canvas");
    object->AddComponent<Engine::RectTransform>()->Stretch();
    object->AddComponent<Engine::Canvas>();
    return object;
}

void PopupTestWorld::Step(int frames) {
    app->StepFrames(frames, kFrame);
}

void PopupTestWorld::StepSeconds(double seconds) {
    app->StepSeconds(seconds, kFrame);
}

bool PopupTestWorld::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    return app->StepUntil(done, maxSeconds, kFrame);
}

void PopupTestWorld::Press(Engine::Button* button) {
    // Handlers are called directly, without pointer input or stepped frames, so their effects are
    // there when this returns.
    ASSERT_NE(button, nullptr);
    // An inactive or switched-off button takes no press.
    if (!button->interactable || !button->IsActiveAndEnabled()) return;
    // Runs over a copy, because a handler may change the button's list or destroy the button,
    // which would break a loop over the original.
    const auto handlers = button->onClick;
    for (const auto& handler : handlers) handler();
}

int PopupTestWorld::CountClips(const std::string& clip) const {
    int n = 0;
    for (const auto& name : audio->OneShotClips()) n += (name == clip) ? 1 : 0;
    return n;
}

Engine::GameObject* FindDeep(Engine::GameObject* root, const std::string& name) {
    // Unlike the GameTestWorld helper of the same name, this one never returns the root. A child
    // is tested before its own descendants, and those before its next sibling.
    if (root == nullptr) return nullptr;
    for (Engine::GameObject* child : root->Children()) {
        if (child->Name() == name) return child;
        if (Engine::GameObject* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

}  // namespace Tolvar::Tests
