// Closing the app at an awkward moment loses nothing the player has earned: every stored value
// is on disk when the app is gone, and the next start resumes from it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameLoading.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/HintController.h"
#include "GamePlay/Controllers/TutorialBase.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/LevelListPopup.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Support/HomeWorld.h"
#include "Support/TempFolder.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "UI/UILevelItem.h"
#include "UI/UITutorial.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Engine::Platform::SqlitePrefsStore;

// Runs several app lifetimes inside one test, all against the same on-disk folder. A test seeds
// the store, calls Start, drives the game to a moment, calls Quit, and then reads the folder
// through a store of its own, so what it checks has really reached the disk and is not just held
// in memory.
class QuitSafetyTest : public HomeWorld {
  protected:
    // Can be called again after Quit to play the next launch on the same folder. The default is
    // Test mode; the ClosingMoments cases pass Production instead.
    void Start(Data::RunningMode mode = Data::RunningMode::Test) {
        MakeApp({1080, 1920}, false, mode, std::make_unique<SqlitePrefsStore>(folder));
        Launch();
    }
    // The player closes the app: the quit hooks run, then the process is gone.
    void Quit() {
        // The order matters: the quit hooks need a living app, so they run before it is destroyed.
        // ResetStatics comes last, because the next Start happens in this same process and would
        // otherwise meet whatever static state the old app left.
        app->NotifyQuit();
        app.reset();
        ResetStatics();
    }
    // What a fresh process finds on disk.
    std::string StoredRecord() {
        // Opens a separate store for the length of the call, so it also works while the app is
        // still running, as the win test does. A missing record and a stored empty one both come
        // back as "".
        SqlitePrefsStore store(folder);
        return store.GetString(Data::Keys::UserDataKey).value_or("");
    }
    int StoredCoins() {
        SqlitePrefsStore store(folder);
        // The fallback of -1 keeps "no coin value stored" apart from a stored balance of 0.
        return store.GetInt(Data::Keys::CoinNumKey).value_or(-1);
    }
    // Call it before Start, so that the app finds the values when it loads. Both keys are written
    // without a check: passing -1 coins would store -1, not leave the key out.
    void Seed(const std::string& record, int coins) {
        SqlitePrefsStore store(folder);
        store.SetString(Data::Keys::UserDataKey, record);
        store.SetInt(Data::Keys::CoinNumKey, coins);
    }

    // Walks the loaded scenes in order and returns the first match, or nullptr when there is none.
    // It does not ask whether the object is active. The pointer is borrowed and must not be used
    // after Quit.
    template <class T>
    static T* FindComponent() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (auto* found = object->GetComponent<T>()) return found;
            }
        }
        return nullptr;
    }

    // Each test gets its own fixture object and so its own folder, while every Start and store
    // within one test shares it.
    TestSupport::TempFolder folder{"lumora-quit"};
};

// Compared as an exact string, so key order and spacing count as well as values. Level ids start
// at 0: currentLevelId 1 is shown to the player as "Level 2".
constexpr const char* kAfterFirstWinRecord =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":1,"maxLevelId":1})";
constexpr const char* kLevel3Record =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":3,"maxLevelId":3})";

TEST_F(QuitSafetyTest, ClosingDuringTheLoadingBarKeepsTheStoredProgressAndCoins) {
    // Two passes over the same folder; Seed overwrites what the first one left. The value 0.0 is
    // not a delay but selects the branch that waits for a condition.
    for (double quitAt : {0.2, 0.0}) {
        SCOPED_TRACE(quitAt);
        Seed(kLevel3Record, 250);
        Start();
        if (quitAt > 0) {
            StepSeconds(quitAt);  // before the managers are up
        } else {
            // While the bar runs: the managers have loaded the record.
            ASSERT_TRUE(StepUntil(
                [] {
                    // The component may not exist in the first frames, so a null result means
                    // "keep waiting", for up to 3 seconds.
                    auto* loading = FindComponent<UI::GameLoading>();
                    return loading != nullptr && loading->CountingTime();
                },
                3));
        }
        Quit();
        // Nothing was played, so the record must come back character for character. A quit hook
        // that wrote default values before loading had finished would show up here.
        EXPECT_EQ(StoredRecord(), kLevel3Record);
        EXPECT_EQ(StoredCoins(), 250);
    }
}

