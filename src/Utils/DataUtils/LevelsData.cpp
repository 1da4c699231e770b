/*
 * Parses the level catalogue, one text of records, into a list of levels in file order. LoadData
 * fetches the text and hands it to LoadFromText, which cuts it into pieces, checks each piece's id
 * and size, and lets LevelData read the remaining fields. Every load starts by emptying both the
 * levels and the diagnostics, so neither mixes two catalogues. The first entries of sepaLevel and
 * sepaMain are read without a check, so both vectors must keep at least one.
 */
#include "Utils/DataUtils/LevelsData.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "Data/Const.h"
#include "Engine/Assets.h"
#include "Engine/Log.h"

// Uses only the first asset root, adding a slash if it lacks one: root "/game" gives
// "/game/Resources/lumora_levels.txt". With no roots the path stays relative.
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
        // A catalogue that cannot be read is an empty one, never a crash at start-up: the
        // memory goes first, so that saying so cannot fail in turn.
        std::vector<LevelData>().swap(listLevelData);
        std::vector<LevelDiagnostic>().swap(diagnostics);
        // Building the diagnostic and logging both allocate and may throw again. The inner catch
        // swallows that, which keeps LoadData's promise not to throw.
        try {
            diagnostics.push_back({-1, "record", "", "catalogue could not be read"});
            Engine::Log::Warning("the level catalogue could not be read; no levels are loaded");
        } catch (...) {
        }
    }
}

void LevelsData::LoadFromText(const std::string& text) {
    listLevelData = {};
    diagnostics = {};
    if (text.empty()) return;
    const std::string_view all = text;
    const std::string_view levelSeparator = sepaLevel[0];
    std::unordered_set<int> seenIds;
    std::size_t index = 0;
    // When no separator is left, `at` becomes the text's size and `start` moves past it, ending
    // the loop: "A@B" yields 0..1 and 2..3, then start is 4. This relies on a separator that is
    // not empty. Blank pieces also advance `index`.
    for (std::size_t start = 0; start <= all.size(); ++index) {
        const std::size_t at = std::min(all.find(levelSeparator, start), all.size());
        const std::string_view piece = all.substr(start, at - start);
        start = at + levelSeparator.size();
        if (LevelData::IsBlank(piece)) continue;  // e.g. after the final "@"
        if (listLevelData.size() >= MaxLevels) {
            // The current piece is already one too many, so the count starts at 1. The scan adds
            // the later pieces that are not blank, without checking whether they would parse.
            std::size_t more = 1;
            for (std::size_t next = start; next <= all.size(); next += levelSeparator.size()) {
                const std::size_t end = std::min(all.find(levelSeparator, next), all.size());
                more += LevelData::IsBlank(all.substr(next, end - next)) ? 0 : 1;
                next = end;
            }
            const std::string why = "more than " + std::to_string(MaxLevels) + " levels; the " +
                                    std::to_string(more) + " records after level " +
                                    std::to_string(listLevelData.back().Id()) + " are left out";
            Engine::Log::Warning("level catalogue: " + why);
            diagnostics.push_back({-1, "record", "", "catalogue holds " + why});
            return;
        }
        // Without a field separator, find gives npos and the whole piece is taken as the id.
        const std::string_view idField = piece.substr(0, piece.find(sepaMain[0]));
        int id = 0;
        if (!LevelData::TryParseNumber(idField, id) || id < 0) {
            diagnostics.push_back({static_cast<int>(index), "id",
                                   std::string(idField.substr(0, 40)),
                                   "record at piece " + std::to_string(index) +
                                       " dropped: id is not a non-negative number"});
            continue;
        }
        // The first record with an id wins; insert reports false for a later one.
        if (!seenIds.insert(id).second) {
            diagnostics.push_back({id, "id", std::string(idField), "record dropped: duplicate id"});
            continue;
        }
        // Even a record rejected below keeps its id from being used again.
        if (id > Tolvar::Data::Const::MaxLevelId || piece.size() > MaxRecordBytes) {
            // If both limits are exceeded, the id is the one reported.
            const std::string field = id > Tolvar::Data::Const::MaxLevelId ? "id" : "record";
            const std::string why = id > Tolvar::Data::Const::MaxLevelId
                                        ? "id " + std::to_string(id) +
                                              " is past the last level id " +
                                              std::to_string(Tolvar::Data::Const::MaxLevelId)
                                        : "the record is " + std::to_string(piece.size()) +
                                              " bytes, more than " + std::to_string(MaxRecordBytes);
            Engine::Log::Warning("level " + std::to_string(id) + ": " + field + ": " + why +
                                 "; the level is left out");
            diagnostics.push_back({id, field, std::string(idField),
                                   "record dropped: " + why + " (the game leaves it out)"});
            continue;
        }
        std::vector<std::string> fields = LevelData::Split(piece, sepaMain[0]);
        LevelData level(id);
        if (static_cast<int>(fields.size()) <= levelStringLengthMin) {
            diagnostics.push_back({id, "record", std::string(piece.substr(0, 200)),
                                   "record dropped: fewer than six fields"});
            continue;
        }
        // SetGeneralValue gets the diagnostics list so that it can add its own entries; the level
        // joins the list only when it returns true.
        if (!level.SetGeneralValue(fields, &diagnostics)) continue;
        listLevelData.push_back(std::move(level));
    }
}

// Does not look for an existing level with this id or apply MaxLevels; those checks belong to
// LoadFromText.
void LevelsData::AddNewLevel(int id) {
    listLevelData.emplace_back(id);
}
