#pragma once
// Reading the files the tool is pointed at.

#include <optional>
#include <string>

class LevelData;
class LevelsData;

class CatalogueFile {
  public:
    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> Read(const std::string& path);
    // numOfLevels from a game configuration file, when the file and the key are there.
    static std::optional<int> NumOfLevels(const std::string& configPath);
    // Where the game configuration sits next to a catalogue: <folder>/config/game_config.json.
    static std::string DefaultConfigPath(const std::string& cataloguePath);
    // The level with that id, or null with the reason in `why` (no such id, or the parser left
    // the level out, and for what).
    static const LevelData* FindLevel(const LevelsData& data, long long id, const std::string& path,
                                      std::string* why);
};
