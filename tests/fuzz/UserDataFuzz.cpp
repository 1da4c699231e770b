// libFuzzer target: whatever the store holds under "Data" (text of any shape, or an integer),
// read at start-up and followed by a win. Besides not crashing: the level ids stay within their
// limits, the win never moves the level back, and a value the game did not fully understand is
// copied to the backup key, exactly, before anything writes over it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Configs/GameConfigSO.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"

namespace {
using Tolvar::Data::Const;
using Tolvar::Data::GameData;
using Tolvar::Data::Keys;

std::unique_ptr<Engine::App>& TheApp() {
    static std::unique_ptr<Engine::App> app;
    return app;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {});
    // The process-wide state first, so that it is destroyed after the app at exit: the app's
    // last act is to flush the store's held writes, which live there.
    Engine::ProcessState::Reset();
    std::unique_ptr<Engine::App>& app = TheApp();
    app = std::make_unique<Engine::App>();  // its store lives in memory
    return 0;
}

// The first byte chooses how "Data" is stored and how many levels are authored; the rest is the
// stored text (or, stored as an integer, its first four bytes).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Engine::Prefs::DeleteAll();
    Engine::ProcessState::Reset();
    Tolvar::Config::GameConfigSO config;
    config.numOfLevels = (mode >> 1) % 100;
    Tolvar::Config::GameConfigSO::SetActive(config);
    if (mode & 1) {
        uint32_t number = 0;
        for (std::size_t i = 0; i < 4 && i < text.size(); ++i) {
            number |= static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << (8 * i);
        }
        Engine::Prefs::SetInt(Keys::UserDataKey, static_cast<int>(number));
    } else {
        Engine::Prefs::SetString(Keys::UserDataKey, text);
    }
    Engine::IPrefsStore& store = Engine::Prefs::Store();
    const std::optional<std::string> storedText = store.GetString(Keys::UserDataKey);
    const std::optional<int> storedNumber = store.GetInt(Keys::UserDataKey);

    GameData::LoadUserData();
    const auto& user = GameData::UserData();
    if (user.currentLevelId < 0 || user.currentLevelId > Const::MaxLevelId) std::abort();
    if (user.maxLevelId < -1 || user.maxLevelId > Const::MaxLevelId) std::abort();
    const bool rewritesTheSame = storedText && *storedText == user.ToJson();
    if (!storedText && !store.HasKey(Keys::UserDataBackupKey)) std::abort();
    if (!rewritesTheSame && store.HasKey(Keys::UserDataBackupKey)) {
        if (store.GetString(Keys::UserDataBackupKey) != storedText ||
            store.GetInt(Keys::UserDataBackupKey) != storedNumber) {
            std::abort();
        }
    }

    const int before = GameData::CurrentLevelId();
    Engine::PrefsBatch win;
    GameData::UpdateUserDataWhenWinning(win);
    if (!Engine::Prefs::Apply(win)) std::abort();
    const int after = GameData::CurrentLevelId();
    if (after < before || after > before + 1 || after > Const::MaxLevelId) std::abort();
    if (GameData::CurrentLevelIdDisplay() != after + 1) std::abort();
    if (store.GetString(Keys::UserDataKey) != GameData::UserData().ToJson()) std::abort();
    return 0;
}
