#include "App/AssetLocator.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace Lumora {

std::vector<fs::path> AssetLocator::Candidates(const std::string& assetsOption,
                                               const fs::path& exeDir,
                                               const fs::path& sourceAssets) {
    std::vector<fs::path> candidates;
    if (!assetsOption.empty()) candidates.emplace_back(assetsOption);
    const char* fromEnv = std::getenv("LUMORA_ASSETS");
    if (fromEnv != nullptr && *fromEnv != '\0') candidates.emplace_back(fromEnv);
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "assets");
        candidates.push_back(exeDir.parent_path() / "assets");
    }
    if (!sourceAssets.empty()) candidates.push_back(sourceAssets);
    return candidates;
}

bool AssetLocator::HoldsGameFiles(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "lumora_levels.txt", ec) ||
           fs::is_directory(folder / "sprites", ec);
}

std::optional<std::vector<fs::path>> AssetLocator::Find(const std::string& assetsOption,
                                                        const fs::path& exeDir,
                                                        const fs::path& sourceAssets,
                                                        std::string* error) {
    std::error_code ec;
    if (!assetsOption.empty() && !fs::is_directory(assetsOption, ec)) {
        *error = "--assets " + assetsOption + ": no such folder";
        return std::nullopt;
    }
    std::vector<fs::path> roots;
    std::vector<fs::path> seen;
    bool holdsGame = false;
    std::string searched;
    for (const fs::path& candidate : Candidates(assetsOption, exeDir, sourceAssets)) {
        searched += "\n  " + candidate.string();
        if (!fs::is_directory(candidate, ec)) continue;
        fs::path canonical = fs::weakly_canonical(candidate, ec);
        if (ec) canonical = candidate;
        bool duplicate = false;
        for (const fs::path& s : seen) duplicate = duplicate || s == canonical;
        if (duplicate) continue;
        seen.push_back(canonical);
        roots.push_back(canonical);
        holdsGame = holdsGame || HoldsGameFiles(canonical);
    }
    if (!holdsGame) {
        *error =
            "cannot find the game's files (lumora_levels.txt or sprites/); searched:" + searched +
            "\nuse --assets DIR or LUMORA_ASSETS to name the folder";
        return std::nullopt;
    }
    return roots;
}

}  // namespace Lumora
