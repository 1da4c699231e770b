#pragma once
// The whole game, reached home through the gameplay screen's home button as a player does.

#include <functional>
#include <memory>
#include <string>

#include "Support/GameTestWorld.h"

namespace Tolvar::Config {
class GameConfigSO;
}
namespace Tolvar::UI {
class LevelListPopup;
}

namespace Tolvar::Tests {

class HomeWorld : public GameTestWorld {
  protected:
    static std::string Record(int currentLevelId, int maxLevelId);

    // Starts with `record` stored (none: a first start), plays until the level is up, then
    // goes home. `configure` may change the configuration before the managers read it.
    void StartAndGoHome(const std::string& record = "",
                        Data::RunningMode mode = Data::RunningMode::Production,
                        const std::function<void(Config::GameConfigSO&)>& configure = nullptr);

    void GoHome();
    bool WaitForHome(float maxSeconds = 3);
    // Opens the level list from home and waits until it has settled at its opening scroll.
    UI::LevelListPopup* OpenLevelList();
    // Waits until an opened level list has settled at its opening scroll.
    UI::LevelListPopup* WaitForLevelList();
    // Steps until the board of the current attempt is built and waits for presses.
    bool WaitForBoard();

    // The screen StartAndGoHome makes, and whether it draws (for screenshots).
    Engine::Int2 screen{1080, 1920};
    // The store StartAndGoHome starts with; none: a store in memory.
    std::unique_ptr<Engine::IPrefsStore> prefs;
    bool drawFrames = false;

    static Engine::GameObject* HomeObject(const std::string& name);
};

}  // namespace Tolvar::Tests
