#pragma once
// A UTC calendar day, held as its day number (days since 1970-01-01, negative before). All of
// it is integer civil-calendar maths (the proleptic Gregorian calendar): no time zone, no locale,
// no library calendar, so every device and the browser agree on which day a moment belongs to.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace Tolvar::Daily {

class DailyDate {
  public:
    DailyDate() = default;

    static DailyDate FromDayNumber(int64_t dayNumber);
    // A year of four digits, a month and a day, "YYYY-MM-DD" exactly (no sign, no spaces, no
    // other length); nothing for anything else or a day the month does not have. Any such date
    // parses, even one outside First()..Last(): InRange() tells.
    static std::optional<DailyDate> FromText(const std::string& text);
    // The UTC day of a moment in seconds since 1970-01-01 00:00:00 UTC, rounded down, so a
    // moment before 1970 belongs to the day it falls in (-1 s is 1969-12-31).
    static DailyDate FromUnixSeconds(int64_t utcSeconds);
    // Year, month 1-12 and day 1-31, also far outside the valid range.
    static DailyDate FromCivil(int64_t year, int month, int day);

    // The valid range: the first daily and the last day a four-digit year writes.
    static DailyDate First();
    static DailyDate Last();
    bool InRange() const { return *this >= First() && *this <= Last(); }
    // The nearest valid day: First() before it, Last() after it.
    DailyDate Clamp() const;

    int64_t DayNumber() const { return dayNumber; }
    int64_t Year() const;
    int Month() const;
    int Day() const;
    // "YYYY-MM-DD"; a year outside 0..9999 is written with as many digits as it takes.
    std::string Text() const;
    DailyDate Plus(int64_t days) const { return FromDayNumber(dayNumber + days); }

    auto operator<=>(const DailyDate&) const = default;

  private:
    struct Civil {
        int64_t year;
        int month;
        int day;
    };
    Civil ToCivil() const;

    int64_t dayNumber = 0;
};

}  // namespace Tolvar::Daily
