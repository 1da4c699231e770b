// The daily screen over home: opened by home's "Daily" button, it shows the chosen day's state,
// the streak and the calendar of the last 30 days as the store holds them, for the day the
// clock reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Daily/DailyClock.h"
#include "Daily/DailyFeature.h"
#include "Daily/DailyPlay.h"
#include "Daily/DailyPopup.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyShareText.h"
#include "Daily/DailyStreakStore.h"
#include "Daily/DailyTestSupport.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Platform/RecordingShareSheet.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/ShareSheet.h"
#include "Support/CommitCountingStore.h"
#include "Support/HomeWorld.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Daily::DailyDate;
using Daily::DailyPopup;
using Daily::DailyResult;
using Daily::DailyResultStore;

using Daily::Testing::SetClock;

// Home with the daily feature installed and a clock that the test sets. The usual order is
// SetToday, StartAndGoHome, StoreWin for the results wanted, then OpenDaily, which reads them from
// the store.
class DailyScreen : public HomeWorld {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        // The test's clock goes in before the feature, so that the feature finds it from the start
        // and the real date has no part in the outcome.
        Daily::DailyClock::Use(&clock);
        Daily::DailyFeature::Install();
    }
    void TearDown() override {
        Daily::DailyFeature::Uninstall();
        // The daily clock holds a pointer to this fixture's member, which must be cleared before
        // the fixture is destroyed.
        Daily::DailyClock::Use(nullptr);
        HomeWorld::TearDown();
    }
    // Noon by default (12 * 3600 = 43200 s), well away from the midnights on both sides of the
    // day.
    void SetToday(const std::string& day, std::int64_t secondsIn = 12 * 3600) {
        clock.seconds = Daily::Testing::At(day, secondsIn);
    }
    static void StoreWin(const std::string& day, bool onTheDay, int stars = 3, int taps = 7,
                         int seconds = 72) {
        const DailyResult won = Daily::Testing::Won(
            stars, taps, seconds, onTheDay, "0|6|6|90|0,2,10,0,0;2,2,1,1,-1;2,0,0,0,0|@", 7);
        Engine::PrefsBatch batch;
        DailyResultStore::AddWinTo(batch, day, won);
        ASSERT_TRUE(Engine::Prefs::Apply(batch));
    }
    // Presses home's button and steps until the popup exists. The result is null if the button or
    // the popup is missing, so callers assert on it. The last half second lets the screen settle
    // before it is read or pressed.
    DailyPopup* OpenDaily() {
        Engine::GameObject* button = HomeObject(Daily::DailyFeature::ButtonName);
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return nullptr;
        PressButton(button);
        DailyPopup* popup = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] { return (popup = Engine::FindObjectOfType<DailyPopup>()) != nullptr; }, 3));
        StepSeconds(0.5);
        return popup;
    }
    // Saves a picture for people to look at; it is compared with nothing, and the test fails just
    // when there is no renderer or the file cannot be saved. Tests that use it set drawFrames
    // before starting the app.
    void Shoot(const std::string& name) {
        const fs::path folder = fs::path(LUMORA_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        Step();
        ASSERT_NE(app->Renderer(), nullptr);
        EXPECT_TRUE(
            app->Renderer()->SaveScreenshot((folder / ("daily_" + name + ".png")).string()));
    }

    // The horizontal place of PLAY, which depends on SHARE: beside it on a solved day, in the
    // middle when SHARE is hidden.
    static float PlayX(const DailyPopup& popup) {
        return popup.buttonPlay->GetComponent<Engine::RectTransform>()->anchoredPosition.x;
    }

    SetClock clock;
};

