#pragma once
// The daily results in the settings store, one key per day: "Daily2027-01-03" holds a JSON
// object written only by this class (see docs/map.md). A stored value it cannot read (not JSON,
// a field missing or out of range, a line that is not one level) reads as not played; it is first
// copied to "Daily2027-01-03.backup" so the next win does not destroy it, and when even that copy
// fails the value is left alone and the day's next win is not stored over it.

#include <optional>
#include <string>

#include "Daily/DailyResult.h"

namespace Engine {
class PrefsBatch;
}

namespace Tolvar::Daily {

class DailyResultStore {
  public:
    static constexpr const char* KeyPrefix = "Daily";
    static constexpr const char* BackupSuffix = ".backup";
    // Bounds of what is read back: a catalogue line of the largest board is far shorter.
    static constexpr std::size_t MaxLineBytes = 8192;
    static constexpr int MaxCount = 1000000;

    // `day` is the date's text, "2027-01-03".
    static std::string Key(const std::string& day);
    static std::string BackupKey(const std::string& day);

    struct Stored {
        std::optional<DailyResult> result;  // none: not played, or not readable
        bool writable = true;               // false: a value kept from being written over
    };
    static Stored Read(const std::string& day);

    // The result kept after a win `won` of `day`: a day once solved keeps its level, and the
    // better of its wins (more stars, then fewer taps, then less time); it counts for the
    // streak when either win was on the day. Adds it to `batch` (the win's single write).
    static DailyResult AddWinTo(Engine::PrefsBatch& batch, const std::string& day,
                                const DailyResult& won);
    // The merge AddWinTo stores, on its own.
    static DailyResult Kept(const std::optional<DailyResult>& stored, const DailyResult& won);

    static std::string ToText(const DailyResult& result);
    // Whether `line` is one level the game can build (a stored line must be).
    static bool IsLevel(const std::string& line);
    static std::optional<DailyResult> FromText(const std::string& text);
};

}  // namespace Tolvar::Daily
