#pragma once
// Reading the files the tool is pointed at.

#include <iosfwd>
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
    // The catalogue a command was given, or nothing after telling `err` why.
    static std::optional<std::string> ReadCatalogue(const std::string& path, std::ostream& err);
    // Reads the catalogue into `data` and finds the level with that id in it. Null, after telling
    // `err` why, when the file cannot be read, holds no such id, or the parser left the level out
    // (and for what).
    static const LevelData* LoadLevel(const std::string& path, long long id, LevelsData& data,
                                      std::ostream& err);
};
