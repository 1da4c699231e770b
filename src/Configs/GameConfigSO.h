#pragma once
// The build configuration: running mode, the number of authored levels the game offers, and two
// switches. Read from config/game_config.json among the game's assets; a missing or broken file
// leaves the defaults (with one warning). One configuration is active for the whole process.

#include <optional>
#include <string>

#include "Data/RunningMode.h"

namespace Tolvar::Config {

class GameConfigSO {
  public:
    Data::RunningMode runningMode = Data::RunningMode::Production;
    int numOfLevels = 40;
    bool unlockAllLevels = false;

    static constexpr const char* AssetPath = "config/game_config.json";

    // The asset's values over the defaults. A member that is missing keeps its default; a file
    // that is missing, not JSON, or holds a member of the wrong kind gives one warning. A file
    // past the configuration caps (Engine::Assets::ReadConfig) throws std::runtime_error.
    static GameConfigSO Load();
    // The same from a given text (the asset's content, or nothing when there is no asset).
    static GameConfigSO FromText(const std::optional<std::string>& text);

    // The configuration the game reads. Loaded from the assets on first use unless set before;
    // Engine::ProcessState::Reset() drops it, so the next Active() loads the asset again.
    static const GameConfigSO& Active();
    static void SetActive(const GameConfigSO& config);

  private:
    static std::optional<GameConfigSO>& ActiveSlot();
};

}  // namespace Tolvar::Config
