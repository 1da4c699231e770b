#pragma once
// One unlock range of the win popup: levels numbered above levelStart and up to levelEnd fill
// a progress bar towards an item. The ranges are config/unlock_progress.json among the assets, a
// JSON array of objects with the members below (spriteThumb is a sprite name).

#include <optional>
#include <string>
#include <vector>

#include "Engine/Sprite.h"

namespace Tolvar::Config {

class UnlockProgressSO {
  public:
    int levelStart = 0;
    int levelEnd = 0;
    std::string textTitle;
    std::string textDes;
    Engine::Sprite spriteThumb;

    static constexpr const char* AssetPath = "config/unlock_progress.json";

    // The ranges in file order. A missing or broken file gives no ranges; an entry that is not
    // an object with levelStart and levelEnd whole numbers from 0 to the last level id is left
    // out. Either gives one warning.
    // A file past the configuration caps (Engine::Assets::ReadConfig) gives no ranges and a
    // warning here; LoadChecked throws instead (the start-up checks the file).
    static std::vector<UnlockProgressSO> LoadList();
    static std::vector<UnlockProgressSO> LoadChecked();
    static std::vector<UnlockProgressSO> FromText(const std::optional<std::string>& text);
};

}  // namespace Tolvar::Config
