#include "Configs/GameConfigSO.h"

#include <limits>

#include "Engine/Assets.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/ProcessState.h"

namespace Tolvar::Config {

namespace {

// Accepts the exact, case-sensitive names or the integers 0 and 1; the range check comes before
// the cast so that no other number becomes a mode.
bool ReadMode(const Engine::Json& value, Data::RunningMode& mode) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "Production")
            mode = Data::RunningMode::Production;
        else if (text == "Test")
            mode = Data::RunningMode::Test;
        else
            return false;
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number != 0 && number != 1) return false;
        mode = static_cast<Data::RunningMode>(number);
        return true;
    }
    return false;
}

bool ReadLevelCount(const Engine::Json& value, int& count) {
    if (!value.is_number_integer()) return false;
    const auto number = value.get<long long>();
    // Checked in the wider type before narrowing to int. An unsigned value too large for long long
    // turns negative in the conversion and is refused here too; 40.0 has already failed as a
    // non-integer.
    if (number < 0 || number > std::numeric_limits<int>::max()) return false;
    count = static_cast<int>(number);
    return true;
}

bool ReadSwitch(const Engine::Json& value, bool& on) {
    if (value.is_boolean()) {
        on = value.get<bool>();
        return true;
    }
    if (value.is_number_integer()) {  // stored flags elsewhere are 0/1 integers
        const auto number = value.get<long long>();
        if (number != 0 && number != 1) return false;
        on = number == 1;
        return true;
    }
    return false;
}

}  // namespace

GameConfigSO GameConfigSO::Load() {
    return FromText(Engine::Assets::ReadConfig(AssetPath));
}

GameConfigSO GameConfigSO::FromText(const std::optional<std::string>& text) {
    GameConfigSO config;
    if (!text) {
        Engine::Log::Warning(std::string("game configuration ") + AssetPath +
                             " not found; using the defaults");
        return config;
    }
    // The false argument makes a syntax error return a discarded value instead of throwing, which
    // the next check catches.
    const Engine::Json root = Engine::Json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Engine::Log::Warning(std::string("game configuration ") + AssetPath +
                             " is not a JSON object; using the defaults");
        return config;
    }
    std::string rejected;
    // Absent members pass silently; present but unusable ones are listed. With numOfLevels at -5
    // and unlockAllLevels at "yes", rejected becomes "numOfLevels, unlockAllLevels" while a valid
    // runningMode is still applied.
    auto member = [&](const char* name, auto&& read) {
        auto found = root.find(name);
        if (found == root.end()) return;
        if (!read(*found)) rejected += rejected.empty() ? name : std::string(", ") + name;
    };
    member("runningMode", [&](const Engine::Json& v) { return ReadMode(v, config.runningMode); });
    member("numOfLevels",
           [&](const Engine::Json& v) { return ReadLevelCount(v, config.numOfLevels); });
    member("unlockAllLevels",
           [&](const Engine::Json& v) { return ReadSwitch(v, config.unlockAllLevels); });
    if (!rejected.empty()) {
        Engine::Log::Warning(std::string("game configuration ") + AssetPath +
                             ": unusable value for " + rejected + "; using the default there");
    }
    return config;
}

namespace {
struct ActiveConfig {
    std::optional<GameConfigSO> config;
};
}  // namespace

std::optional<GameConfigSO>& GameConfigSO::ActiveSlot() {
    return Engine::ProcessState::Get<ActiveConfig>().config;
}

// The reference points into the slot, so it shows what a later SetActive writes and must not be
// kept across a reset of the process state. Take a copy where the values have to stay put.
const GameConfigSO& GameConfigSO::Active() {
    auto& slot = ActiveSlot();
    if (!slot) slot = Load();
    return *slot;
}

void GameConfigSO::SetActive(const GameConfigSO& config) {
    ActiveSlot() = config;
}

}  // namespace Tolvar::Config
