#pragma once
// The streak kept in a key of its own, so that opening the daily screen reads a bounded number
// of keys however long the player has played: "DailyStreakRun" holds the last day of the latest
// run of days solved on the day and the run's length, as JSON {"last":"2027-01-03","length":5}.
// It is written in the win's single write, with the day's result. A missing or unreadable value
// is rebuilt from the results once (an unreadable one is first copied to "DailyStreakRun.backup").

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Daily/DailyResult.h"

namespace Engine {
class PrefsBatch;
}

namespace Tolvar::Daily {

class DailyStreakStore {
  public:
    static constexpr const char* Key = "DailyStreakRun";
    static constexpr const char* BackupKey = "DailyStreakRun.backup";

    struct Run {
        std::int64_t last = 0;  // day number of the run's last day
        int length = 0;         // 0: no run
        friend bool operator==(const Run&, const Run&) = default;
    };

    using ResultOf = std::function<std::optional<DailyResult>(std::int64_t)>;

    // The streak shown on `today`: the run when it ends today or yesterday, else 0. A missing or
    // unreadable run is counted from the results and stored (one write) when there is one.
    static int Streak(std::int64_t today, std::int64_t firstDay, const ResultOf& resultOf);
    // Adds to `batch` the run after `day` was solved on the day; `resultOf` answers with the
    // stored results and that day's win (for a run that must be counted again).
    static void AddWinTo(Engine::PrefsBatch& batch, std::int64_t day, std::int64_t firstDay,
                         const ResultOf& resultOf);

    // The run after a day solved on the day, or none when it must be counted again from the
    // results (the day just before the run, which may join it to an older one: a clock set
    // back). A day further back leaves the run as it is.
    static std::optional<Run> Advanced(const Run& run, std::int64_t day);

    static std::string ToText(const Run& run);
    static std::optional<Run> FromText(const std::string& text);

  private:
    struct Stored {
        std::optional<Run> run;
        bool unreadable = false;
    };
    static Stored Read();
    static Run Counted(std::int64_t today, std::int64_t firstDay, const ResultOf& resultOf);
};

}  // namespace Tolvar::Daily