TEST_F(QuitSafetyTest, ClosingDuringTheWinPopupResumesAtTheNextLevelWithTheReward) {
    Start();
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(0.5);
    UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
    ASSERT_NE(FindComponent<UI::LevelWinPopup>(), nullptr);
    // At once, before the popup shows anything: the progress and the reward, together.
    EXPECT_EQ(StoredRecord(), kAfterFirstWinRecord);
    // Nothing was seeded, so the whole balance is the reward for this one win.
    EXPECT_EQ(StoredCoins(), 100);
    StepSeconds(0.7);
    // Closed while the coins are still flying to the counter.
    Quit();
    EXPECT_EQ(StoredRecord(), kAfterFirstWinRecord);
    EXPECT_EQ(StoredCoins(), 100);

    // The next start opens on level 2 with the 100 coins.
    Start();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 2");
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 100);
}

TEST_F(QuitSafetyTest, ClosingRightAfterBuyingARevivePaysExactlyOnce) {
    // Seeds enough for one revive with coins to spare: 200 before, 110 after, so the price seen
    // here is 90. A second charge would leave 20.
    Seed(R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":2,"maxLevelId":2})", 200);
    Start();
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(0.5);
    UI::UIGamePlay::Instance()->OnButtonTestLoseClicked();
    auto* lose = FindComponent<UI::LevelLosePopup>();
    ASSERT_NE(lose, nullptr);
    // The revive panel becomes visible some time after the popup exists, so the test waits for it
    // before pressing the button on it.
    ASSERT_TRUE(StepUntil([&] { return lose->revivePanelObject->ActiveInHierarchy(); }, 3));
    lose->OnButtonPlayOnClicked();
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 110);
    Quit();
    // The balance in memory was already 110 before the quit. Finding the same number on disk shows
    // that closing neither repeats the charge nor drops it.
    EXPECT_EQ(StoredCoins(), 110);
    EXPECT_EQ(StoredRecord(),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":2,"maxLevelId":2})");
}

// A moment of the first-time path (a tutorial, the level list, the data reset) at which the app
// is closed, with its quit hooks or killed outright, and what the next start may find: the
// store read whole, one of the listed records, coins and tutorial flag.
class ClosingMoments;

// The table below fills this struct by position, so a field that is added or moved changes the
// meaning of every row. The record and coin lists hold alternatives, and one match in each is
// enough; the tutorial flag has to match exactly.
struct ClosingMoment {
    const char* name;
    std::string seededRecord;  // empty: a first start
    // Read only when seededRecord is not empty, because the test skips Seed altogether for a first
    // start.
    int seededCoins;           // -1: none
    bool seededTutorial0;
    // Reaches the moment; false when the game did not get there.
    bool (ClosingMoments::*reach)();
    std::vector<std::string> records;  // "" stands for no record at all
    std::vector<int> coins;            // -1 stands for none
    bool tutorial0Stored;
};

// Failure messages name the moment rather than print its bytes.
void PrintTo(const ClosingMoment& moment, std::ostream* out) {
    *out << moment.name;
}

// Pairs each moment with a flag that is true for a kill and false for a normal quit. The methods
// that reach a moment are public so that the table outside the class can take their addresses.
// Each one starts the app itself, so the test must not have called Start before.
class ClosingMoments : public QuitSafetyTest,
                       public ::testing::WithParamInterface<std::tuple<ClosingMoment, bool>> {
  public:
    // Waits for the tutorial object to exist and for its step to reach 0 or more; an existing
    // object with a negative step does not count yet.
    bool HandShows() {
        Start(Data::RunningMode::Production);
        return WaitForLevel() && StepUntil(
                                     [] {
                                         auto* t = Controller::TutorialBase::Instance();
                                         return t != nullptr && t->Step() >= 0;
                                     },
                                     3);
    }
    // Builds on the first guided step and taps twice. The && chain stops at the first failure, so
    // a missed tap is reported as a moment not reached.
    bool ClosingTextShows() {
        return HandShows() && TapWhereTheHandPoints() && TapWhereTheHandPoints();
    }
    // Takes the player's own route: into the level, back home by the HUD button, then to the list.
    // Each screen must be up before its button is looked for, hence the early returns.
    bool ListOpen() {
        Start(Data::RunningMode::Production);
        if (!WaitForLevel()) return false;
        PressButton(HudObject("ButtonHome"));
        if (!WaitForHome()) return false;
        PressButton(HomeObject("ButtonLevelList"));
        return StepUntil([] { return List() != nullptr && List()->IsInitiated(); }, 2);
    }
    bool LevelPicked() {
        if (!ListOpen()) return false;
        StepSeconds(0.6);
        // Picks the first entry, which makes level id 0 current while the highest level stays at
        // 3. That is the difference between kLevel3Record and kLevel1Record.
        List()->ListLevelItem().at(0)->OnLevelSelected();
        return true;
    }
    bool ResetAsked() {
        Start(Data::RunningMode::Production);
        if (!WaitForLevel()) return false;
        PressButton(HudObject("ButtonHome"));
        if (!WaitForHome()) return false;
        PressButton(HomeObject("ButtonClearData"));
        StepSeconds(0.5);
        // Stops with the question still open and nothing confirmed, so the expected record, coins
        // and flag are the seeded ones.
        return UI::UIHome::Instance()->CurrentClearDataPopup() != nullptr;
    }
    bool ResetConfirmed() { return ConfirmAndWait(0); }
    bool ResetWaitingToReload() { return ConfirmAndWait(0.1); }
    bool ResetReloaded() { return ConfirmAndWait(0.5); }

  private:
    static UI::LevelListPopup* List() { return Engine::FindObjectOfType<UI::LevelListPopup>(); }
    // Presses confirm and lets the given time pass, which places the closing at different stages
    // of the reset. At 0 and 0.1 seconds the table accepts an empty or a fresh store; at 0.5
    // seconds only the fresh record with 0 coins will do.
    bool ConfirmAndWait(double seconds) {
        if (!ResetAsked()) return false;
        UI::UIHome::Instance()->CurrentClearDataPopup()->OnButtonConfirmClicked();
        StepSeconds(seconds);
        return true;
    }
};

