// The daily's days and results without a screen: today from the clock at the UTC boundary and
// outside the puzzles' range, the streak over gaps and late plays, the stored result (kept
// aside when it cannot be read) and the shared text.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Daily/DailyClock.h"
#include "Daily/DailyDays.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyShareText.h"
#include "Daily/DailyStreak.h"
#include "Daily/DailyTestSupport.h"
#include "Engine/App.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"
#include "Support/HeadlessApp.h"
#include "Support/LogCapture.h"

namespace Tolvar::Daily {
namespace {

constexpr std::int64_t kDay = 86400;
// Three small levels, told apart by their countdowns.
const std::string kFirst = "1|6|6|90|0,2,10,0,0;2,0,0,0,0|@";
const std::string kSecond = "1|6|6|91|0,2,10,0,0;2,0,0,0,0|@";
const std::string kThird = "1|6|6|92|0,2,10,0,0;2,0,0,0,0|@";

using Testing::SetClock;

// Midnight UTC at the start of the day, in Unix seconds, as DayNumber counts days from 1970. The
// text must be a valid date, because the optional is dereferenced directly.
std::int64_t SecondsOf(const std::string& day) {
    return DailyDate::FromText(day)->DayNumber() * kDay;
}

// One reading of the clock with the day it must show. The name becomes part of the gtest name, so
// it may hold letters and digits but no spaces.
struct ClockCase {
    const char* name;
    std::int64_t seconds;
    const char* today;
    bool outOfRange;
};

class DailyToday : public ::testing::TestWithParam<ClockCase> {};

TEST_P(DailyToday, IsTheUtcDateOfTheClockClampedToThePuzzles) {
    const ClockCase& c = GetParam();
    const DailyDays::Today today = DailyDays::FromClock(SetClock(c.seconds));
    EXPECT_EQ(today.date.Text(), c.today);
    EXPECT_EQ(today.outOfRange, c.outOfRange);
    // The message is tied to the flag: there is a text exactly when the date had to be clamped.
    EXPECT_EQ(DailyDays::OutOfRangeMessage(today).empty(), !c.outOfRange);
}

// The cases sit in pairs on either side of a boundary. The 3rd plus 86399 s is 23:59:59 and still
// the 3rd, while one second more is the 4th. The two extreme 64-bit readings must clamp as well,
// without overflowing on the way to a date.
INSTANTIATE_TEST_SUITE_P(
    Clock, DailyToday,
    ::testing::Values(
        ClockCase{"LastSecondOfADay", SecondsOf("2027-01-03") + kDay - 1, "2027-01-03", false},
        ClockCase{"MidnightStartsTheNext", SecondsOf("2027-01-03") + kDay, "2027-01-04", false},
        ClockCase{"FirstSecondOfTheFirstDaily", SecondsOf("2027-01-01"), "2027-01-01", false},
        ClockCase{"TheSecondBefore", SecondsOf("2027-01-01") - 1, "2027-01-01", true},
        ClockCase{"The1970s", 0, "2027-01-01", true},
        ClockCase{"BeforeTheEpoch", -5 * kDay - 1, "2027-01-01", true},
        ClockCase{"LastSecondOf9999", SecondsOf("9999-12-31") + kDay - 1, "9999-12-31", false},
        ClockCase{"PastTheYear9999", SecondsOf("9999-12-31") + kDay, "9999-12-31", true},
        ClockCase{"LargestReading", std::numeric_limits<std::int64_t>::max(), "9999-12-31", true},
        ClockCase{"SmallestReading", std::numeric_limits<std::int64_t>::min(), "2027-01-01", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The calendar runs from the oldest day to today, both included. From 1 March 2027, 29 days back
// pass the 28 days of February and end on 31 January; from 3 January only three days are left
// after the first daily.
TEST(DailyCalendar, ShowsTheLastThirtyDaysButNoneBeforeTheFirstDaily) {
    const std::vector<DailyDate> days = DailyDays::Calendar(*DailyDate::FromText("2027-03-01"));
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front().Text(), "2027-01-31");
    EXPECT_EQ(days.back().Text(), "2027-03-01");
    const std::vector<DailyDate> early = DailyDays::Calendar(*DailyDate::FromText("2027-01-03"));
    ASSERT_EQ(early.size(), 3u);
    EXPECT_EQ(early.front().Text(), "2027-01-01");
}

using Testing::StreakCase;

class DailyStreakCount : public ::testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreakCount, CountsConsecutiveDaysSolvedOnTheDay) {
    const StreakCase& c = GetParam();
    constexpr std::int64_t kToday = 1000;
    // The case's map is keyed by the offset from today, so day 998 looks up -2. A missing key is a
    // day not played, 'd' a win on the day, and another letter a win that came later.
    const int streak = DailyStreak::Count(kToday, kToday - 20, [&](std::int64_t day) {
        std::optional<DailyResult> result;
        const auto found = c.days.find(static_cast<int>(day - kToday));
        if (found == c.days.end()) return result;
        result = DailyResult{};
        result->solved = true;
        result->onTheDay = found->second == 'd';
        return result;
    });
    EXPECT_EQ(streak, c.streak);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyStreakCount, ::testing::ValuesIn(Testing::StreakCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The callback reports a win for whatever day it is asked about, so nothing but the lower bound
// can end the count. Today is 12 and the first day 10, which leaves 12, 11 and 10 and a streak of
// 3.
TEST(DailyStreakCount, NeverAsksForADayBeforeTheFirstDaily) {
    std::vector<std::int64_t> asked;
    const int streak = DailyStreak::Count(12, 10, [&](std::int64_t day) {
        asked.push_back(day);
        DailyResult solved;
        solved.solved = true;
        solved.onTheDay = true;
        return std::optional<DailyResult>(solved);
    });
    EXPECT_EQ(streak, 3);
    for (std::int64_t day : asked) EXPECT_GE(day, 10);
}

TEST(DailyShare, TellsTheResultWithoutTheLevel) {
    DailyResult result;
    result.solved = true;
    result.stars = 3;
    result.taps = 7;
    result.seconds = 72;
    // The line is filled in so that the exact comparison below would show any part of the level
    // that got into the text.
    result.line = "0|6|6|90|0,2,10,0,0;2,2,1,1,-1;2,0,0,0,0|@";
    // The bytes C2 B7 are the UTF-8 form of the middle dot that separates the parts.
    EXPECT_EQ(DailyShareText::For("2027-01-03", result, 5),
              "Lumora daily 2027-01-03 \xC2\xB7 3 stars \xC2\xB7 7 taps \xC2\xB7 1:12 "
              "\xC2\xB7 streak 5");
    // One star and one tap take the singular. 3723 s is 3600 + 2 * 60 + 3, so the hour appears and
    // the minutes are padded to two digits.
    result.stars = 1;
    result.taps = 1;
    result.seconds = 3723;
    EXPECT_EQ(DailyShareText::For("2027-12-31", result, 0),
              "Lumora daily 2027-12-31 \xC2\xB7 1 star \xC2\xB7 1 tap \xC2\xB7 1:02:03 "
              "\xC2\xB7 streak 0");
    const std::string link = DailyShareText::LinkFor("2027-01-03");
    // The ending is the three characters "#d=" and the ten of the date. The size is asserted first
    // because the subtraction below is unsigned and would wrap on a shorter link.
    ASSERT_GE(link.size(), 13u);
    EXPECT_EQ(link.substr(link.size() - 13), "#d=2027-01-03");
}

TEST(DailyShare, TimesReadAsMinutesAndSeconds) {
    // The hour appears from 3600 s on, and until then the minutes are not padded: 725 s is 12 * 60
    // + 5, or 12:05. A negative time reads as zero.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0:00"},     {9, "0:09"},       {60, "1:00"}, {725, "12:05"},
        {3599, "59:59"}, {3600, "1:00:00"}, {-4, "0:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DailyShareText::Duration(seconds), text) << seconds;
    }
}

// The store of a headless App, in memory, whose writes can be made to fail.
class DailyStore : public ::testing::Test {
  protected:
    // HeadlessAppOn points store at the preferences the app uses; until then it is null. Tests go
    // through it to plant raw values or to make writes fail.
    void SetUp() override { app = TestSupport::HeadlessAppOn(store); }
    // The app is destroyed before the process state is reset, so that the next test starts without
    // anything this one left behind.
    void TearDown() override {
        app.reset();
        Engine::ProcessState::Reset();
    }
    static DailyResult Won(int stars, int taps, int seconds, bool onTheDay,
                           const std::string& line = kFirst) {
        return Testing::Won(stars, taps, seconds, onTheDay, line, 1);
    }
    // Stores a win the way the game's code would: AddWinTo puts the merged result in a batch, and
    // nothing is written until the batch is applied. A failing ASSERT here leaves this helper, not
    // the test that called it.
    static void Store(const std::string& day, const DailyResult& won) {
        Engine::PrefsBatch batch;
        DailyResultStore::AddWinTo(batch, day, won);
        ASSERT_TRUE(Engine::Prefs::Apply(batch));
    }

    std::unique_ptr<Engine::App> app;
    Engine::MemoryPrefsStore* store = nullptr;
    TestSupport::LogCapture logged;
};

TEST_F(DailyStore, AWinIsReadBackAsStored) {
    const DailyResult won = Won(2, 9, 75, true);
    Store("2027-01-05", won);
    const DailyResultStore::Stored read = DailyResultStore::Read("2027-01-05");
    ASSERT_TRUE(read.result.has_value());
    // The two results are compared in their stored text form, which covers their fields in one
    // comparison.
    EXPECT_EQ(DailyResultStore::ToText(*read.result), DailyResultStore::ToText(won));
    EXPECT_FALSE(DailyResultStore::Read("2027-01-06").result.has_value());
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(DailyStore, AReplayKeepsTheDaysLevelAndTheBetterWin) {
    Store("2027-01-05", Won(2, 9, 75, false, kFirst));
    // Better, on the day, with another level (a changed generator): the level stays.
    Store("2027-01-05", Won(3, 6, 90, true, kSecond));
    // The first win was a late one with 2 stars. The second replaces its stars, taps and flag, but
    // the level line stays with the day from the first win on.
    DailyResult kept = *DailyResultStore::Read("2027-01-05").result;
    EXPECT_EQ(kept.line, kFirst);
    EXPECT_EQ(kept.stars, 3);
    EXPECT_EQ(kept.taps, 6);
    EXPECT_TRUE(kept.onTheDay);
    // Worse, later: nothing of the better win is lost, nor the day's flag.
    Store("2027-01-05", Won(1, 20, 30, false, kThird));
    kept = *DailyResultStore::Read("2027-01-05").result;
    EXPECT_EQ(kept.stars, 3);
    EXPECT_EQ(kept.taps, 6);
    // The time belongs to the better win and is not a minimum of its own: the other wins took 75 s
    // and 30 s, and still 90 is kept.
    EXPECT_EQ(kept.seconds, 90);
    EXPECT_TRUE(kept.onTheDay);
    EXPECT_EQ(kept.line, kFirst);
}

// A value as it may lie in the preferences. The variant keeps numbers apart from strings, because
// the store has its own setter and getter for each type.
struct OddResult {
    const char* name;
    std::variant<int, std::string> stored;
};

// DailyStore already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class DailyStoreOddValue : public DailyStore, public ::testing::WithParamInterface<OddResult> {};

TEST_P(DailyStoreOddValue, ReadsAsNotPlayedAndIsKeptAsideOnce) {
    const OddResult& c = GetParam();
    const std::string key = DailyResultStore::Key("2027-01-05");
    if (const int* number = std::get_if<int>(&c.stored)) {
        store->SetInt(key, *number);
    } else {
        store->SetString(key, std::get<std::string>(c.stored));
    }
    // Reading is what moves an odd value aside: the first Read copies it to the backup key and
    // warns with that key's name. The second must find nothing more to report, or the log would
    // grow with each look at the day.
    EXPECT_FALSE(DailyResultStore::Read("2027-01-05").result.has_value());
    ASSERT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings()[0].find(DailyResultStore::BackupKey("2027-01-05")),
              std::string::npos);
    EXPECT_FALSE(DailyResultStore::Read("2027-01-05").result.has_value());
    EXPECT_EQ(logged.Warnings().size(), 1u) << "kept aside once";

    // The next win is stored; the odd value stays in its backup.
    Store("2027-01-05", Won(3, 4, 10, true));
    EXPECT_EQ(DailyResultStore::Read("2027-01-05").result->stars, 3);
    const std::string backup = DailyResultStore::BackupKey("2027-01-05");
    // The backup must hold the value in its own type, so a number is read back as a number and not
    // as text.
    if (const int* number = std::get_if<int>(&c.stored)) {
        EXPECT_EQ(store->GetInt(backup), *number);
    } else {
        EXPECT_EQ(store->GetString(backup), std::get<std::string>(c.stored));
    }
}

// A value that reads without complaint. The odd cases below are mostly made from it by changing
// one field, so that a refusal can be put down to that field.
const std::string kGood =
    R"({"solved":true,"taps":7,"seconds":72,"stars":3,"onTheDay":true,"version":1,"fewest":6,)"
    R"("line":"0|6|6|90|0,2,10,0,0|@"})";

// Changes the first match in a copy of kGood. The searched text must occur there, since replace
// throws when given the npos of a failed find.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = kGood;
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each value breaks the format in its own way: wrong JSON, a missing or unreadable line, a number
// out of range or a field of the wrong type. 99999999999 does not fit a 32-bit int. The last case
// is 65536 opening braces, which a parser recursing without a limit could not be counted on to
// survive.
INSTANTIATE_TEST_SUITE_P(
    Values, DailyStoreOddValue,
    ::testing::Values(OddResult{"ANumber", 3}, OddResult{"NotJson", std::string("solved")},
                      OddResult{"Cut", kGood.substr(0, kGood.size() / 2)},
                      OddResult{"AnArray", std::string("[1,2,3]")},
                      OddResult{"NoLine", Replaced(R"("line")", R"("lane")")},
                      OddResult{"EmptyLine", Replaced("0|6|6|90|0,2,10,0,0|@", "")},
                      OddResult{"LineNotALevel", Replaced("0|6|6|90|0,2,10,0,0|@", "0|six|@")},
                      OddResult{"FourStars", Replaced(R"("stars":3)", R"("stars":4)")},
                      OddResult{"NegativeTaps", Replaced(R"("taps":7)", R"("taps":-7)")},
                      OddResult{"TapsAsText", Replaced(R"("taps":7)", R"("taps":"7")")},
                      OddResult{"HugeTime",
                                Replaced(R"("seconds":72)", R"("seconds":99999999999)")},
                      OddResult{"FractionalTaps", Replaced(R"("taps":7)", R"("taps":7.5)")},
                      OddResult{"VersionZero", Replaced(R"("version":1)", R"("version":0)")},
                      OddResult{"SolvedAsNumber", Replaced(R"("solved":true)", R"("solved":1)")},
                      OddResult{"Huge", std::string(1 << 16, '{')}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the odd cases: the unchanged text must read in full and log no problem, or
// their refusals would prove nothing.
TEST_F(DailyStore, AWellFormedValueReadsAsIs) {
    store->SetString(DailyResultStore::Key("2027-01-05"), kGood);
    const std::optional<DailyResult> read = DailyResultStore::Read("2027-01-05").result;
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->taps, 7);
    EXPECT_EQ(read->fewest, 6);
    EXPECT_EQ(read->line, "0|6|6|90|0,2,10,0,0|@");
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(DailyStore, AnOddValueThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string key = DailyResultStore::Key("2027-01-05");
    store->SetString(key, "garbage");
    // The odd value is planted before writes start to fail, otherwise it would not be in the store
    // at all.
    store->SetWritesFail(true);
    const DailyResultStore::Stored read = DailyResultStore::Read("2027-01-05");
    EXPECT_FALSE(read.result.has_value());
    EXPECT_FALSE(read.writable);
    Engine::PrefsBatch batch;
    DailyResultStore::AddWinTo(batch, "2027-01-05", Won(3, 4, 10, true));
    // With no backup made, Read marks the day as not writable and AddWinTo adds nothing to the
    // batch. The new win is given up so that the only copy of the old value stays.
    EXPECT_TRUE(batch.Empty());
    store->SetWritesFail(false);
    EXPECT_EQ(store->GetString(key), "garbage");
    ASSERT_FALSE(logged.Warnings().empty());
    EXPECT_NE(logged.Warnings().back().find("left as it is"), std::string::npos);
}

TEST_F(DailyStore, APlayedDayKeepsItsLevelAndTheStreakReadsTheStore) {
    const DailyDate today = *DailyDate::FromText("2027-02-10");
    Store("2027-02-10", Won(3, 4, 10, true, kSecond));
    Store("2027-02-09", Won(3, 4, 10, true));
    Store("2027-02-08", Won(3, 4, 10, false));  // played later: no streak past it
    Store("2027-02-07", Won(3, 4, 10, true));
    // The 10th and the 9th count. The late win on the 8th ends the streak, so the 7th adds nothing
    // although it was won on its day.
    EXPECT_EQ(DailyDays::Streak(today), 2);
    // A played day gives back the line stored with its win, even where the generator would make
    // another. The 11th has no result, so its line comes from the generator.
    EXPECT_EQ(DailyDays::PuzzleOf(today).line, kSecond);
    EXPECT_EQ(DailyDays::PuzzleOf(*DailyDate::FromText("2027-02-11")).line,
              DailyPuzzle::ForDate(*DailyDate::FromText("2027-02-11")).line);
    // A clock set back a day: today is the 9th, whose streak is the 9th's alone.
    EXPECT_EQ(DailyDays::Streak(*DailyDate::FromText("2027-02-09")), 1);
}

}  // namespace
}  // namespace Tolvar::Daily
