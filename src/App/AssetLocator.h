#pragma once
// Where the game's files are: the folders that exist among, in this order, --assets DIR,
// $LUMORA_ASSETS, <exe dir>/assets (the build's generated sounds), <exe dir>/../assets and the
// source tree's assets. At least one of them must hold lumora_levels.txt or sprites/.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

class AssetLocator {
  public:
    static std::vector<std::filesystem::path> Candidates(const std::string& assetsOption,
                                                         const std::filesystem::path& exeDir,
                                                         const std::filesystem::path& sourceAssets);
    // The existing candidates in order, each once. Nullopt, with a message naming every path
    // searched, when none holds the game's files or the folder given by --assets is missing.
    static std::optional<std::vector<std::filesystem::path>> Find(
        const std::string& assetsOption, const std::filesystem::path& exeDir,
        const std::filesystem::path& sourceAssets, std::string* error);
    static bool HoldsGameFiles(const std::filesystem::path& folder);
};

}  // namespace Lumora
