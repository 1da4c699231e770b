/*
 * Turns the already split fields of a level record into a board size, a countdown, block entries
 * and teleport pairs. SetGeneralValue wraps Fill, which reads the numbers first because the limits
 * on both lists come from the board size, and then has ReadEntries walk each list. Failure travels
 * back as false, and details are collected only when the caller passes a vector. An entry with the
 * wrong count of numbers costs just that entry, while an unreadable number or a passed limit costs
 * the whole record.
 */
#include "Utils/DataUtils/LevelData.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "Engine/Log.h"
#include "Engine/TextNumber.h"

namespace {

bool IsSpace(char c) {
    // A fixed set of characters, so the answer does not depend on the locale as std::isspace
    // would.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void Report(std::vector<LevelDiagnostic>* diagnostics, int levelId, std::string field,
            std::string text, std::string message) {
    if (diagnostics == nullptr) return;
    diagnostics->push_back({levelId, std::move(field), std::move(text), std::move(message)});
}

}  // namespace

LevelData::LevelData(int _id) : id(_id) {}

bool LevelData::IsBlank(std::string_view text) {
    for (char c : text) {
        if (!IsSpace(c)) return false;
    }
    return true;
}

bool LevelData::TryParseNumber(std::string_view text, int& value) {
    const std::optional<int> number = Engine::TextNumber::ParseInt(text);
    // Written only on success, so a failed parse leaves the caller's number as it was.
    if (number) value = *number;
    return number.has_value();
}

std::vector<std::string> LevelData::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at start every time without moving it forward, and the
    // loop below would never end; the text comes back whole instead.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest is added even when empty: "a,b," gives "a", "b" and "", and an empty text
            // gives one empty piece.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool LevelData::SetGeneralValue(const std::vector<std::string>& arr) {
    return SetGeneralValue(arr, nullptr);
}

bool LevelData::SetGeneralValue(const std::vector<std::string>& arr,
                                std::vector<LevelDiagnostic>* diagnostics) {
    // Nothing may escape from here: the loader treats any failure as an unusable record.
    try {
        return Fill(arr, diagnostics);
    } catch (const std::exception& e) {
        Report(diagnostics, id, "record", "", std::string("record dropped: ") + e.what());
        return false;
    } catch (...) {
        Report(diagnostics, id, "record", "", "record dropped: unexpected failure");
        return false;
    }
}

bool LevelData::Fill(const std::vector<std::string>& arr,
                     std::vector<LevelDiagnostic>* diagnostics) {
    // Field 0 is not read here: 1 to 3 hold width, height and timer, 4 the blocks and 5 the
    // teleports. Further fields are ignored.
    if (arr.size() < 6) {
        Report(diagnostics, id, "record", "", "record dropped: fewer than six fields");
        return false;
    }
    static const char* const kSizeFields[3] = {"width", "height", "timer"};
    static const int kHighest[3] = {MaxSide, MaxSide, MaxTimer};
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::string& field = arr[static_cast<size_t>(i) + 1];
        if (!TryParseNumber(field, numbers[i])) {
            Report(diagnostics, id, kSizeFields[i], field,
                   std::string("record dropped: ") + kSizeFields[i] + " is not a number");
            return false;
        }
        if (numbers[i] < 1 || numbers[i] > kHighest[i]) {
            return Refuse(diagnostics, kSizeFields[i], field,
                          std::string(kSizeFields[i]) + " " + std::to_string(numbers[i]) +
                              " is outside 1.." + std::to_string(kHighest[i]));
        }
        // Stored once both sides have passed their checks and before the timer is read, so a bad
        // timer leaves the new size beside the previous timer.
        if (i == 1) mapSize = Engine::Int2(numbers[0], numbers[1]);
    }
    timer = numbers[2];
    // No real board holds more entries than it has cells, or more gate pairs than rows and
    // columns; a list longer than that is refused before it is read.
    const std::size_t maxBlocks = static_cast<std::size_t>(mapSize.x) * mapSize.y;
    // A board of 6 by 8 allows 14 teleport pairs, against 48 blocks.
    const std::size_t maxTeleports = static_cast<std::size_t>(mapSize.x) + mapSize.y;

    const std::string board = std::to_string(mapSize.x) + "x" + std::to_string(mapSize.y);
    // Emptied first, so that filling the same object twice does not append to the earlier entries.
    listBlockInputs = {};
    if (!ReadEntries(arr[4], "blocks", 5, maxBlocks, board, diagnostics, [this](const int* v) {
            listBlockInputs.emplace_back(v[0], v[1], v[2], v[3], v[4]);
        })) {
        return false;
    }
    listTeleportGroups = {};
    return ReadEntries(arr[5], "teleports", 2, maxTeleports, board, diagnostics,
                       [this](const int* v) { listTeleportGroups.emplace_back(v[0], v[1]); });
}

bool LevelData::ReadEntries(std::string_view list, const char* field, std::size_t numbers,
                            std::size_t most, const std::string& board,
                            std::vector<LevelDiagnostic>* diagnostics,
                            const std::function<void(const int*)>& add) {
    for (std::size_t start = 0, count = 0; !list.empty() && start <= list.size();) {
        // After the last separator find returns npos, which min turns into the list's length;
        // start then lands one past it and ends the loop. For "1,2;3,4" the cuts fall at 3 and 7,
        // and start ends at 8.
        const std::size_t at = std::min(list.find(sepaDots, start), list.size());
        const std::string_view item = list.substr(start, at - start);
        start = at + 1;
        // Empty items and bare line breaks are layout, not mistakes.
        if (IsBlank(item)) continue;
        // Counted before the numbers are looked at, so an entry dropped for its shape still uses
        // up the allowance, while blank items do not.
        if (++count > most) {
            return Refuse(diagnostics, field, "",
                          "more than " + std::to_string(most) + " entries in " + field + " on a " +
                              board + " board");
        }
        const std::vector<std::string> parts = Split(item, std::string(1, sepaPosition));
        // Empty pieces count too: "1,2," splits into three parts and is dropped where a pair is
        // expected.
        if (parts.size() != numbers) {
            Report(diagnostics, id, field, std::string(item),
                   "entry dropped: " + std::to_string(parts.size()) + " numbers instead of " +
                       std::to_string(numbers));
            continue;
        }
        int values[5] = {0, 0, 0, 0, 0};
        for (size_t k = 0; k < numbers; ++k) {
            if (!TryParseNumber(parts[k], values[k])) {
                Report(diagnostics, id, field, std::string(item),
                       "record dropped: '" + parts[k] + "' is not a number");
                // Entries already handed to add stay in the list, which is why the caller must
                // discard the record.
                return false;
            }
        }
        // The array lives only for this turn of the loop, so add has to copy the numbers out.
        add(values);
    }
    return true;
}

bool LevelData::Refuse(std::vector<LevelDiagnostic>* diagnostics, const char* field,
                       std::string_view text, const std::string& why) const {
    // The log line is written even when no diagnostics are collected, unlike the failures that go
    // through Report alone.
    Engine::Log::Warning("level " + std::to_string(id) + ": " + field + ": " + why +
                         "; the level is left out");
    // The diagnostic quotes at most 40 characters of the field, so a huge value cannot swell it.
    Report(diagnostics, id, field, std::string(text.substr(0, 40)),
           "record dropped: " + why + " (the game leaves it out)");
    return false;
}

std::string LevelData::GetLevelValueString() const {
    // Id 12 gives "12|" with the default separator; sepaMain must hold at least one string.
    return std::to_string(id) + sepaMain[0];
}
