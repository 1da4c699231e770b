/*
 * Turns the possible asset folders into the ordered list of roots the game reads from, or into one
 * message saying why there is none. Find drives the rest: it refuses a missing --assets folder,
 * reduces what Candidates proposes to distinct existing directories, then has CheckDataFiles test
 * the files under them. Order is priority from end to end, so reordering the pushes in Candidates
 * changes which copy of a file wins.
 */
#include "App/AssetLocator.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Lumora {

std::vector<fs::path> AssetLocator::Candidates(const std::string& assetsOption,
                                               const fs::path& exeDir,
                                               const fs::path& sourceAssets) {
    std::vector<fs::path> candidates;
    if (!assetsOption.empty()) candidates.emplace_back(assetsOption);
    const char* fromEnv = std::getenv("LUMORA_ASSETS");
    // An empty variable counts as unset, so no blank path enters the list or the "searched"
    // message.
    if (fromEnv != nullptr && *fromEnv != '\0') candidates.emplace_back(fromEnv);
    bool installed = false;
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "assets");
        candidates.push_back(exeDir.parent_path() / "assets");
        candidates.push_back(InstalledFolder(exeDir));
        // back() is the installed folder pushed just above, so this must directly follow that
        // push.
        installed = HoldsGameFiles(candidates.back());
    }
    if (!sourceAssets.empty() && !installed) candidates.push_back(sourceAssets);
    return candidates;
}

fs::path AssetLocator::InstalledFolder(const fs::path& exeDir) {
    // For /usr/bin this gives /usr/share/games/lumora. A trailing slash would break it, as the
    // parent of "/usr/bin/" is /usr/bin itself.
    return exeDir.parent_path() / "share" / "games" / "lumora";
}

bool AssetLocator::HoldsGameFiles(const fs::path& folder) {
    // With an error_code, a missing or unreadable folder answers false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(folder / "lumora_levels.txt", ec) ||
           fs::is_directory(folder / "sprites", ec);
}

const std::vector<std::string>& AssetLocator::DataFiles() {
    static const std::vector<std::string> files{"lumora_levels.txt", "config/game_config.json",
                                                "config/unlock_progress.json"};
    return files;
}

std::optional<std::string> AssetLocator::CheckDataFiles(const std::vector<fs::path>& roots) {
    for (const std::string& name : DataFiles()) {
        for (const fs::path& root : roots) {
            const fs::path file = root / name;
            std::error_code ec;
            // symlink_status looks at the link itself, so a broken link still counts as an entry
            // and is reported below rather than skipped for a later root.
            if (!fs::exists(fs::symlink_status(file, ec))) continue;
            if (!fs::is_regular_file(file, ec)) {
                return "'" + file.string() +
                       "' is not a regular file (a folder, a device or a broken link); the game "
                       "reads " +
                       name + " from there: remove it, or use --assets DIR";
            }
            if (!std::ifstream(file, std::ios::binary)) {
                return "cannot read '" + file.string() + "' (no permission?)";
            }
            break;  // the first entry is the one the game reads
        }
    }
    // A name that no root has also ends here: absence is not reported.
    return std::nullopt;
}

std::optional<std::vector<fs::path>> AssetLocator::Find(const std::string& assetsOption,
                                                        const fs::path& exeDir,
                                                        const fs::path& sourceAssets,
                                                        std::string* error) {
    std::error_code ec;
    // Only the explicit option is fatal when missing; a missing LUMORA_ASSETS folder is just
    // skipped in the loop.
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
        // Comparing resolved paths catches two spellings of one folder, such as /usr/bin/../assets
        // and /usr/assets.
        fs::path canonical = fs::weakly_canonical(candidate, ec);
        if (ec) canonical = candidate;
        bool duplicate = false;
        for (const fs::path& s : seen) duplicate = duplicate || s == canonical;
        if (duplicate) continue;
        seen.push_back(canonical);
        roots.push_back(canonical);
        holdsGame = holdsGame || HoldsGameFiles(canonical);
    }
    // One root with game files is enough; the others stay in the list.
    if (!holdsGame) {
        *error =
            "cannot find the game's files (lumora_levels.txt or sprites/); searched:" + searched +
            "\nuse --assets DIR or LUMORA_ASSETS to name the folder";
        return std::nullopt;
    }
    if (std::optional<std::string> problem = CheckDataFiles(roots)) {
        *error = *problem;
        return std::nullopt;
    }
    return roots;
}

}  // namespace Lumora
