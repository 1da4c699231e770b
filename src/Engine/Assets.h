#pragma once
// Where the game's files are: an ordered list of folders, searched in turn for a relative path
// (e.g. "lumora_levels.txt", "sprites/coin.svg", "sounds/tap.wav").

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Assets {
  public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    static std::optional<std::filesystem::path> Resolve(const std::string& relativePath);
    static std::optional<std::string> ReadText(const std::string& relativePath);
    // Frees the pictures and texts made for drawing that the next frame does not draw (what a
    // scene change leaves behind), but for those made ahead for frames to come.
    static void FreeUnused();
};

}  // namespace Engine
