#include "Utils/DataUtils/LevelData.h"

#include <exception>
#include <optional>

#include "Engine/TextNumber.h"

namespace {

bool IsSpace(char c) {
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
    if (number) value = *number;
    return number.has_value();
}

std::vector<std::string> LevelData::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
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
    if (arr.size() < 6) {
        Report(diagnostics, id, "record", "", "record dropped: fewer than six fields");
        return false;
    }
    static const char* const kSizeFields[3] = {"width", "height", "timer"};
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (!TryParseNumber(arr[static_cast<size_t>(i) + 1], numbers[i])) {
            Report(diagnostics, id, kSizeFields[i], arr[static_cast<size_t>(i) + 1],
                   std::string("record dropped: ") + kSizeFields[i] + " is not a number");
            return false;
        }
        if (i == 1) mapSize = Engine::Int2(numbers[0], numbers[1]);
    }
    timer = numbers[2];

    listBlockInputs = {};
    const std::string& blocks = arr[4];
    if (!blocks.empty()) {
        for (const std::string& item : Split(blocks, std::string(1, sepaDots))) {
            // Empty items and bare line breaks are layout, not mistakes.
            if (IsBlank(item)) continue;
            std::vector<std::string> parts = Split(item, std::string(1, sepaPosition));
            if (parts.size() != 5) {
                Report(diagnostics, id, "blocks", item,
                       "entry dropped: " + std::to_string(parts.size()) + " numbers instead of 5");
                continue;
            }
            int v[5] = {0, 0, 0, 0, 0};
            for (size_t k = 0; k < 5; ++k) {
                if (!TryParseNumber(parts[k], v[k])) {
                    Report(diagnostics, id, "blocks", item,
                           "record dropped: '" + parts[k] + "' is not a number");
                    return false;
                }
            }
            listBlockInputs.emplace_back(v[0], v[1], v[2], v[3], v[4]);
        }
    }

    listTeleportGroups = {};
    const std::string& teleports = arr[5];
    if (teleports.empty()) return true;
    for (const std::string& item : Split(teleports, std::string(1, sepaDots))) {
        if (IsBlank(item)) continue;
        std::vector<std::string> parts = Split(item, std::string(1, sepaPosition));
        if (parts.size() != 2) {
            Report(diagnostics, id, "teleports", item,
                   "entry dropped: " + std::to_string(parts.size()) + " numbers instead of 2");
            continue;
        }
        int first = 0;
        int second = 0;
        if (!TryParseNumber(parts[0], first) || !TryParseNumber(parts[1], second)) {
            Report(diagnostics, id, "teleports", item, "record dropped: not a number");
            return false;
        }
        listTeleportGroups.emplace_back(first, second);
    }
    return true;
}

std::string LevelData::GetLevelValueString() const {
    return std::to_string(id) + sepaMain[0];
}
