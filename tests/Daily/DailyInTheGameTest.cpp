// The daily played in the real game scene, from home's "Daily" button to the win: its coins and
// its result stored in one write on a real SQLite store, the day fixed when it started (a day
// that rolls over during play), a past day played later, and a played day replayed with the level
// it was won with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "Daily/DailyAttempt.h"
#include "Daily/DailyClock.h"
#include "Daily/DailyFeature.h"
#include "Daily/DailyPopup.h"
#include "Daily/DailyPuzzle.h"
#include "Daily/DailyResultStore.h"
#include "Daily/DailyStreakStore.h"
#include "Daily/DailyTestSupport.h"
#include "Data/Const.h"
#include "Data/GameState.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/Ref.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Share/IncomingLink.h"
#include "Stars/StarsFeature.h"
#include "Support/CommitCountingStore.h"
#include "Support/HomeWorld.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using Daily::DailyAttempt;
using Daily::DailyDate;
using Daily::DailyPopup;
using Daily::DailyResult;
using Daily::DailyResultStore;
using TestSupport::CommitCountingStore;

using Daily::Testing::At;
using Daily::Testing::SetClock;

constexpr int kCoinsBefore = 250;

// Runs the whole game over a store that records each commit, with a clock the tests move by hand.
// The helpers follow the player's path: start at home, open the daily screen, press PLAY, win, and
// return to the screen.
class DailyInTheGame : public HomeWorld {
  protected:
    // A link left by an earlier test would open its own day here, so the waiting link is cleared
    // before the game starts and again in TearDown.
    void SetUp() override {
        HomeWorld::SetUp();
        Share::IncomingLink::Reset();
        Daily::DailyClock::Use(&clock);
    }
    void TearDown() override {
        Daily::DailyFeature::Uninstall();
        Stars::StarsFeature::Uninstall();
        // The clock in use is a member of this fixture, so the pointer to it must be withdrawn
        // before the fixture is destroyed.
        Daily::DailyClock::Use(nullptr);
        Share::IncomingLink::Reset();
        HomeWorld::TearDown();
    }
    // The game on a real store in a folder of the test's own, at home with the coins set.
    void StartAtHome() {
        StartTheGame();
        LaunchAndWaitForLevel();
        GoHome();
    }
    // As the program starts, up to the launch.
    void StartTheGame() {
        auto owned = std::make_unique<CommitCountingStore>(
            std::make_unique<Engine::Platform::SqlitePrefsStore>(folder.Path()));
        // Ownership moves into the app below; this plain pointer is kept to look at the commits
        // and is valid only while the app holds the store.
        store = owned.get();
        MakeApp({1080, 1920}, false, Data::RunningMode::Production, std::move(owned));
        Stars::StarsFeature::Install();
        Daily::DailyFeature::Install();
        // The starting record goes in after MakeApp, which brings the store these writes reach,
        // and before the launch, so the game starts from it.
        Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(6, 6));
        Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(6), 1);
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, kCoinsBefore);
    }
    DailyPopup* OpenDaily() {
        PressButton(HomeObject(Daily::DailyFeature::ButtonName));
        return WaitForDailyScreen();
    }
    DailyPopup* WaitForDailyScreen() {
        // The lambda stores what it finds, so a timeout leaves null here. ASSERT macros need a
        // function returning void, hence EXPECT in this helper and a null check in its callers.
        DailyPopup* popup = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] { return (popup = Engine::FindObjectOfType<DailyPopup>()) != nullptr; }, 5));
        StepSeconds(0.3);
        return popup;
    }
    // PLAY on the daily screen, until the day's board waits for taps.
    void Play() {
        // A failed ASSERT in here leaves only this helper; the calling test goes on to its next
        // line.
        PressButton(FindInScenes("ButtonDailyPlay"));
        ASSERT_TRUE(WaitForLevel());
        ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
        ASSERT_NE(Controller::OutsideLevel::Current(), nullptr);
    }
    static bool Won() {
        auto* manager = Controller::GameManager::Instance();
        return manager != nullptr && manager->GameState() == Data::GameState::Win;
    }
    // The solver's shortest win, tapped on the board as it is shown.
    int WinByTheSolver() {
        // The position is read from the live board rather than from the day's line, so the
        // solution also fits a board that a hint has already changed.
        std::optional<Controller::BoardRuleState> read =
            Controller::BoardRuleState::Read(*BoardController::Instance());
        EXPECT_TRUE(read.has_value());
        if (!read) return 0;
        const LevelSolver::Result solved = LevelSolver::SolveFrom(read->Model(), read->State());
        EXPECT_EQ(solved.status, LevelSolver::Status::Solved);
        for (Engine::Int2 cell : solved.taps) {
            TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
            // The last tap may end in the win instead of a settled board, so either one ends the
            // wait.
            EXPECT_TRUE(StepUntil([] { return BoardController::IsSettled() || Won(); }, 3));
        }
        EXPECT_TRUE(StepUntil([] { return Won(); }, 5));
        // The number of taps made, which the tests compare with the count stored in the day's
        // result.
        return static_cast<int>(solved.taps.size());
    }
    static std::optional<DailyResult> Stored(const std::string& day) {
        return DailyResultStore::Read(day).result;
    }
    // From the win popup's button back to the daily screen.
    DailyPopup* BackToTheDailyScreen() {
        EXPECT_TRUE(
            StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }, 3));
        StepSeconds(3.0);  // the popup grown in, its coins flown
        Engine::GameObject* next = FindInScenes("ButtonNext");
        EXPECT_NE(next, nullptr);
        if (next == nullptr) return nullptr;
        PressButton(next);
        return WaitForDailyScreen();
    }
    static bool Holds(const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    TestSupport::LogCapture logged;
    TestSupport::TempFolder folder{"daily-game"};
    CommitCountingStore* store = nullptr;
    // Tests change its seconds in the middle of play to move the game to another day.
    SetClock clock;
};