// Prepares the store, reaches the moment, ends the app in one of two ways, reads what is left, and
// then starts again to see that the game shows just those values.
TEST_P(ClosingMoments, LeaveAStoreTheNextStartReadsWhole) {
    const auto& [m, killed] = GetParam();
    if (!m.seededRecord.empty()) Seed(m.seededRecord, m.seededCoins);
    // Written apart from Seed, in a store that closes at the end of the block, before the app or
    // the child process opens the folder.
    if (m.seededTutorial0) {
        SqlitePrefsStore store(folder);
        store.SetInt(Data::Keys::TutorialCompletedKey(0), 1);
    }
    if (killed) {
        // The fork comes before any Start, so the app and its database connection exist in the
        // child alone. An SQLite connection must not be carried across a fork, and the parent has
        // to stay free to start its own app later.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves through SIGKILL or _exit and never returns from here. Returning would
        // run the fixture's destructors and the remaining tests a second time, on a folder the
        // parent still needs.
        if (child == 0) {
            // The player's phone dies at this moment: no quit hook runs.
            if (!(this->*m.reach)()) _exit(3);
            kill(getpid(), SIGKILL);
            _exit(4);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // True only when a signal ended the child. If the moment was not reached, the child exits
        // with code 3 and this assertion stops the test before the store is judged.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game did not reach the moment";
    } else {
        ASSERT_TRUE((this->*m.reach)()) << "the game did not reach the moment";
        Quit();
    }

    std::string record;
    int coins = -1;
    bool tutorial0 = false;
    {
        // The inner block closes this store before Start opens the same folder again.
        SqlitePrefsStore store(folder);
        EXPECT_EQ(store.MovedAsidePath(), fs::path());
        record = store.GetString(Data::Keys::UserDataKey).value_or("");
        coins = store.GetInt(Data::Keys::CoinNumKey).value_or(-1);
        // Asks whether the key is present, whatever its value.
        tutorial0 = store.HasKey(Data::Keys::TutorialCompletedKey(0));
    }
    EXPECT_NE(std::find(m.records.begin(), m.records.end(), record), m.records.end()) << record;
    EXPECT_NE(std::find(m.coins.begin(), m.coins.end(), coins), m.coins.end()) << coins;
    EXPECT_EQ(tutorial0, m.tutorial0Stored);

    // The next start plays on from exactly that.
    Start(Data::RunningMode::Production);
    ASSERT_TRUE(WaitForLevel());
    Step(2);
    // With no record on disk this keeps its default values, so the expectations below then
    // describe a first start.
    Data::UserData stored;
    if (!record.empty()) Data::UserData::FromJson(record, stored);
    // The label counts from 1: kLevel3Record with id 3 must show "Level 4", and kLevel1Record with
    // id 0 must show "Level 1".
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text,
              "Level " + std::to_string(stored.currentLevelId + 1));
    // A missing balance was read as -1 and has to appear in the game as 0.
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), std::max(coins, 0));
    // Needs both conditions. After LevelPicked the id can be 0, yet the seeded flag keeps the
    // tutorial away; after a completed reset the id is 0 and the flag is gone, so it shows again.
    EXPECT_EQ(Data::GameData::IsTutorialShowing(), stored.currentLevelId == 0 && !tutorial0);
}

const std::string kFreshRecord =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":-1})";
const std::string kLevel1Record =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":3})";

