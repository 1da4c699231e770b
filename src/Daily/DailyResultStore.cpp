/*
 * Stores a day's result as JSON text and merges each new win into what is already there. Reading
 * goes from the day's key through FromText, which accepts a value whole or not at all. A win reads
 * the old value, merges it and adds the new text to the caller's batch, then lets the streak store
 * look up other days the same way. Reading is not free of writes: an unreadable value is copied to
 * its backup key at once, outside the batch.
 */
#include "Daily/DailyResultStore.h"

#include <tuple>

#include "Daily/DailyDate.h"
#include "Daily/DailyStreakStore.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Stars/StarRule.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Daily {

namespace {
// A whole number within [low, high] under `name`, else none.
std::optional<int> Count(const nlohmann::ordered_json& object, const char* name, int low,
                         int high) {
    // Floats are refused, even 3.0. The value is compared as a long long before it is narrowed, so
    // 4294967297 is out of range instead of wrapping to 1.
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> Flag(const nlohmann::ordered_json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

// More stars, then fewer taps, then less time.
bool Better(const DailyResult& a, const DailyResult& b) {
    // Taps and seconds are negated so that fewer ranks higher: with equal stars and taps, 40
    // seconds beats 55 because -40 > -55. A full tie gives false, which leaves the stored win in
    // place.
    return std::make_tuple(a.stars, -a.taps, -a.seconds) >
           std::make_tuple(b.stars, -b.taps, -b.seconds);
}
}  // namespace

bool DailyResultStore::IsLevel(const std::string& line) {
    ::LevelsData parsed;
    // Text that gives no level, or more than one, fails the count.
    parsed.LoadFromText(line);
    return parsed.ListLevelData().size() == 1;
}

std::string DailyResultStore::Key(const std::string& day) {
    return KeyPrefix + day;
}

std::string DailyResultStore::BackupKey(const std::string& day) {
    return Key(day) + BackupSuffix;
}

std::string DailyResultStore::ToText(const DailyResult& result) {
    nlohmann::ordered_json object;
    object["solved"] = result.solved;
    object["taps"] = result.taps;
    object["seconds"] = result.seconds;
    object["stars"] = result.stars;
    object["onTheDay"] = result.onTheDay;
    object["version"] = result.version;
    object["fewest"] = result.fewest;
    object["line"] = result.line;
    return object.dump();
}

std::optional<DailyResult> DailyResultStore::FromText(const std::string& text) {
    // The 512 bytes leave room for the other fields and the JSON syntax around the longest line.
    // Checking first keeps an oversized value away from the parser.
    if (text.size() > MaxLineBytes + 512) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends at the next check.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    const auto line = object.find("line");
    if (line == object.end() || !line->is_string()) return std::nullopt;
    DailyResult result;
    result.line = line->get<std::string>();
    if (result.line.empty() || result.line.size() > MaxLineBytes) return std::nullopt;
    if (!IsLevel(result.line)) return std::nullopt;
    const std::optional<bool> solved = Flag(object, "solved");
    const std::optional<bool> onTheDay = Flag(object, "onTheDay");
    const std::optional<int> taps = Count(object, "taps", 0, MaxCount);
    const std::optional<int> seconds = Count(object, "seconds", 0, MaxCount);
    const std::optional<int> stars = Count(object, "stars", 0, Stars::StarRule::MaxStars);
    const std::optional<int> version = Count(object, "version", 1, MaxCount);
    const std::optional<int> fewest = Count(object, "fewest", 0, MaxCount);
    // One missing or out-of-range field rejects the whole result; no default is filled in. A zero
    // is a valid count here, so the optionals are tested for presence, not for value.
    if (!solved || !onTheDay || !taps || !seconds || !stars || !version || !fewest) {
        return std::nullopt;
    }
    result.solved = *solved;
    result.onTheDay = *onTheDay;
    result.taps = *taps;
    result.seconds = *seconds;
    result.stars = *stars;
    result.version = *version;
    result.fewest = *fewest;
    return result;
}

DailyResultStore::Stored DailyResultStore::Read(const std::string& day) {
    const std::string key = Key(day);
    if (!Engine::Prefs::HasKey(key)) return {};
    Engine::IPrefsStore& store = Engine::Prefs::Store();
    // The key may hold something other than text, so the number is fetched too; both are needed to
    // tell whether the backup is the same value.
    const std::optional<std::string> text = store.GetString(key);
    const std::optional<int> number = store.GetInt(key);
    if (text) {
        if (std::optional<DailyResult> result = FromText(*text)) return {std::move(result), true};
    }
    // Kept aside once: a backup that already holds this very value needs no second copy.
    const std::string backup = BackupKey(day);
    if (store.HasKey(backup) && store.GetString(backup) == text && store.GetInt(backup) == number) {
        return {std::nullopt, true};
    }
    if (Engine::Prefs::CopyKey(key, backup)) {
        Engine::Log::Warning("the stored daily result \"" + key + "\" cannot be read; it counts " +
                             "as not played and was copied to \"" + backup + "\"");
        return {std::nullopt, true};
    }
    // With writable false, AddWinTo stores neither the result nor the streak for this day.
    Engine::Log::Warning("the stored daily result \"" + key + "\" cannot be read and no copy " +
                         "could be stored; it counts as not played and is left as it is");
    return {std::nullopt, false};
}

DailyResult DailyResultStore::Kept(const std::optional<DailyResult>& stored,
                                   const DailyResult& won) {
    // Without an earlier solved result the new win is taken whole, its level included.
    if (!stored || !stored->solved) return won;
    DailyResult kept = Better(won, *stored) ? won : *stored;
    // The level first won stays the day's level.
    kept.line = stored->line;
    // Version and fewest describe the line, so the three move together. If 2 stars in 9 taps are
    // stored and 3 stars in 7 taps are won, the new stars, taps and seconds are kept with the
    // stored level.
    kept.version = stored->version;
    kept.fewest = stored->fewest;
    // Either win can set the flag, so a better replay on a later day does not take it away.
    kept.onTheDay = stored->onTheDay || won.onTheDay;
    return kept;
}

DailyResult DailyResultStore::AddWinTo(Engine::PrefsBatch& batch, const std::string& day,
                                       const DailyResult& won) {
    const Stored stored = Read(day);
    const DailyResult kept = Kept(stored.result, won);
    if (stored.writable) batch.SetString(Key(day), ToText(kept));
    // Only a win on its own day moves the streak; a late play or an old day replayed never does,
    // nor a win whose result cannot be stored.
    const std::optional<DailyDate> date = DailyDate::FromText(day);
    // The new win's own flag is tested, not the merged one, which may be true only because of an
    // earlier win. A day text that is no date still has its result stored but leaves the streak
    // alone.
    if (stored.writable && won.solved && won.onTheDay && date) {
        const std::int64_t number = date->DayNumber();
        DailyStreakStore::AddWinTo(batch, number, DailyDate::First().DayNumber(),
                                   [&](std::int64_t asked) -> std::optional<DailyResult> {
                                       // The batch is still being filled, so reading this day back
                                       // could miss the win just added; the merged result is
                                       // handed over directly.
                                       if (asked == number) return kept;
                                       return Read(DailyDate::FromDayNumber(asked).Text()).result;
                                   });
    }
    return kept;
}

}  // namespace Tolvar::Daily