TEST_F(DailyScreen, ShowsTodayTheStreakAndTheCalendarOfTheStore) {
    drawFrames = true;
    SetToday("2027-02-10");
    StartAndGoHome(Record(6, 6));
    for (const char* day : {"2027-02-06", "2027-02-07", "2027-02-08", "2027-02-09"}) {
        StoreWin(day, true);
    }
    StoreWin("2027-02-10", true, 3, 7, 72);
    StoreWin("2027-02-04", true);
    StoreWin("2027-01-20", false, 2, 11, 300);  // played later than its day
    StepSeconds(0.5);
    Shoot("home_1080x1920");
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);

    // The 10th back to the 6th were won on their days, which makes five. The 5th was not played,
    // so the win on the 4th adds nothing.
    EXPECT_EQ(popup->Streak(), 5);
    EXPECT_EQ(popup->textStreak->text, "Streak 5");
    EXPECT_EQ(popup->textDay->text, "Today, 2027-02-10");
    EXPECT_EQ(popup->textState->text, "Solved: 3 stars, 7 taps, 1:12");
    EXPECT_TRUE(popup->buttonShare->ActiveSelf());
    EXPECT_FLOAT_EQ(PlayX(*popup), DailyPopup::PlayBesideShareX);
    EXPECT_TRUE(popup->textMessage->text.empty());
    ASSERT_EQ(popup->Days().size(), 30u);
    ASSERT_EQ(popup->cells.size(), 30u);
    // Thirty days ending on 10 February: ten of February and the last twenty of January, from the
    // 12th.
    EXPECT_EQ(popup->Days().front().Text(), "2027-01-12");
    for (std::size_t i = 0; i < popup->cells.size(); ++i) {
        const std::string day = popup->Days()[i].Text();
        // Dates written as year, month and day with fixed widths sort as text in calendar order,
        // so >= picks the 6th and later.
        const std::string expected = day == "2027-01-20" ? DailyPopup::LateSprite
                                     : (day >= "2027-02-06" || day == "2027-02-04")
                                         ? DailyPopup::SolvedSprite
                                         : DailyPopup::OpenSprite;
        EXPECT_EQ(popup->cells[i].image->sprite.Name(), expected) << day;
        EXPECT_TRUE(popup->cells[i].object->ActiveSelf()) << day;
    }
    EXPECT_EQ(popup->cells[29].label->text, "10");
    EXPECT_EQ(popup->cells[0].label->text, "12");
    Shoot("streak_1080x1920");

    // A past day not played, chosen by a press on its cell.
    PressUi(popup->cells[24].object);  // 2027-02-05
    StepSeconds(0.3);
    EXPECT_EQ(popup->Selected(), 24u);
    EXPECT_EQ(popup->textDay->text, "2027-02-05");
    EXPECT_EQ(popup->textState->text, "Not played yet");
    EXPECT_FALSE(popup->buttonShare->ActiveSelf());
    EXPECT_FLOAT_EQ(PlayX(*popup), 0.0f) << "PLAY alone stands in the middle";
    // Cell i is i days after 12 January: 8 is the 20th, and 24 above is 5 February, 19 days to the
    // end of January and 5 more.
    PressUi(popup->cells[8].object);  // 2027-01-20, won late
    StepSeconds(0.3);
    // A late win still shows its stars, taps and time (300 s is 5:00); what it lacks is the solved
    // sprite and a part in the streak.
    EXPECT_EQ(popup->textState->text, "Solved: 2 stars, 11 taps, 5:00");
}

// A year of daily results: opening the screen reads the calendar's 30 days and the streak's own
// key, and no other result.
TEST_F(DailyScreen, AYearOfResultsOpensReadingTheCalendarAndTheStreakAlone) {
    drawFrames = true;
    const DailyDate today = DailyDate::First().Plus(364);
    SetToday(today.Text());
    auto counting = std::make_unique<TestSupport::CommitCountingStore>();
    TestSupport::CommitCountingStore* counted = counting.get();
    // The counting store must replace the default before the app starts. Ownership moves to prefs
    // here, so the raw pointer taken above is the way to ask it later.
    prefs = std::move(counting);
    StartAndGoHome(Record(6, 6));
    // Stored from the oldest day to today, as a player would have won them, 365 wins in a row.
    for (std::int64_t back = 364; back >= 0; --back) StoreWin(today.Plus(-back).Text(), true);
    // Storing the wins reads keys too, so the count starts afresh just before the screen opens.
    counted->ForgetReads();
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Streak(), 365);
    EXPECT_EQ(popup->textStreak->text, "Streak 365");
    std::set<std::string> expected{Daily::DailyStreakStore::Key};
    for (const DailyDate& day : popup->Days()) expected.insert(DailyResultStore::Key(day.Text()));
    // Thirty days and the streak's key make 31, which also shows that the streak's key is not one
    // of the days' keys.
    ASSERT_EQ(expected.size(), 31u);
    std::set<std::string> daily;
    for (const std::string& key : counted->KeysRead()) {
        // rfind from position 0 matches at the start of the key alone, so this keeps the keys with
        // the daily prefix and ignores reads by the rest of the game.
        if (key.rfind(DailyResultStore::KeyPrefix, 0) == 0) daily.insert(key);
    }
    // The sets must be equal: a streak of 365 is shown although the 335 results older than the
    // calendar were not read.
    EXPECT_EQ(daily, expected);
    Shoot("year_streak_1080x1920");
}

