// libFuzzer target: the game configuration (config/game_config.json) as any text. Besides not
// crashing: what it gives is always a configuration the game can run with.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Configs/GameConfigSO.h"
#include "Data/RunningMode.h"
#include "Engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto config = Tolvar::Config::GameConfigSO::FromText(
        std::string(reinterpret_cast<const char*>(data), size));
    if (config.numOfLevels < 0) std::abort();
    if (config.runningMode != Tolvar::Data::RunningMode::Production &&
        config.runningMode != Tolvar::Data::RunningMode::Test) {
        std::abort();
    }
    return 0;
}
