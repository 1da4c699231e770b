#pragma once
// Where the game's files are: an ordered list of folders, searched in turn for a relative path
// (e.g. "lumora_levels.txt", "sprites/coin.svg", "sounds/tap.wav").

#include <cstdint>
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
    // The whole file; nothing when it is missing or unreadable. A file larger than `maxBytes`
    // is not read: that throws std::runtime_error naming it.
    static constexpr std::uintmax_t MaxTextBytes = 16u << 20;
    static std::optional<std::string> ReadText(const std::string& relativePath,
                                               std::uintmax_t maxBytes = MaxTextBytes);
    // A configuration file (JSON): at most 1 MiB and 64 levels of nesting, both checked before
    // anything parses it; past either it throws std::runtime_error naming the file.
    static constexpr std::uintmax_t MaxConfigBytes = 1u << 20;
    static constexpr int MaxConfigDepth = 64;
    static std::optional<std::string> ReadConfig(const std::string& relativePath);
    // The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not
    // count); stops counting past `limit`.
    static int JsonDepth(const std::string& text, int limit);
    // Frees the pictures and texts made for drawing that the next frame does not draw (what a
    // scene change leaves behind), but for those made ahead for frames to come.
    static void FreeUnused();
};

}  // namespace Engine
