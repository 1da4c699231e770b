#include "Utils/DataUtils/LevelsData.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "Engine/Assets.h"

void LevelsData::InitFile() {
    std::string folder;
    const auto& roots = Engine::Assets::Roots();
    if (!roots.empty()) folder = roots.front().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    pathLevel = folder + "Resources/" + filename + fileSuffix;
}

void LevelsData::LoadData() {
    try {
        std::optional<std::string> text = Engine::Assets::ReadText(filename + fileSuffix);
        LoadFromText(text ? *text : std::string());
    } catch (...) {
        // A catalogue that cannot be read is an empty one, never a crash at start-up.
        listLevelData.clear();
        diagnostics.clear();
        diagnostics.push_back({-1, "record", "", "catalogue could not be read"});
    }
}

void LevelsData::LoadFromText(const std::string& text) {
    listLevelData = {};
    diagnostics = {};
    if (text.empty()) return;
    std::vector<int> seenIds;
    std::vector<std::string> pieces = LevelData::Split(text, sepaLevel[0]);
    for (size_t index = 0; index < pieces.size(); ++index) {
        const std::string& piece = pieces[index];
        if (LevelData::IsBlank(piece)) continue;  // e.g. after the final "@"
        std::vector<std::string> fields = LevelData::Split(piece, sepaMain[0]);
        int id = 0;
        if (!LevelData::TryParseNumber(fields[0], id) || id < 0) {
            diagnostics.push_back({static_cast<int>(index), "id", fields[0],
                                   "record at piece " + std::to_string(index) +
                                       " dropped: id is not a non-negative number"});
            continue;
        }
        if (std::find(seenIds.begin(), seenIds.end(), id) != seenIds.end()) {
            diagnostics.push_back({id, "id", fields[0], "record dropped: duplicate id"});
            continue;
        }
        // Even a record rejected below keeps its id from being used again.
        seenIds.push_back(id);
        LevelData level(id);
        if (static_cast<int>(fields.size()) <= levelStringLengthMin) {
            diagnostics.push_back({id, "record", piece, "record dropped: fewer than six fields"});
            continue;
        }
        if (!level.SetGeneralValue(fields, &diagnostics)) continue;
        listLevelData.push_back(std::move(level));
    }
}

void LevelsData::AddNewLevel(int id) {
    listLevelData.emplace_back(id);
}
