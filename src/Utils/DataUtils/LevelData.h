#pragma once
// One level of the catalogue: board size, countdown, block entries and teleport pairs.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Utils/DataUtils/BlockInput.h"
#include "Utils/DataUtils/LevelDiagnostic.h"

class LevelData {
  public:
    // Limits no real level reaches and the screen can still show; a record past one of them
    // is left out with one warning naming the level and the field.
    static constexpr int MaxSide = 16;     // columns and rows
    static constexpr int MaxTimer = 3600;  // seconds on the countdown (timers run from 1)

    explicit LevelData(int _id);

    int Id() const { return id; }
    // x = columns (width), y = rows (height).
    Engine::Int2 MapSize() const { return mapSize; }
    int Timer() const { return timer; }
    const std::vector<BlockInput>& ListBlockInputs() const { return listBlockInputs; }
    const std::vector<Engine::Int2>& ListTeleportGroups() const { return listTeleportGroups; }

    // Fills the record from the fields of one record text. False means the record is unusable
    // (a number did not parse); the record may then be half filled and the caller drops it.
    bool SetGeneralValue(const std::vector<std::string>& arr);
    // The same, also telling what was dropped; diagnostics may be null.
    bool SetGeneralValue(const std::vector<std::string>& arr,
                         std::vector<LevelDiagnostic>* diagnostics);

    // The id followed by the field separator; no other field is written.
    std::string GetLevelValueString() const;

    // A decimal 32-bit integer with an optional sign; white space around it is ignored.
    // Anything else, or a value out of range, fails.
    static bool TryParseNumber(std::string_view text, int& value);
    // Splits at every separator, keeping empty pieces.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    static bool IsBlank(std::string_view text);

    std::vector<std::string> sepaMain{"|"};
    char sepaDots = ';';
    char sepaPosition = ',';
    char sepaRow = '_';  // declared with the separators; the format does not use it

  private:
    bool Fill(const std::vector<std::string>& arr, std::vector<LevelDiagnostic>* diagnostics);
    // One list field: its items that are not blank, each `numbers` numbers (at most 5) handed
    // to `add`. An item with another count of numbers is dropped; a number that does not parse,
    // or more than `most` items, drops the record (false).
    bool ReadEntries(std::string_view list, const char* field, std::size_t numbers,
                     std::size_t most, const std::string& board,
                     std::vector<LevelDiagnostic>* diagnostics,
                     const std::function<void(const int*)>& add);
    // A value past the limits: one warning and a diagnostic; always false.
    bool Refuse(std::vector<LevelDiagnostic>* diagnostics, const char* field, std::string_view text,
                const std::string& why) const;

    int id = 0;
    Engine::Int2 mapSize{6, 6};
    int timer = 300;
    std::vector<BlockInput> listBlockInputs;
    std::vector<Engine::Int2> listTeleportGroups;
};
