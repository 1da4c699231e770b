/*
 * Checks the calendar date of the dailies from both sides: its strict ten-character text form and
 * its day number, which counts days from 1970-01-01. Fixed pairs pin the two to known values, and
 * a walk through four centuries compares them with a separately kept year, month and day. The
 * later tests turn Unix seconds into days, including moments before 1970 and at the ends of the
 * 64-bit clock, and clamp dates to the range the dailies cover.
 */
#include "Daily/DailyDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using Tolvar::Daily::DailyDate;

TEST(DailyDate, TextsThatAreDates) {
    struct Case {
        const char* text;
        int64_t dayNumber;
    };
    // Neighbouring days catch an error of one: 2000-02-29 is 11016 and 2000-03-01 is 11017, while
    // 1969-12-31 is -1, so numbers run through zero without a gap.
    const Case cases[] = {
        {"1970-01-01", 0},       {"2000-03-01", 11017}, {"2027-01-01", 20819},
        {"2028-02-29", 21243},   {"2000-02-29", 11016}, {"9999-12-31", 2932896},
        {"0001-01-01", -719162}, {"1969-12-31", -1},
    };
    for (const Case& c : cases) {
        const std::optional<DailyDate> date = DailyDate::FromText(c.text);
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(date->DayNumber(), c.dayNumber) << c.text;
        EXPECT_EQ(date->Text(), c.text);
    }
}

TEST(DailyDate, TextsThatAreNotDates) {
    // Each text breaks one rule of the form or the calendar. The signed ones still have ten
    // characters, so a length check alone would let them through; 1900 and 2100 divide by 100 but
    // not by 400, so they have no 29 February.
    for (const char* text : {"",
                             "2027-1-01",
                             "2027-01-1",
                             "27-01-01",
                             "20270101",
                             "2027/01/01",
                             " 2027-01-01",
                             "2027-01-01 ",
                             "+027-01-01",
                             "-027-01-01",
                             "2027-01-0a",
                             "2027-00-10",
                             "2027-13-01",
                             "2027-01-00",
                             "2027-01-32",
                             "2027-02-29",
                             "1900-02-29",
                             "2100-02-29",
                             "2027-04-31",
                             "2027-06-31",
                             "10000-01-01",
                             "2027-01-01T00:00"}) {
        EXPECT_FALSE(DailyDate::FromText(text).has_value()) << '"' << text << '"';
    }
    // A NUL inside the text is not a date either, whatever follows it.
    EXPECT_FALSE(DailyDate::FromText(std::string("2027-01-0\0", 10)).has_value());
}

// Walks the calendar a day at a time with plain month lengths, an independent account of the
// same days, and compares each with the day-number maths both ways.
TEST(DailyDate, DayNumbersFollowTheCalendarDayByDay) {
    // The walk starts a week before 1600. Its 146430 steps exceed the 146097 days of a full
    // 400-year cycle, so it meets the leap years 1600 and 2000 as well as the common years 1700,
    // 1800 and 1900.
    int year = 1599;
    int month = 12;
    int day = 25;
    DailyDate date = DailyDate::FromCivil(year, month, day);
    auto daysIn = [](int y, int m) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return lengths[m - 1];
    };
    for (int step = 0; step < 400 * 366 + 30; ++step) {
        ASSERT_EQ(date.Year(), year) << step;
        ASSERT_EQ(date.Month(), month) << step;
        ASSERT_EQ(date.Day(), day) << step;
        ASSERT_EQ(DailyDate::FromCivil(year, month, day), date) << step;
        const std::optional<DailyDate> parsed = DailyDate::FromText(date.Text());
        ASSERT_TRUE(parsed.has_value()) << date.Text();
        ASSERT_EQ(*parsed, date);
        // The length is looked up for the month being left: after 1600-02-29 the day becomes 30,
        // which is more than 29, and the walk goes on at 1 March.
        if (++day > daysIn(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        date = date.Plus(1);
    }
}

// Seconds before 1970 must round down, not towards zero: -1 / 86400 is 0 in C++, which would put
// the last second of 1969 on 1970-01-01.
TEST(DailyDate, MomentsFallOnTheirUtcDay) {
    struct Case {
        int64_t seconds;
        const char* day;
    };
    const int64_t start2027 = 20819LL * 86400;
    const Case cases[] = {
        {0, "1970-01-01"},
        {86399, "1970-01-01"},
        {86400, "1970-01-02"},
        {-1, "1969-12-31"},
        {-86400, "1969-12-31"},
        {-86401, "1969-12-30"},
        {start2027 - 1, "2026-12-31"},              // 23:59:59 UTC the evening before
        {start2027, "2027-01-01"},                  // 00:00:00 UTC
        {start2027 + 2 * 86400 - 1, "2027-01-02"},  // 23:59:59
        {start2027 + 2 * 86400, "2027-01-03"},      // 00:00:00
        {253402300799, "9999-12-31"},               // the last second of year 9999
        {253402300800, "10000-01-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyDate::FromUnixSeconds(c.seconds).Text(), c.day) << c.seconds;
    }
}

TEST(DailyDate, ClampKeepsEveryMomentInsideTheRange) {
    EXPECT_EQ(DailyDate::First().Text(), "2027-01-01");
    EXPECT_EQ(DailyDate::Last().Text(), "9999-12-31");
    struct Case {
        DailyDate date;
        DailyDate clamped;
        bool inRange;
    };
    // Both ends belong to the range; one day beyond either end is outside and comes back as that
    // end.
    const Case cases[] = {
        {DailyDate::First(), DailyDate::First(), true},
        {DailyDate::First().Plus(-1), DailyDate::First(), false},
        {DailyDate::Last(), DailyDate::Last(), true},
        {DailyDate::Last().Plus(1), DailyDate::Last(), false},
        {DailyDate::FromUnixSeconds(0), DailyDate::First(), false},
        {DailyDate::FromUnixSeconds(std::numeric_limits<int64_t>::min()), DailyDate::First(),
         false},
        {DailyDate::FromUnixSeconds(std::numeric_limits<int64_t>::max()), DailyDate::Last(), false},
        {*DailyDate::FromText("2031-07-15"), *DailyDate::FromText("2031-07-15"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.InRange(), c.inRange) << c.date.Text();
        EXPECT_EQ(c.date.Clamp(), c.clamped) << c.date.Text();
    }
}

TEST(DailyDate, FarMomentsStillHaveAText) {
    // The far ends of the clock: no overflow, and the text reads back as the same day.
    for (int64_t seconds :
         {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        // These moments lie about 292 billion years from 1970, so the round trip needs years wider
        // than 32 bits.
        const DailyDate date = DailyDate::FromUnixSeconds(seconds);
        EXPECT_EQ(DailyDate::FromCivil(date.Year(), date.Month(), date.Day()), date);
        EXPECT_FALSE(date.Text().empty());
    }
    // Years are counted with a year 0, so the day before 0000-01-01 falls in year -1, whose text
    // is a sign and four digits.
    EXPECT_EQ(DailyDate::FromCivil(-1, 12, 31).Text(), "-0001-12-31");
    EXPECT_EQ(DailyDate::FromCivil(0, 1, 1).Plus(-1), DailyDate::FromCivil(-1, 12, 31));
}

}  // namespace