TEST_F(DailyInTheGame, AWinPaysAndStoresItsResultInTheWinsOneWrite) {
    const std::string day = "2027-02-10";
    clock.seconds = At(day, 12 * 3600);
    StartAtHome();
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textState->text, "Not played yet");
    // Taken before play and compared after the win, to show that a daily leaves the level progress
    // as it was.
    const std::string userData = Engine::Prefs::GetString(Data::Keys::UserDataKey, "");
    Play();
    const Daily::DailyPuzzle::Day puzzle = Daily::DailyPuzzle::ForDate(*DailyDate::FromText(day));
    EXPECT_EQ(DailyAttempt::Current().Day().line, puzzle.line);

    // Counting from here leaves out the writes of the start and the launch. Taps are inside the
    // counted span, so a write made by any of them would break the expected single commit.
    const std::size_t before = store->Commits().size();
    const int taps = WinByTheSolver();
    ASSERT_EQ(taps, puzzle.fewest) << "the solver's fewest on the live board";
    const std::vector<CommitCountingStore::Commit> commits = store->CommitsSince(before);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(Holds(commits[0].keys, Data::Keys::CoinNumKey));
    EXPECT_TRUE(Holds(commits[0].keys, DailyResultStore::Key(day)));
    EXPECT_TRUE(Holds(commits[0].keys, Daily::DailyStreakStore::Key)) << "the streak with them";
    EXPECT_FALSE(Holds(commits[0].keys, Data::Keys::UserDataKey)) << "no progress is written";
    // With the three keys found above, a size of three shows that nothing else went into the
    // commit.
    EXPECT_EQ(commits[0].keys.size(), 3u);

    // What the one commit holds, read from the file.
    Engine::IPrefsStore& file = store->Inner();
    EXPECT_EQ(file.GetInt(Data::Keys::CoinNumKey),
              kCoinsBefore + Data::Const::CoinNumEarnOnWinLevel);
    const std::optional<DailyResult> result =
        DailyResultStore::FromText(file.GetString(DailyResultStore::Key(day)).value_or(""));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->solved);
    EXPECT_TRUE(result->onTheDay);
    EXPECT_EQ(result->taps, taps);
    // A win in the fewest taps and without a hint earns all three stars; the hint test below gets
    // two.
    EXPECT_EQ(result->stars, 3);
    EXPECT_EQ(result->line, puzzle.line);
    EXPECT_EQ(result->version, Daily::DailyPuzzle::GeneratorVersion);
    EXPECT_EQ(result->fewest, puzzle.fewest);
    EXPECT_EQ(Engine::Prefs::GetString(Data::Keys::UserDataKey, ""), userData);

    popup = BackToTheDailyScreen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Streak(), 1);
    EXPECT_EQ(popup->textDay->text, "Today, " + day);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(popup->textState->text.rfind("Solved: 3 stars, ", 0), 0u) << popup->textState->text;
    EXPECT_EQ(Controller::OutsideLevel::Current(), nullptr);
    EXPECT_FALSE(DailyAttempt::Current().Active());
}

