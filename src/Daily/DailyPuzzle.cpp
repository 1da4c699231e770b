#include "Daily/DailyPuzzle.h"

#include "Daily/DailySearch.h"
#include "GamePlay/Rules/SplitMix.h"

namespace Tolvar::Daily {

uint64_t DailyPuzzle::AttemptSeed(DailyDate date, int version, int attempt) {
    // The day, the version and the attempt each pass through the generator, so neighbouring
    // days or attempts share no run of numbers.
    SplitMix mix(static_cast<uint64_t>(date.DayNumber()) * 0xD1B54A32D192ED03ull ^
                 static_cast<uint64_t>(version) * 0x8CB92BA72F3D8DD7ull);
    const uint64_t day = mix.Next();
    SplitMix attempts(day ^ static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull);
    return attempts.Next();
}

DailyPuzzle::Day DailyPuzzle::ForDate(DailyDate date, int version) {
    DailySearch search(date, version);
    search.Step(DailySearch::MaxBoards);
    return search.Result();
}

std::string DailyPuzzle::HashOf(const std::string& text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kHex[hash & 0xF];
        hash >>= 4;
    }
    return out;
}

}  // namespace Tolvar::Daily
