/*
 * Reads the catalogue and the game configuration from disk for the level tools. Failures come back
 * as an empty optional or a null pointer; the catalogue functions also write the reason to the
 * given stream.
 */
#include "CatalogueFile.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Utils/DataUtils/LevelsData.h"

std::optional<std::string> CatalogueFile::Read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it gives an empty string and not a
    // failure.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<int> CatalogueFile::NumOfLevels(const std::string& configPath) {
    std::optional<std::string> text = Read(configPath);
    if (!text) return std::nullopt;
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find("numOfLevels");
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

std::optional<std::string> CatalogueFile::ReadCatalogue(const std::string& path,
                                                        std::ostream& err) {
    std::optional<std::string> text = Read(path);
    if (!text) err << "cannot read catalogue '" << path << "' (not a readable file)\n";
    return text;
}

// The returned pointer leads into data, so data must outlive it and not be loaded again meanwhile.
const LevelData* CatalogueFile::LoadLevel(const std::string& path, long long id, LevelsData& data,
                                          std::ostream& err) {
    const std::optional<std::string> text = ReadCatalogue(path, err);
    if (!text) return nullptr;
    data.LoadFromText(*text);
    for (const LevelData& level : data.ListLevelData()) {
        if (level.Id() == id) return &level;
    }
    err << "no level with id " << id << " in '" << path << "'";
    for (const LevelDiagnostic& d : data.Diagnostics()) {
        if (d.levelId == id && d.message.rfind("record dropped", 0) == 0) {
            err << ": " << d.message << " (field " << d.field << ")";
            break;
        }
    }
    err << "\n";
    return nullptr;
}

// "data/levels.json" gives "data/config/game_config.json"; a bare "levels.json" gives a path
// relative to the working directory.
std::string CatalogueFile::DefaultConfigPath(const std::string& cataloguePath) {
    std::filesystem::path folder = std::filesystem::path(cataloguePath).parent_path();
    return (folder / "config" / "game_config.json").string();
}
