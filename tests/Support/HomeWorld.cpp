/*
 * Takes the game from a cold start through the level to the home screen, then opens the level list
 * from there. The player's record is stored before launch, and the home screen is reached by
 * pressing the HUD's own button. The waits step frames until the scene or popup is ready.
 */
#include "Support/HomeWorld.h"

#include "BaseControllers/GameManager.h"
#include "Configs/GameConfigSO.h"
#include "Data/GameData.h"
#include "Data/GameState.h"
#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Engine/GameObject.h"
#include "Engine/Prefs.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Popup/LevelListPopup.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {

// Record(3, 7) gives {"appOpenCount":0,"firstOpen":0,"currentLevelId":3,"maxLevelId":7}.
std::string HomeWorld::Record(int currentLevelId, int maxLevelId) {
    return R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":)" + std::to_string(currentLevelId) +
           R"(,"maxLevelId":)" + std::to_string(maxLevelId) + "}";
}

void HomeWorld::StartAndGoHome(const std::string& record, Data::RunningMode mode,
                               const std::function<void(Config::GameConfigSO&)>& configure) {
    MakeApp(screen, drawFrames, mode, std::move(prefs));
    // Has to follow MakeApp, which loads a fresh config and would discard these changes, and
    // precede the launch, so that the first scene already sees them.
    if (configure) {
        Config::GameConfigSO config = Config::GameConfigSO::Active();
        configure(config);
        Config::GameConfigSO::SetActive(config);
    }
    // An empty record writes nothing, so whatever the store already holds is what the game starts
    // from.
    if (!record.empty()) Engine::Prefs::SetString(Data::Keys::UserDataKey, record);
    LaunchAndWaitForLevel();
    GoHome();
}

void HomeWorld::GoHome() {
    ASSERT_NE(HudObject("ButtonHome"), nullptr);
    PressButton(HudObject("ButtonHome"));
    ASSERT_TRUE(WaitForHome());
}

// Also waits for the gameplay scene to unload, so a search through the loaded scenes no longer
// meets its objects.
bool HomeWorld::WaitForHome(float maxSeconds) {
    return StepUntil(
        [] {
            Engine::Scene* active = Engine::SceneManager::GetActiveScene();
            return UI::UIHome::Instance() != nullptr && active != nullptr &&
                   active->Name() == Data::SceneName::Home &&
                   !Engine::SceneManager::IsLoaded(Data::SceneName::GamePlay);
        },
        maxSeconds);
}

UI::LevelListPopup* HomeWorld::OpenLevelList() {
    PressButton(HomeObject("ButtonLevelList"));
    return WaitForLevelList();
}

// A board alone does not pass: the manager's state and GameData must both say that play is on.
// Gives up after 5 s and returns false.
bool HomeWorld::WaitForBoard() {
    return StepUntil(
        [] {
            Controller::BoardController* board = Controller::BoardController::Instance();
            auto* manager = Controller::GameManager::Instance();
            return board != nullptr && manager != nullptr &&
                   manager->GameState() == Data::GameState::Playing && Data::GameData::IsPlaying();
        },
        5);
}

UI::LevelListPopup* HomeWorld::WaitForLevelList() {
    UI::LevelListPopup* list = nullptr;
    // EXPECT does not stop the function, so after a timeout the result may be null or a popup not
    // yet initiated.
    EXPECT_TRUE(StepUntil(
        [&] {
            list = Engine::FindObjectOfType<UI::LevelListPopup>();
            return list != nullptr && list->IsInitiated();
        },
        2));
    // Lets the list's opening scroll finish, with 0.05 s to spare, so that its rows are at rest
    // when a test presses one.
    StepSeconds(UI::LevelListPopup::ScrollDelay + UI::LevelListPopup::ScrollTime + 0.05);
    return list;
}

Engine::GameObject* HomeWorld::HomeObject(const std::string& name) {
    UI::UIHome* home = UI::UIHome::Instance();
    return home == nullptr ? nullptr : FindDeep(&home->gameObject(), name);
}

}  // namespace Tolvar::Tests
