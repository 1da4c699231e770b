#pragma once
// Where the game's files are: the folders that exist among, in this order, --assets DIR,
// $LUMORA_ASSETS, <exe dir>/assets (the build's generated sounds), <exe dir>/../assets,
// <exe dir>/../share/games/lumora (an installed game: <prefix>/bin beside <prefix>/share; not
// share/lumora, which under a prefix of ~/.local is the player's progress folder) and the
// source tree's assets. An installed game never reads the source tree it was built from: that
// folder is searched only when the installed folder holds no game files, so a file missing
// from the installation shows instead of being read from the build machine's checkout. At
// least one of the folders must hold lumora_levels.txt or sprites/. The game
// reads a data file (the catalogue, the configuration) from the first folder that has an entry
// of that name, so such an entry must be a file it can read: a folder or a device in its place
// would otherwise hand the game another folder's file without a word.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

class AssetLocator {
  public:
    // <prefix>/share/games/lumora for a program in <prefix>/bin (or <prefix>/games).
    static std::filesystem::path InstalledFolder(const std::filesystem::path& exeDir);
    static std::vector<std::filesystem::path> Candidates(const std::string& assetsOption,
                                                         const std::filesystem::path& exeDir,
                                                         const std::filesystem::path& sourceAssets);
    // The existing candidates in order, each once. Nullopt, with a message naming every path
    // searched, when none holds the game's files or the folder given by --assets is missing.
    static std::optional<std::vector<std::filesystem::path>> Find(
        const std::string& assetsOption, const std::filesystem::path& exeDir,
        const std::filesystem::path& sourceAssets, std::string* error);
    static bool HoldsGameFiles(const std::filesystem::path& folder);
    // The data files read whole at start-up, relative to an asset folder.
    static const std::vector<std::string>& DataFiles();
    // Nullopt when every data file's first entry among `roots` is a readable regular file;
    // otherwise what is wrong, naming the path.
    static std::optional<std::string> CheckDataFiles(
        const std::vector<std::filesystem::path>& roots);
};

}  // namespace Lumora