// The gameplay HUD names the daily in the room the HUD has for "Level 1": the day's month and
// day under "Daily", never the whole date squeezed small.
TEST_F(DailyScreen, TheHudNamesTheDailyInItsRoom) {
    drawFrames = true;
    SetToday("2027-02-10");
    StartAndGoHome(Record(6, 6));
    ASSERT_NE(OpenDaily(), nullptr);
    // The screen opens with today chosen, so PLAY starts the level of 10 February.
    PressButton(FindInScenes("ButtonDailyPlay"));
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(1.0);
    Engine::GameObject* title = HudObject("TextLevel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "Daily\nFeb 10");
    Shoot("hud_title_1080x1920");
}

// The title function on its own, without an app. The month is cut to three letters and the day has
// no leading zero, so 2027-01-01 ends in "Jan 1".
TEST(DailyHudTitle, IsTheMonthAndDayUnderDaily) {
    const std::pair<const char*, const char*> cases[] = {
        {"2027-01-01", "Daily\nJan 1"},
        {"2027-02-10", "Daily\nFeb 10"},
        {"2028-02-29", "Daily\nFeb 29"},
        {"2036-12-31", "Daily\nDec 31"},
    };
    for (const auto& [day, title] : cases) {
        EXPECT_EQ(Daily::DailyPlay::Title(*DailyDate::FromText(day)), title) << day;
    }
}

// A clock set back after a day was won: the screen shows the earlier day as today, no calendar
// day after it, and the streak as it stood then; nothing of the later day is lost.
TEST_F(DailyScreen, AClockSetBackShowsItsOwnDay) {
    SetToday("2027-02-10");
    StartAndGoHome(Record(6, 6));
    StoreWin("2027-02-07", true);
    StoreWin("2027-02-08", true);
    StoreWin("2027-02-10", true);
    // The clock goes back two days after the wins are stored, to 30 s past midnight, and before
    // the screen opens and reads it.
    SetToday("2027-02-08", 30);
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Today().date.Text(), "2027-02-08");
    EXPECT_EQ(popup->Days().back().Text(), "2027-02-08");
    // Counted from the 8th, the streak is the 8th and the 7th; the win on the 10th lies ahead of
    // this clock and is left out.
    EXPECT_EQ(popup->Streak(), 2);
    EXPECT_EQ(popup->textDay->text, "Today, 2027-02-08");
    EXPECT_TRUE(DailyResultStore::Read("2027-02-10").result.has_value());
}

// A clock reading outside the range of dailies, and the nearest day the screen must show in its
// place.
struct FarClock {
    const char* name;
    std::int64_t seconds;
    const char* shown;
};

class DailyScreenFarClock : public DailyScreen, public ::testing::WithParamInterface<FarClock> {};

TEST_P(DailyScreenFarClock, ShowsTheNearestDayAndSaysSo) {
    const FarClock& c = GetParam();
    clock.seconds = c.seconds;
    StartAndGoHome(Record(6, 6));
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Days().back().Text(), c.shown);
    EXPECT_NE(popup->textDay->text.find(c.shown), std::string::npos);
    // The message names the day too, so the player learns which one stands in for the date of the
    // clock.
    EXPECT_NE(popup->textMessage->text.find(c.shown), std::string::npos);
    EXPECT_EQ(popup->Streak(), 0);
}

