/*
 * Converts between a date's text, Unix seconds and a day count from 1970-01-01, and builds a
 * puzzle record for a date. DailyDate holds just the day count: the From functions produce it,
 * Text writes it out, and FromText uses Text to verify what it parsed. DailyPuzzle::ForDate copies
 * the date and version into a record whose level line is the same for each day.
 */
#pragma once
// TEMPORARY: the shape of the daily generator's calendar and puzzle, until the generator's own
// files arrive; it hands out a fixed catalogue line for every day. Removed when they do.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace Tolvar::Daily {

class DailyDate {
  public:
    static std::optional<DailyDate> FromText(std::string_view text) {
        if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
        // Gives -1 at the first character that is not a digit, so that the range checks below
        // refuse the text.
        auto digits = [&](std::size_t from, std::size_t count) {
            std::int64_t value = 0;
            for (std::size_t i = from; i < from + count; ++i) {
                if (text[i] < '0' || text[i] > '9') return std::int64_t{-1};
                value = value * 10 + (text[i] - '0');
            }
            return value;
        };
        const std::int64_t y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
        DailyDate date;
        date.days = FromCivil(y, m, d);
        // FromCivil carries a day past the month's end into the next month, so the text no longer
        // matches: 2027-02-30 comes back as 2027-03-02 and is refused.
        if (date.Text() != text) return std::nullopt;
        return date;
    }
    static DailyDate FromUnixSeconds(std::int64_t seconds) {
        DailyDate date;
        // Rounds down before 1970 too, where plain division would round toward zero: -1 gives -((1
        // + 86399) / 86400) = -1, the day before day 0.
        date.days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
        return date;
    }
    static DailyDate FromDayNumber(std::int64_t days) {
        DailyDate date;
        date.days = days;
        return date;
    }
    static DailyDate First() { return *FromText("2027-01-01"); }
    static DailyDate Last() { return *FromText("9999-12-31"); }
    DailyDate Clamp() const {
        if (days < First().days) return First();
        if (days > Last().days) return Last();
        return *this;
    }
    std::int64_t DayNumber() const { return days; }
    std::string Text() const {
        // Years are counted from 1 March here, so the leap day comes last. Day 20819 gives era 5,
        // doe 9802, yoe 26, doy 306 and mp 10: 1 January, with the year raised from 2026 to 2027.
        std::int64_t z = days + 719468;
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        std::int64_t y = yoe + era * 400;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const std::int64_t mp = (5 * doy + 2) / 153;
        const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
        const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
        if (m <= 2) ++y;
        char text[80];
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                      static_cast<long long>(m), static_cast<long long>(d));
        return text;
    }
    bool operator==(const DailyDate& other) const { return days == other.days; }

  private:
    // The inverse of Text's arithmetic. It does not check `d` against the month's length; FromText
    // does that by comparing texts.
    static std::int64_t FromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
        y -= m <= 2 ? 1 : 0;
        const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
        const std::int64_t yoe = y - era * 400;
        const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
        const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }
    std::int64_t days = 0;
};

class DailyPuzzle {
  public:
    static constexpr int GeneratorVersion = 1;
    struct Day {
        DailyDate date;
        std::string line;
        int fewest = 0;
        int version = GeneratorVersion;
        std::string hash;
    };
    static Day ForDate(DailyDate date, int version = GeneratorVersion) {
        Day day;
        day.date = date;
        day.line =
            "3|6|6|130|4,5,10,3,0;4,3,1,2,-1;3,3,1,0,-1;3,4,0,0,0;5,0,10,1,1;5,1,1,0,-1;"
            "4,1,1,1,-1;4,0,0,0,1|@";
        day.fewest = 4;
        day.version = version;
        return day;
    }
};

}  // namespace Tolvar::Daily
