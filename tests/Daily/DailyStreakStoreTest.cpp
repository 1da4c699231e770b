// The streak's own key: written in a win's single write, read alone when the daily screen
// opens however long the player has played, and counted again from the results when it is
// missing or cannot be read.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Daily/DailyDate.h"
#include "Daily/DailyDays.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyStreak.h"
#include "Daily/DailyStreakStore.h"
#include "Daily/DailyTestSupport.h"
#include "Engine/App.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"
#include "Support/CommitCountingStore.h"
#include "Support/HeadlessApp.h"
#include "Support/LogCapture.h"

namespace Tolvar::Daily {
namespace {

const std::string kLine = "1|6|6|90|0,2,10,0,0;2,0,0,0,0|@";

class DailyStreakStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { app = TestSupport::HeadlessAppOn(store); }
    void TearDown() override {
        app.reset();
        Engine::ProcessState::Reset();
    }
    static std::int64_t First() { return DailyDate::First().DayNumber(); }
    static std::string TextOf(std::int64_t day) { return DailyDate::FromDayNumber(day).Text(); }
    // One win, as the game stores it: one write.
    void Win(std::int64_t day, bool onTheDay) {
        Engine::PrefsBatch batch;
        DailyResultStore::AddWinTo(batch, TextOf(day), Testing::Won(3, 5, 40, onTheDay, kLine, 5));
        const std::size_t before = store->Commits().size();
        ASSERT_TRUE(Engine::Prefs::Apply(batch));
        ASSERT_EQ(store->CommitsSince(before).size(), 1u);
    }
    static int StreakOn(std::int64_t today) {
        return DailyDays::Streak(DailyDate::FromDayNumber(today));
    }
    // The streak as counted from every result, for comparison.
    static int CountedOn(std::int64_t today) {
        return DailyStreak::Count(today, First(), [](std::int64_t day) {
            return DailyResultStore::Read(TextOf(day)).result;
        });
    }