TEST_F(DailyInTheGame, ADayThatRollsOverDuringPlayIsFinishedAsTheDayItStarted) {
    clock.seconds = At("2027-02-10", 86400 - 1);  // 23:59:59 UTC
    StartAtHome();
    ASSERT_NE(OpenDaily(), nullptr);
    Play();
    // Six seconds after the start, but on the next date. The attempt must keep the day and the
    // on-the-day mark it got at PLAY, and the new day must stay without a result.
    clock.seconds = At("2027-02-11", 5);  // 00:00:05 UTC, the next day
    WinByTheSolver();
    const std::optional<DailyResult> started = Stored("2027-02-10");
    ASSERT_TRUE(started.has_value());
    EXPECT_TRUE(started->onTheDay);
    EXPECT_EQ(started->line, Daily::DailyPuzzle::ForDate(*DailyDate::FromText("2027-02-10")).line);
    EXPECT_FALSE(Stored("2027-02-11").has_value());

    DailyPopup* popup = BackToTheDailyScreen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Today().date.Text(), "2027-02-11");
    EXPECT_EQ(popup->Streak(), 1) << "yesterday's counts while today is open";
    EXPECT_EQ(popup->ChosenDate().Text(), "2027-02-10") << "back on the day played";
}

// The screen open across midnight: PLAY reads the clock again, so the day it shows is played as a
// past day's, not as the new day's own.
TEST_F(DailyInTheGame, PlayPressedAfterMidnightPlaysTheShownDayAsALateOne) {
    clock.seconds = At("2027-02-10", 86400 - 1);
    StartAtHome();
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ChosenDate().Text(), "2027-02-10");
    // Here the clock moves before PLAY, not after it as in the test above; that order alone
    // decides between a win on the day and a late one.
    clock.seconds = At("2027-02-11", 1);
    Play();
    EXPECT_EQ(DailyAttempt::Current().Day().date.Text(), "2027-02-10");
    EXPECT_FALSE(DailyAttempt::Current().OnTheDay());
}

TEST_F(DailyInTheGame, APastDayPlayedLaterIsStoredButMakesNoStreak) {
    clock.seconds = At("2027-02-10", 8 * 3600);
    StartAtHome();
    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    // The cells run from the oldest day to today: with today 2027-02-10 at index 29, index 27 is
    // 2027-02-08 and index 0 is 2027-01-12.
    ASSERT_EQ(popup->Days().size(), 30u);
    PressUi(popup->cells[27].object);  // 2027-02-08
    StepSeconds(0.3);
    ASSERT_EQ(popup->ChosenDate().Text(), "2027-02-08");
    Play();
    WinByTheSolver();
    const std::optional<DailyResult> late = Stored("2027-02-08");
    ASSERT_TRUE(late.has_value());
    EXPECT_TRUE(late->solved);
    EXPECT_FALSE(late->onTheDay);
    popup = BackToTheDailyScreen();
    ASSERT_NE(popup, nullptr);
    // The late win adds nothing and today is still unplayed, so there is no day to count.
    EXPECT_EQ(popup->Streak(), 0);
    EXPECT_EQ(popup->cells[27].image->sprite.Name(), DailyPopup::LateSprite);
}

// The level a day was won with, stored with its result, is the one a replay plays, whatever the
// generator now makes of that date (a new version, a changed band).
TEST_F(DailyInTheGame, APlayedDayIsReplayedWithTheLevelItWasWonWith) {
    clock.seconds = At("2027-02-10", 8 * 3600);
    StartAtHome();
    // A one-turn level: a source at (0, 0) facing up, the crystal at (0, 3) after one turn.
    const std::string kept = "0|6|6|300|0,0,10,0,1;0,3,0,0,1;5,5,3,0,-1||";
    // If the generator happened to make this same level, the test could not tell a stored level
    // from a generated one, so it stops here.
    ASSERT_NE(kept, Daily::DailyPuzzle::ForDate(*DailyDate::FromText("2027-02-09")).line);
    const DailyResult earlier = Daily::Testing::Won(2, 3, 40, true, kept, 1);
    Engine::PrefsBatch batch;
    DailyResultStore::AddWinTo(batch, "2027-02-09", earlier);
    // The earlier win must be in the store before the daily screen opens and the day is chosen.
    ASSERT_TRUE(Engine::Prefs::Apply(batch));

    DailyPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    PressUi(popup->cells[28].object);  // 2027-02-09
    StepSeconds(0.3);
    Play();
    EXPECT_EQ(DailyAttempt::Current().Day().line, kept);
    EXPECT_EQ(BoardController::Instance()->Size(), (Engine::Int2{6, 6}));
    EXPECT_EQ(WinByTheSolver(), 1);
    const std::optional<DailyResult> replayed = Stored("2027-02-09");
    ASSERT_TRUE(replayed.has_value());
    EXPECT_EQ(replayed->line, kept);
    EXPECT_EQ(replayed->stars, 3) << "the better win is kept";
    EXPECT_EQ(replayed->taps, 1);
    // The replay itself happens a day late, so this mark can only come from the earlier win: the
    // store joins the two results instead of replacing the old one.
    EXPECT_TRUE(replayed->onTheDay);
}

