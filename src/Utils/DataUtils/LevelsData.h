#pragma once
// The level catalogue: every authored level, parsed from one text resource, in file order.

#include <string>
#include <vector>

#include "Utils/DataUtils/LevelData.h"
#include "Utils/DataUtils/LevelDiagnostic.h"

class LevelsData {
  public:
    LevelsData() = default;

    // Records where the catalogue's source file lives; loading does not use it.
    void InitFile();
    // Reads the text resource and parses it. Never throws; a missing resource gives an empty
    // catalogue.
    void LoadData();
    // The parser proper: replaces the list with the levels of the given text.
    void LoadFromText(const std::string& text);
    // Appends a level with the defaults (6 x 6, 300 s, no blocks, no teleports).
    void AddNewLevel(int id);

    const std::vector<LevelData>& ListLevelData() const { return listLevelData; }
    void SetListLevelData(std::vector<LevelData> levels) { listLevelData = std::move(levels); }
    // What the last load dropped, for tools.
    const std::vector<LevelDiagnostic>& Diagnostics() const { return diagnostics; }

    std::string filename = "lumora_levels";
    std::string fileSuffix = ".txt";
    std::vector<std::string> sepaLevel{"@"};
    std::vector<std::string> sepaMain{"|"};
    static constexpr int levelStringLengthMin = 5;
    // Limits no real catalogue reaches: levels kept, and bytes of one level record. What lies
    // past them is left out with one warning.
    static constexpr std::size_t MaxLevels = 10000;
    static constexpr std::size_t MaxRecordBytes = 1 << 20;
    std::string pathLevel;

  private:
    std::vector<LevelData> listLevelData;
    std::vector<LevelDiagnostic> diagnostics;
};
