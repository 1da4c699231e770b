/*
 * Converts between day numbers and civil dates with integer arithmetic. FromCivil and ToCivil undo
 * each other by way of 400-year eras; the parser, the range ends and the text form all rest on
 * them. FromText is the only one that checks its month and day.
 */
#include "Daily/DailyDate.h"

namespace Tolvar::Daily {

namespace {

// Floor division, for counts that may be negative (C++ division truncates towards zero).
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // -1 / 86400 truncates to 0 with a remainder, and the signs differ, so the result is -1;
    // -86400 / 86400 is exact and stays -1.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool IsLeap(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The calendar counted in 400-year eras of 146097 days, each year starting on 1 March so that
// the leap day falls at the end of a year.
constexpr int64_t kDaysPerEra = 146097;
constexpr int64_t kEpochShift = 719468;  // days from 0000-03-01 to 1970-01-01

}  // namespace

DailyDate DailyDate::FromDayNumber(int64_t number) {
    DailyDate date;
    date.dayNumber = number;
    return date;
}

DailyDate DailyDate::FromCivil(int64_t year, int month, int day) {
    // With years starting in March, January and February belong to the year before.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;                             // 0..399
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;    // 0..11
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 for
    // March to June.
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // 0..365
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return FromDayNumber(era * kDaysPerEra + dayOfEra - kEpochShift);
}

DailyDate::Civil DailyDate::ToCivil() const {
    const int64_t z = dayNumber + kEpochShift;
    const int64_t era = FloorDiv(z, kDaysPerEra);
    const int64_t dayOfEra = z - era * kDaysPerEra;  // 0..146096
    // The corrections take out the leap days passed so far. Day 1460 is the 29 February ending the
    // fourth year: 1460 - 1 = 1459, and 1459 / 365 = 3, where 1460 / 365 would already give 4.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // 0..399
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The inverse of the month formula in FromCivil: day 30 gives 152 / 153 = 0, still March, and
    // day 31 gives 157 / 153 = 1, so 1 April.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // 0..11
    Civil civil;
    civil.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    civil.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    civil.year = yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
    return civil;
}

std::optional<DailyDate> DailyDate::FromText(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return std::nullopt;
    // FromCivil would carry a wrong day over, making 2027-02-30 into 2 March, so it is refused
    // here. The month is tested first because DaysInMonth indexes its table with it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return FromCivil(year, month, day);
}

DailyDate DailyDate::FromUnixSeconds(int64_t utcSeconds) {
    return FromDayNumber(FloorDiv(utcSeconds, 86400));
}

DailyDate DailyDate::First() {
    return FromCivil(2027, 1, 1);
}

DailyDate DailyDate::Last() {
    return FromCivil(9999, 12, 31);
}

DailyDate DailyDate::Clamp() const {
    if (*this < First()) return First();
    if (*this > Last()) return Last();
    return *this;
}

int64_t DailyDate::Year() const {
    return ToCivil().year;
}

int DailyDate::Month() const {
    return ToCivil().month;
}

int DailyDate::Day() const {
    return ToCivil().day;
}

std::string DailyDate::Text() const {
    const Civil civil = ToCivil();
    // The digits are padded before the sign goes in front, so year -5 is written "-0005".
    std::string year = std::to_string(civil.year < 0 ? -civil.year : civil.year);
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    if (civil.year < 0) year.insert(0, 1, '-');
    auto two = [](int n) {
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    return year + "-" + two(civil.month) + "-" + two(civil.day);
}

}  // namespace Tolvar::Daily