// Eight moments, each closed in both ways, give sixteen tests. Both ways share one row, so a row
// lists two values where either outcome is acceptable.
INSTANTIATE_TEST_SUITE_P(
    FirstTimePath, ClosingMoments,
    ::testing::Combine(::testing::Values(ClosingMoment{"TutorialGuidedStep",
                                                       "",
                                                       -1,
                                                       false,
                                                       &ClosingMoments::HandShows,
                                                       {kFreshRecord},
                                                       {-1, 0},
                                                       false},
                                         ClosingMoment{"TutorialClosingText",
                                                       "",
                                                       -1,
                                                       false,
                                                       &ClosingMoments::ClosingTextShows,
                                                       {kFreshRecord},
                                                       {-1, 0},
                                                       false},
                                         ClosingMoment{"LevelListOpen",
                                                       kLevel3Record,
                                                       250,
                                                       true,
                                                       &ClosingMoments::ListOpen,
                                                       {kLevel3Record},
                                                       {250},
                                                       true},
                                         // A level picked in the list is the current one in memory:
                                         // the quit stores it, a kill loses only that choice.
                                         ClosingMoment{"LevelPickedInTheList",
                                                       kLevel3Record,
                                                       250,
                                                       true,
                                                       &ClosingMoments::LevelPicked,
                                                       {kLevel3Record, kLevel1Record},
                                                       {250},
                                                       true},
                                         ClosingMoment{"ResetAsked",
                                                       kLevel3Record,
                                                       250,
                                                       true,
                                                       &ClosingMoments::ResetAsked,
                                                       {kLevel3Record},
                                                       {250},
                                                       true},
                                         ClosingMoment{"ResetConfirmed",
                                                       kLevel3Record,
                                                       250,
                                                       true,
                                                       &ClosingMoments::ResetConfirmed,
                                                       {"", kFreshRecord},
                                                       {-1, 0},
                                                       false},
                                         ClosingMoment{"ResetWaitingToReload",
                                                       kLevel3Record,
                                                       250,
                                                       true,
                                                       &ClosingMoments::ResetWaitingToReload,
                                                       {"", kFreshRecord},
                                                       {-1, 0},
                                                       false},
                                         ClosingMoment{"ResetReloaded",
                                                       kLevel3Record,
                                                       250,
                                                       true,
                                                       &ClosingMoments::ResetReloaded,
                                                       {kFreshRecord},
                                                       {0},
                                                       false}),
                       ::testing::Bool()),
    [](const auto& info) {
        // Yields names such as "LevelListOpenKilled". The moment names must stay unique and free
        // of spaces and punctuation, as the test framework demands.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Killed" : "Quit");
    });

TEST_F(QuitSafetyTest, ClosingWhileAHintShowsKeepsItsChargeAndTheStoredProgress) {
    Seed(kLevel3Record, 200);
    Start();
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(StepUntil(
        [] {
            // A hint is asked for only once the board is built and has no work pending; before
            // that the outcome might not be Shown.
            auto* board = Controller::BoardController::Instance();
            return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
        },
        5));
    auto* hint = Controller::HintController::Instance();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->OnButtonHintClicked(), Controller::HintController::Outcome::Shown);
    Step();
    ASSERT_TRUE(hint->IsShowing());
    Quit();
    // 200 seeded minus 140 left makes the hint cost 60; a second charge on closing would leave 80.
    EXPECT_EQ(StoredCoins(), 140);  // charged once, before the hand showed
    EXPECT_EQ(StoredRecord(), kLevel3Record);
}

// The process killed outright (no quit hooks) at moments of the win: from the win itself through
// the popup's reward to the press on next, what the win earned is on disk.
class KilledDuringAWin : public QuitSafetyTest, public ::testing::WithParamInterface<double> {};

TEST_P(KilledDuringAWin, KeepsTheWinAndItsReward) {
    // As in the moments above, the app is started in the child only. The folder was created before
    // the fork, so both processes use the same path.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Start();
        if (!WaitForLevel()) _exit(3);
        StepSeconds(0.5);
        UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
        // The delay counts from the win click. With 0.0 the kill follows almost at once, so the
        // reward has to be stored by the click itself and not by a later animation.
        StepSeconds(GetParam());
        kill(getpid(), SIGKILL);
        _exit(4);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code in the message is 3 when the level never came up.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early with " << WEXITSTATUS(status);
    EXPECT_EQ(StoredRecord(), kAfterFirstWinRecord);
    EXPECT_EQ(StoredCoins(), 100);
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterTheWin, KilledDuringAWin,
                         ::testing::Values(0.0, 0.3, 0.6, 1.2, 2.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // Test names may not contain a dot, so the delay is given in tenths:
                             // 0.3 becomes "At3Tenths" and 2.5 becomes "At25Tenths".
                             return "At" + std::to_string(static_cast<int>(info.param * 10)) +
                                    "Tenths";
                         });

}  // namespace
}  // namespace Tolvar::Tests
