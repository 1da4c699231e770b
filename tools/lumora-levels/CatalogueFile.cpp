#include "CatalogueFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Utils/DataUtils/LevelsData.h"

std::optional<std::string> CatalogueFile::Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<int> CatalogueFile::NumOfLevels(const std::string& configPath) {
    std::optional<std::string> text = Read(configPath);
    if (!text) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find("numOfLevels");
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

const LevelData* CatalogueFile::FindLevel(const LevelsData& data, long long id,
                                          const std::string& path, std::string* why) {
    for (const LevelData& level : data.ListLevelData()) {
        if (level.Id() == id) return &level;
    }
    *why = "no level with id " + std::to_string(id) + " in '" + path + "'";
    for (const LevelDiagnostic& d : data.Diagnostics()) {
        if (d.levelId == id && d.message.rfind("record dropped", 0) == 0) {
            *why += ": " + d.message + " (field " + d.field + ")";
            break;
        }
    }
    return nullptr;
}

std::string CatalogueFile::DefaultConfigPath(const std::string& cataloguePath) {
    std::filesystem::path folder = std::filesystem::path(cataloguePath).parent_path();
    return (folder / "config" / "game_config.json").string();
}