// Played like a level: a hint costs coins, and the third star.
TEST_F(DailyInTheGame, AHintCostsCoinsAndTheThirdStar) {
    clock.seconds = At("2027-02-10", 12 * 3600);
    StartAtHome();
    ASSERT_NE(OpenDaily(), nullptr);
    Play();
    PressButton(HudObject("ButtonHint"));
    StepSeconds(1.0);
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey, -1),
              kCoinsBefore - Data::Const::CoinNumSpendToHint);
    // The solver starts from the board as the hint left it, so even the shortest finish from there
    // does not bring the third star back.
    WinByTheSolver();
    const std::optional<DailyResult> result = Stored("2027-02-10");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->stars, 2);
}

// A lost countdown shows the lose popup, as for a level, and its retry plays the same day again.
TEST_F(DailyInTheGame, ALossMayBeRetried) {
    const std::string day = "2027-02-10";
    clock.seconds = At(day, 12 * 3600);
    StartAtHome();
    ASSERT_NE(OpenDaily(), nullptr);
    Play();

    // A turn starts the countdown; long frames run it out.
    std::optional<Controller::BoardRuleState> read =
        Controller::BoardRuleState::Read(*BoardController::Instance());
    ASSERT_TRUE(read.has_value());
    const LevelSolver::Result solved = LevelSolver::SolveFrom(read->Model(), read->State());
    ASSERT_FALSE(solved.taps.empty());
    // Only the first tap of the solution is made. The day must need more than one, or this tap
    // would win and no countdown could be lost.
    TapWorld(
        BoardController::Instance()->GetPositionInTileGrid(solved.taps[0].x, solved.taps[0].y));
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 3));
    ASSERT_TRUE(Controller::TargetController::Instance()->TimerStarted());
    // At a quarter of a second a frame, 100 seconds of countdown take 400 steps. The limit below
    // is the countdown's own length plus ten seconds, so it holds for whatever time the day gives.
    frameTime = 0.25f;
    ASSERT_TRUE(StepUntil(
        [] { return UI::UIGamePlay::Instance()->CurrentLosePopup() != nullptr; },
        static_cast<float>(Controller::TargetController::Instance()->TimeCountDownStarter() + 10)));
    // The normal frame length is put back before the popup's animations and the next presses.
    frameTime = kFrame;
    EXPECT_NE(Controller::OutsideLevel::Current(), nullptr) << "the loss did not leave the daily";
    auto* lose = Engine::FindObjectOfType<UI::LevelLosePopup>();
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(StepUntil([&] { return lose->revivePanelObject->ActiveInHierarchy(); }, 3))
        << "a revive is offered, as for a level";
    StepSeconds(3.0);
    // The retry panel comes only after the revive has been declined.
    PressButton(FindDeep(&lose->gameObject(), "ButtonNoThanks"));
    ASSERT_TRUE(StepUntil([&] { return lose->retryPanelObject->ActiveInHierarchy(); }, 5));
    StepSeconds(1.0);
    // The reference turns empty when the lost board is destroyed. Waiting for that first keeps
    // WaitForBoard from accepting the old board as the new one.
    Engine::Ref<BoardController> lostBoard(BoardController::Instance());
    PressButton(FindDeep(&lose->gameObject(), "ButtonRetry"));
    ASSERT_TRUE(StepUntil([&] { return !lostBoard; }, 3));
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    StepSeconds(1.0);
    ASSERT_TRUE(DailyAttempt::Current().Active());
    EXPECT_EQ(DailyAttempt::Current().Day().date.Text(), day);
    EXPECT_EQ(DailyAttempt::Current().Taps(), 0) << "the retry starts afresh";
    const int taps = WinByTheSolver();
    const std::optional<DailyResult> result = Stored(day);
    ASSERT_TRUE(result.has_value());
    // The tap made before the loss is not in the count; had the attempt carried it over, this
    // would be one more than the taps just made.
    EXPECT_EQ(result->taps, taps);
    EXPECT_EQ(result->stars, 3) << "the retry's win, from its own first tap";
}