// SHARE hands the chosen day's text and its link to the system; the screen says what came of
// it, also when the answer comes later.
TEST_F(DailyScreen, SharesTheChosenDaysResultAndLink) {
    auto owned = std::make_unique<Engine::Platform::RecordingShareSheet>();
    Engine::Platform::RecordingShareSheet* sheet = owned.get();
    // The share backend is global to the process, so the one in place before is kept and put back
    // at the end. The raw pointer stays valid while the recording sheet is installed.
    std::unique_ptr<Engine::IShareBackend> previous = Engine::ShareSheet::Install(std::move(owned));
    drawFrames = true;
    SetToday("2027-01-03");
    StartAndGoHome(Record(6, 6));
    StoreWin("2027-01-01", true, 2, 9, 95);
    StoreWin("2027-01-02", true);
    StoreWin("2027-01-03", true, 3, 7, 72);
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Days().size(), 3u) << "no day before the first daily";
    // The screen has cells for 30 days. With three days to show, cell 3 is the first spare one and
    // must be hidden.
    EXPECT_FALSE(popup->cells[3].object->ActiveSelf());

    PressButton(popup->buttonShare);
    ASSERT_EQ(sheet->offers.size(), 1u);
    EXPECT_EQ(sheet->offers[0].text,
              "Lumora daily 2027-01-03 \xC2\xB7 3 stars \xC2\xB7 7 taps \xC2\xB7 1:12 \xC2\xB7 "
              "streak 3");
    EXPECT_EQ(sheet->offers[0].link, Daily::DailyShareText::LinkFor("2027-01-03"));
    // The sheet answers at once here, so the text is already on the screen when the press returns.
    EXPECT_EQ(popup->textShared->text, "Copied: " + sheet->offers[0].text);

    // A past day's result, answered by the share sheet after a while.
    PressUi(popup->cells[0].object);
    StepSeconds(0.3);
    // From here on the sheet holds its answer back until Answer is called, as a system dialog does
    // while the player decides.
    sheet->answerLater = true;
    sheet->result = Engine::ShareResult::Shared;
    PressButton(popup->buttonShare);
    ASSERT_EQ(sheet->offers.size(), 2u);
    EXPECT_NE(
        sheet->offers[1].text.find("2027-01-01 \xC2\xB7 2 stars \xC2\xB7 9 taps \xC2\xB7 1:35"),
        std::string::npos);
    // A new offer clears the words about the previous one, so that "Copied" does not stand there
    // while this share is still open.
    EXPECT_EQ(popup->textShared->text, "");
    EXPECT_EQ(sheet->Answer(), 1);
    EXPECT_EQ(popup->textShared->text, "Shared: " + sheet->offers[1].text);
    Shoot("shared_1080x1920");

    // An answer after the screen has gone changes nothing.
    PressButton(popup->buttonShare);
    PressButton(FindDeep(&popup->gameObject(), "ButtonClose"));
    EXPECT_TRUE(StepUntil([] { return Engine::FindObjectOfType<DailyPopup>() == nullptr; }, 3));
    // Answer returns 1, so the waiting callback did run with its popup already gone; it must cope
    // with that and not touch the destroyed screen.
    EXPECT_EQ(sheet->Answer(), 1);
    // Install hands back the recording sheet, and as that result is dropped the sheet is
    // destroyed. The pointer to it must not be used after this.
    Engine::ShareSheet::Install(std::move(previous));
}

// 569000000000 s is about 18031 years after 1970, far past the last daily, and needs the LL suffix
// type to hold it as a 64-bit value.
INSTANTIATE_TEST_SUITE_P(Clock, DailyScreenFarClock,
                         ::testing::Values(FarClock{"The1970s", 0, "2027-01-01"},
                                           FarClock{"Year20000", 569000000000LL, "9999-12-31"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tolvar::Tests
