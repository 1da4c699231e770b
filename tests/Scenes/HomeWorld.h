#pragma once
// The whole game, reached home through the gameplay screen's home button as a player does.

#include <string>

#include "Data/Keys.h"
#include "Popup/LevelListPopup.h"
#include "Scenes/GameTestWorld.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {

class HomeWorld : public GameTestWorld {
  protected:
    static std::string Record(int currentLevelId, int maxLevelId) {
        return R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":)" +
               std::to_string(currentLevelId) + R"(,"maxLevelId":)" + std::to_string(maxLevelId) +
               "}";
    }

    // Starts with `record` stored (none: a first start), plays until the level is up, then
    // goes home. `configure` may change the configuration before the managers read it.
    void StartAndGoHome(const std::string& record = "",
                        Data::RunningMode mode = Data::RunningMode::Production,
                        const std::function<void(Config::GameConfigSO&)>& configure = nullptr) {
        MakeApp(screen, drawFrames, mode);
        if (configure) {
            Config::GameConfigSO config = Config::GameConfigSO::Active();
            configure(config);
            Config::GameConfigSO::SetActive(config);
        }
        if (!record.empty()) Engine::Prefs::SetString(Data::Keys::UserDataKey, record);
        LaunchAndWaitForLevel();
        GoHome();
    }

    void GoHome() {
        ASSERT_NE(HudObject("ButtonHome"), nullptr);
        PressButton(HudObject("ButtonHome"));
        ASSERT_TRUE(WaitForHome());
    }
    bool WaitForHome(float maxSeconds = 3) {
        return StepUntil(
            [] {
                Engine::Scene* active = Engine::SceneManager::GetActiveScene();
                return UI::UIHome::Instance() != nullptr && active != nullptr &&
                       active->Name() == Data::SceneName::Home &&
                       !Engine::SceneManager::IsLoaded(Data::SceneName::GamePlay);
            },
            maxSeconds);
    }
    // Opens the level list from home and waits until it has settled at its opening scroll.
    UI::LevelListPopup* OpenLevelList() {
        PressButton(HomeObject("ButtonLevelList"));
        UI::LevelListPopup* list = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] {
                list = Engine::FindObjectOfType<UI::LevelListPopup>();
                return list != nullptr && list->IsInitiated();
            },
            2));
        StepSeconds(UI::LevelListPopup::ScrollDelay + UI::LevelListPopup::ScrollTime + 0.05);
        return list;
    }

    // The screen StartAndGoHome makes, and whether it draws (for screenshots).
    Engine::Int2 screen{1080, 1920};
    bool drawFrames = false;

    static Engine::GameObject* HomeObject(const std::string& name) {
        UI::UIHome* home = UI::UIHome::Instance();
        return home == nullptr ? nullptr : FindDeep(&home->gameObject(), name);
    }
};

}  // namespace Tolvar::Tests