struct LinkCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    const char* link;
    const char* chosen;   // the day the screen opens on
    const char* message;  // part of what it says; "" nothing
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base.
class DailyLink : public DailyInTheGame, public ::testing::WithParamInterface<LinkCase> {};

// The game opened with a day's link (`lumora --open`, the page's "#d="): once it has started, the
// daily screen shows that day, ready to play; a day with no puzzle shows today and says why.
TEST_P(DailyLink, TheGameOpenedWithADaysLinkShowsThatDay) {
    const LinkCase& c = GetParam();
    clock.seconds = At("2027-02-10", 8 * 3600);
    // The link arrives before there is an app, so it has to wait until the game has started. No
    // button is pressed afterwards: the screen must open by itself.
    ASSERT_TRUE(Share::IncomingLink::Receive(c.link));
    StartTheGame();
    Launch();
    DailyPopup* popup = WaitForDailyScreen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ChosenDate().Text(), c.chosen);
    EXPECT_NE(popup->textMessage->text.find(c.message), std::string::npos)
        << popup->textMessage->text;
    // A search for an empty text succeeds in any string, so the check above cannot notice an
    // unwanted message; this one requires silence exactly where the case expects it.
    EXPECT_EQ(popup->textMessage->text.empty(), std::string(c.message).empty());
    // Showing the day uses the link up, so it cannot open the screen a second time.
    EXPECT_FALSE(Share::IncomingLink::Waiting("d"));
    Play();
    EXPECT_EQ(DailyAttempt::Current().Day().date.Text(), c.chosen);
}

// On 2027-02-10 the calendar reaches back to 2027-01-12, so 2027-01-02 has no cell but still
// opens. The two refused days are just past the edges: tomorrow, and the day before the first
// daily.
INSTANTIATE_TEST_SUITE_P(
    Links, DailyLink,
    ::testing::Values(
        LinkCase{"InTheCalendar", "https://example.org/lumora/#d=2027-02-05", "2027-02-05", ""},
        LinkCase{"BeforeTheCalendar", "#d=2027-01-02", "2027-01-02", ""},
        LinkCase{"Today", "#d=2027-02-10", "2027-02-10", ""},
        LinkCase{"NotOutYet", "#d=2027-02-11", "2027-02-10", "not out yet"},
        LinkCase{"BeforeTheFirstDaily", "#d=2026-12-31", "2027-02-10", "begin on 2027-01-01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyInTheGame, ALinkHandedWhileAtHomeOpensItsDay) {
    clock.seconds = At("2027-02-10", 8 * 3600);
    StartAtHome();
    // With no daily screen open beforehand, the one found later must come from the link.
    ASSERT_EQ(Engine::FindObjectOfType<DailyPopup>(), nullptr);
    ASSERT_TRUE(Share::IncomingLink::Receive("#d=2027-02-07"));
    DailyPopup* popup = WaitForDailyScreen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ChosenDate().Text(), "2027-02-07");
}

TEST_F(DailyInTheGame, ALinkWhoseDayIsNoDateOpensNothing) {
    clock.seconds = At("2027-02-10", 8 * 3600);
    StartAtHome();
    // The link is accepted because its form is right; that February has no 30th day is found out
    // later, when the game takes it up, drops it and logs a warning.
    ASSERT_TRUE(Share::IncomingLink::Receive("#d=2027-02-30"));
    StepSeconds(1.0);
    EXPECT_EQ(Engine::FindObjectOfType<DailyPopup>(), nullptr);
    EXPECT_FALSE(Share::IncomingLink::Waiting("d"));
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(logged.Warnings().empty());
    EXPECT_NE(logged.Warnings().back().find("2027-02-30"), std::string::npos);
}

}  // namespace
}  // namespace Tolvar::Tests