    std::unique_ptr<Engine::App> app;
    TestSupport::CommitCountingStore* store = nullptr;
    TestSupport::LogCapture logged;
};

class StoredStreak : public DailyStreakStoreTest,
                     public ::testing::WithParamInterface<Testing::StreakCase> {};

// The same table as the count over the results: the run kept by the wins gives the same streak,
// and so does the run counted again once its key is gone.
TEST_P(StoredStreak, IsTheStreakTheResultsMake) {
    const Testing::StreakCase& c = GetParam();
    const std::int64_t today = First() + 20;
    for (const auto& [offset, how] : c.days) {   // oldest first, as they were played
        if (today + offset < First()) continue;  // no daily to win before the first
        Win(today + offset, how == 'd');
    }
    EXPECT_EQ(CountedOn(today), c.streak);
    EXPECT_EQ(StreakOn(today), c.streak) << "from the stored run";
    Engine::Prefs::DeleteKey(DailyStreakStore::Key);
    EXPECT_EQ(StreakOn(today), c.streak) << "counted again";
    EXPECT_EQ(Engine::Prefs::HasKey(DailyStreakStore::Key), c.streak > 0);
    EXPECT_EQ(StreakOn(today), c.streak) << "from the run stored again";
}

INSTANTIATE_TEST_SUITE_P(Days, StoredStreak, ::testing::ValuesIn(Testing::StreakCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// However long the streak, the screen's streak reads the run's key alone.
TEST_F(DailyStreakStoreTest, ReadsOneKeyWhateverTheStreaksLength) {
    std::int64_t day = First();
    for (int length : {1, 30, 365}) {
        for (; day < First() + length; ++day) Win(day, true);
        const std::int64_t today = First() + length - 1;
        store->ForgetReads();
        EXPECT_EQ(StreakOn(today), length);
        EXPECT_EQ(store->KeysRead(), std::set<std::string>({DailyStreakStore::Key})) << length;
        // The next day, not yet played: the run still stands, read the same way.
        store->ForgetReads();
        EXPECT_EQ(StreakOn(today + 1), length);
        EXPECT_EQ(store->KeysRead().size(), 1u) << length;
        EXPECT_EQ(StreakOn(today + 2), 0) << "a day missed ends it";
    }
    EXPECT_EQ(CountedOn(First() + 364), 365);
}

// A year of results from before the run had a key (or a key lost): counted once, stored, and
// from then on read alone.
TEST_F(DailyStreakStoreTest, AMissingRunIsCountedOnceAndStored) {
    for (std::int64_t day = First(); day < First() + 365; ++day) Win(day, true);
    Engine::Prefs::DeleteKey(DailyStreakStore::Key);
    const std::int64_t today = First() + 364;
    const std::size_t before = store->Commits().size();
    EXPECT_EQ(StreakOn(today), 365);
    EXPECT_EQ(store->CommitsSince(before).size(), 1u) << "stored in one write";
    store->ForgetReads();
    EXPECT_EQ(StreakOn(today), 365);
    EXPECT_EQ(store->KeysRead().size(), 1u);
    // And the next win goes on from it.
    Win(today + 1, true);
    store->ForgetReads();
    EXPECT_EQ(StreakOn(today + 1), 366);
    EXPECT_EQ(store->KeysRead().size(), 1u);
}

// A run the game cannot read is copied aside once, counted again from the results and stored
// anew; a win with such a run counts it again too.
TEST_F(DailyStreakStoreTest, AnUnreadableRunIsKeptAsideAndCountedAgain) {
    const std::int64_t today = First() + 40;
    for (std::int64_t day = today - 6; day <= today; ++day) Win(day, true);
    for (const char* odd : {"not json", "{\"last\":\"2027-13-01\",\"length\":3}",
                            "{\"last\":\"2027-01-05\",\"length\":9}", "{\"length\":3}",
                            "{\"last\":\"2027-02-01\",\"length\":-1}"}) {
        Engine::Prefs::SetString(DailyStreakStore::Key, odd);
        const std::size_t warned = logged.Warnings().size();
        EXPECT_EQ(StreakOn(today), 7) << odd;
        EXPECT_EQ(Engine::Prefs::GetString(DailyStreakStore::BackupKey, ""), odd);
        EXPECT_EQ(logged.Warnings().size(), warned + 1) << odd;
        EXPECT_EQ(DailyStreakStore::FromText(Engine::Prefs::GetString(DailyStreakStore::Key, "")),
                  (DailyStreakStore::Run{today, 7}))
            << odd;
    }
    Engine::Prefs::SetString(DailyStreakStore::Key, "not json");
    Win(today + 1, true);
    EXPECT_EQ(StreakOn(today + 1), 8);
    logged.Clear();
}

// Replays and late plays never move the run; a clock set back before the run's end counts from
// the results as they stood then and stores nothing.
TEST_F(DailyStreakStoreTest, ReplaysLatePlaysAndAClockSetBack) {
    const std::int64_t today = First() + 10;
    for (std::int64_t day = today - 3; day <= today; ++day) Win(day, true);
    const std::string run = Engine::Prefs::GetString(DailyStreakStore::Key, "");
    Win(today, true);       // today won again
    Win(today - 2, false);  // a day of the run replayed later
    Win(today - 6, false);  // an old day played late
    EXPECT_EQ(Engine::Prefs::GetString(DailyStreakStore::Key, ""), run);
    EXPECT_EQ(StreakOn(today), 4);
    EXPECT_EQ(StreakOn(today - 2), 2) << "the clock set back";
    EXPECT_EQ(Engine::Prefs::GetString(DailyStreakStore::Key, ""), run);
}

TEST(DailyStreakRun, AdvancesByTheDayWon) {
    using Run = DailyStreakStore::Run;
    struct Case {
        Run run;
        std::int64_t day;
        std::optional<Run> next;
    };
    const std::int64_t d = DailyDate::First().DayNumber() + 100;
    const Case cases[] = {
        {{d, 0}, d - 50, Run{d - 50, 1}},  // no run yet
        {{d, 3}, d + 1, Run{d + 1, 4}},    // the next day
        {{d, 3}, d + 2, Run{d + 2, 1}},    // after a gap
        {{d, 3}, d, Run{d, 3}},            // the last day again
        {{d, 3}, d - 2, Run{d, 3}},        // inside the run
        {{d, 3}, d - 3, std::nullopt},     // just before it: counted again
        {{d, 3}, d - 4, Run{d, 3}},        // further back: the run stands
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyStreakStore::Advanced(c.run, c.day), c.next) << c.day - d;
        EXPECT_EQ(DailyStreakStore::FromText(DailyStreakStore::ToText(c.run)), c.run);
    }
}

}  // namespace
}  // namespace Tolvar::Daily
