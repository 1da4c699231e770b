#include "Daily/DailyStreakStore.h"

#include "Daily/DailyDate.h"
#include "Daily/DailyStreak.h"
#include "Engine/IPrefsStore.h"
#include "Engine/Json.h"
#include "Engine/Log.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"

namespace Tolvar::Daily {

std::string DailyStreakStore::ToText(const Run& run) {
    nlohmann::ordered_json object;
    object["last"] = DailyDate::FromDayNumber(run.last).Text();
    object["length"] = run.length;
    return object.dump();
}

std::optional<DailyStreakStore::Run> DailyStreakStore::FromText(const std::string& text) {
    if (text.size() > 256) return std::nullopt;
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    const auto last = object.find("last");
    const auto length = object.find("length");
    if (last == object.end() || !last->is_string() || length == object.end() ||
        !length->is_number_integer()) {
        return std::nullopt;
    }
    const std::optional<DailyDate> date = DailyDate::FromText(last->get<std::string>());
    if (!date) return std::nullopt;
    const long long count = length->get<long long>();
    // A run is never longer than the days up to its last one.
    if (count < 0 || count > date->DayNumber() - DailyDate::First().DayNumber() + 1) {
        return std::nullopt;
    }
    return Run{date->DayNumber(), static_cast<int>(count)};
}

DailyStreakStore::Stored DailyStreakStore::Read() {
    if (!Engine::Prefs::HasKey(Key)) return {};
    Engine::IPrefsStore& store = Engine::Prefs::Store();
    const std::optional<std::string> text = store.GetString(Key);
    if (text) {
        if (std::optional<Run> run = FromText(*text)) return {run, false};
    }
    // Kept aside once, like an unreadable result.
    if (!(store.HasKey(BackupKey) && store.GetString(BackupKey) == text &&
          store.GetInt(BackupKey) == store.GetInt(Key))) {
        if (Engine::Prefs::CopyKey(Key, BackupKey)) {
            Engine::Log::Warning(std::string("the stored streak \"") + Key +
                                 "\" cannot be read; it is counted again from the results and "
                                 "was copied to \"" +
                                 BackupKey + "\"");
        } else {
            Engine::Log::Warning(std::string("the stored streak \"") + Key +
                                 "\" cannot be read; it is counted again from the results");
        }
    }
    return {std::nullopt, true};
}

DailyStreakStore::Run DailyStreakStore::Counted(std::int64_t today, std::int64_t firstDay,
                                                const ResultOf& resultOf) {
    const int length = DailyStreak::Count(today, firstDay, resultOf);
    // The run counted ends today when today counts, else yesterday.
    const bool todayCounts = today >= firstDay && DailyStreak::Counts(resultOf(today));
    return Run{todayCounts ? today : today - 1, length};
}

std::optional<DailyStreakStore::Run> DailyStreakStore::Advanced(const Run& run, std::int64_t day) {
    if (run.length == 0 || day > run.last + 1) return Run{day, 1};
    if (day == run.last + 1) return Run{day, run.length + 1};
    if (day > run.last - run.length) return run;  // a day of the run, won again
    // The day just before the run (a clock set back) may join it to an older run: counted again.
    if (day == run.last - run.length) return std::nullopt;
    return run;  // further back: the run stands as it is
}

int DailyStreakStore::Streak(std::int64_t today, std::int64_t firstDay, const ResultOf& resultOf) {
    const Stored stored = Read();
    if (!stored.run) {
        const Run counted = Counted(today, firstDay, resultOf);
        // Stored once there is something to keep, or to stand in for the unreadable value.
        if (counted.length > 0 || stored.unreadable) {
            Engine::PrefsBatch batch;
            batch.SetString(Key, ToText(counted));
            Engine::Prefs::Apply(batch);
        }
        return counted.length;
    }
    const Run& run = *stored.run;
    if (run.length == 0 || run.last < today - 1) return 0;
    if (run.last <= today) return run.length;
    // The clock set back before the run's end: counted from the results as they stood then,
    // and nothing stored, so the later days are not lost.
    return DailyStreak::Count(today, firstDay, resultOf);
}

void DailyStreakStore::AddWinTo(Engine::PrefsBatch& batch, std::int64_t day, std::int64_t firstDay,
                                const ResultOf& resultOf) {
    const Stored stored = Read();
    if (!stored.run) {
        batch.SetString(Key, ToText(Counted(day, firstDay, resultOf)));
        return;
    }
    std::optional<Run> next = Advanced(*stored.run, day);
    if (!next) next = Counted(stored.run->last, firstDay, resultOf);
    if (*next != *stored.run) batch.SetString(Key, ToText(*next));
}

}  // namespace Tolvar::Daily
