// What the player sees when the store lets the game down: a write that fails during play is told
// on screen, kept and stored by the next write or at exit, never shown as stored; a store found
// damaged or missing at start is told on the first screen until the player taps the notice; a
// start that cannot read what it needs ends the game without writing anything.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "BaseControllers/CoinManager.h"
#include "Data/GameSettings.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/SqliteHandle.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"
#include "Engine/SceneManager.h"
#include "Scenes/GameScenes.h"
#include "Support/CaseName.h"
#include "Support/ExpectLoggedError.h"
#include "Support/FaultyVfs.h"
#include "Support/GameTestWorld.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "UI/StoreNotice.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Engine::Platform::SqlitePrefsStore;

// The tests compare these records as whole text with what the store holds, so the order of the
// fields and the absence of spaces count.
constexpr const char* kFirstRecord =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":-1})";
// The win moves currentLevelId from 0 to 1 and maxLevelId from -1 to 1. This text in Prefs beside
// kFirstRecord on disk is how a test sees that the win is kept but not stored.
constexpr const char* kAfterFirstWinRecord =
    R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":1,"maxLevelId":1})";

// Runs the game on a real SQLite file in a temporary folder, reached through a VFS whose writes
// can be made to fail at a chosen moment. WinOnAFullDisk() brings each test to the same point, and
// OnDisk() then checks the file without asking the game.
class SaveFailureTest : public GameTestWorld {
  protected:
    void Start(bool withRenderer = false) {
        SqlitePrefsStore::Options options;
        options.vfs = Engine::Tests::FaultyVfs::Name;
        // SQLite looks a VFS up by its name, so this one has to be registered by the time the
        // store opens its file.
        options.busyTimeoutMs = 100;
        MakeApp({1080, 1920}, withRenderer, Data::RunningMode::Test,
                std::make_unique<SqlitePrefsStore>(folder, options));
        Launch();
    }
    // What is on disk now, read by another connection as the next start would.
    std::optional<std::string> OnDisk(const char* key) {
        sqlite3* opened = nullptr;
        // Opened read-only and with the default VFS (the last argument is null), so the check
        // neither changes the file nor meets the write errors set on the faulty VFS.
        sqlite3_open_v2((folder / SqlitePrefsStore::FileName).c_str(), &opened,
                        SQLITE_OPEN_READONLY, nullptr);
        const Engine::Platform::SqliteHandle::Connection db(opened);
        sqlite3_stmt* prepared = nullptr;
        // A row's value may sit in either column. coalesce takes the text if there is one and else
        // the number, which sqlite3_column_text turns into text: 100 coins are read as "100".
        sqlite3_prepare_v2(db.get(),
                           "SELECT coalesce(text_value, int_value) FROM prefs WHERE key = ?1", -1,
                           &prepared, nullptr);
        // Declared after the connection and so destroyed before it, as a statement has to be
        // finalized before its connection closes.
        const Engine::Platform::SqliteHandle::Statement select(prepared);
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the key has to stay
        // alive until the statement has been stepped.
        sqlite3_bind_text(select.get(), 1, key, -1, SQLITE_STATIC);
        // No row means the key was never stored, which the tests tell apart from a stored value.
        if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
        // The text belongs to the statement and goes when that is finalized, so it is copied into
        // a string first.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
    }
    // Looks the notice up anew at each call and needs one to exist. The tests call it only after
    // WinOnAFullDisk().
    static UI::StoreNotice& Notice() {
        UI::StoreNotice* notice = UI::StoreNotice::Instance();
        EXPECT_NE(notice, nullptr);
        return *notice;
    }
    // Returns void because GoogleTest's ASSERT macros can only be used in functions that return
    // nothing.
    void WinOnAFullDisk() {
        ASSERT_TRUE(WaitForLevel());
        StepSeconds(0.5);
        // The first record has to be on disk before writes start to fail. Otherwise finding it
        // there later would not show that the win left the file as it was.
        ASSERT_EQ(OnDisk(Data::Keys::UserDataKey), kFirstRecord);
        vfs.FailWritesWith(SQLITE_FULL);
        // Wins the level through the test button instead of playing it, which is why a level has
        // to be running first.
        UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
        StepSeconds(0.5);
    }

    // First of the three members, so destroyed last of them, after the VFS.
    TestSupport::TempFolder folder{"lumora-save"};
    Engine::Tests::FaultyVfs vfs;
    TestSupport::LogCapture logged;
};

TEST_F(SaveFailureTest, AWinOnAFullDiskIsToldKeptAndStoredByTheNextWrite) {
    Start();
    WinOnAFullDisk();
    // Told, not claimed: the notice is up and the disk holds the state from before the win.
    EXPECT_TRUE(Notice().panel->ActiveInHierarchy());
    EXPECT_EQ(Notice().Shown(), UI::StoreNotice::SaveProblemText("the disk is full"));
    // rfind from position 0 can only match at the very start, so this is a "starts with" check. It
    // spells the words out, where the line above would follow any change made inside
    // SaveProblemText().
    EXPECT_EQ(Notice().Shown().rfind("Progress could not be saved", 0), 0u);
    EXPECT_EQ(OnDisk(Data::Keys::UserDataKey), kFirstRecord);
    // The coins of the win have no row at all: with the old record above, this shows that no half
    // of the win reached the disk.
    EXPECT_EQ(OnDisk(Data::Keys::CoinNumKey), std::nullopt);
    // Nothing earned is lost: the game goes on with it.
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 100);
    // Prefs answers with the new record while the file still holds the old one under the same key.
    EXPECT_EQ(Engine::Prefs::GetString(Data::Keys::UserDataKey), kAfterFirstWinRecord);
    // It cannot be tapped away, and it takes no taps from the screen beneath.
    EXPECT_FALSE(Notice().panelImage->raycastTarget);
    // The same press closes the notice about a damaged or missing store (see TheFirstScreen). Here
    // the panel has to stay, since the problem is not over.
    PressUi(Notice().panel);
    Step(2);
    EXPECT_TRUE(Notice().panel->ActiveInHierarchy());

    // The disk has room again; the next write (a switch in the settings) stores the win too.
    vfs.FailWritesWith(0);
    // The sound switch has nothing to do with the win, so the record and the coins found on disk
    // below can only have come along from the failed write.
    Data::GameSettings::ChangeSound();
    Step(2);
    EXPECT_EQ(OnDisk(Data::Keys::UserDataKey), kAfterFirstWinRecord);
    EXPECT_EQ(OnDisk(Data::Keys::CoinNumKey), "100");
    // A write that succeeds takes the notice down by itself, with its text emptied as well as its
    // panel hidden.
    EXPECT_FALSE(Notice().panel->ActiveInHierarchy());
    EXPECT_EQ(Notice().Shown(), "");
}

TEST_F(SaveFailureTest, WhatAFailedWriteKeptIsStoredAtExit) {
    Start();
    WinOnAFullDisk();
    // The disk has room again, but the test makes no other change before quitting, so the storing
    // is left to the end of the game.
    vfs.FailWritesWith(0);
    app->NotifyQuit();
    // Destroying the app ends its use of the store, so the file is read in its final state.
    app.reset();
    EXPECT_EQ(OnDisk(Data::Keys::UserDataKey), kAfterFirstWinRecord);
    EXPECT_EQ(OnDisk(Data::Keys::CoinNumKey), "100");
}

TEST_F(SaveFailureTest, TheNoticeOverTheWinPopup) {
    // Set before the app starts. At 20 frames a second the 1.5 seconds below take 30 frames, which
    // keeps the drawing short.
    frameTime = 1.0f / 20;
    Start(true);
    WinOnAFullDisk();
    StepSeconds(1.5);
    const fs::path shot = fs::path(LUMORA_BINARY_DIR) / "screenshots" / "save-failure-notice.png";
    // Makes the missing folders and is no error when they already exist.
    fs::create_directories(shot.parent_path());
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(shot.string()));
    EXPECT_TRUE(Notice().panel->ActiveInHierarchy());
    // Writes work again before the fixture is taken down, so the kept win can still be stored as
    // the app ends.
    vfs.FailWritesWith(0);
}

// A store that opened with something to tell (see IPrefsStore::Recovery).
class RecoveredStore : public Engine::MemoryPrefsStore {
  public:
    // Only the report is passed in and no values are put in the store: the 41 in the cases is a
    // number for the notice to tell, not 41 values to find.
    explicit RecoveredStore(Engine::PrefsRecovery r) : recovery(std::move(r)) {}
    Engine::PrefsRecovery Recovery() const override { return recovery; }

  private:
    Engine::PrefsRecovery recovery;
};

struct RecoveryCase {
    // Used as the ending of the test's name, so it has to differ from case to case.
    const char* name;
    Engine::PrefsRecovery recovery;
    // A piece of the notice that runs across its line break: the cause closes one line and the
    // count of kept values opens the next.
    const char* says;
};

class TheFirstScreen : public GameTestWorld, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(TheFirstScreen, TellsWhatBecameOfTheStoreUntilTheNoticeIsTapped) {
    const RecoveryCase& c = GetParam();
    MakeApp({1080, 1920}, false, Data::RunningMode::Production,
            std::make_unique<RecoveredStore>(c.recovery));
    Launch();
    // Waits up to three seconds of play for the notice and goes no further, so that its text is
    // read before a level is waited for.
    ASSERT_TRUE(StepUntil([] { return UI::StoreNotice::Instance() != nullptr; }, 3));
    UI::StoreNotice& notice = *UI::StoreNotice::Instance();
    Step(1);
    const std::string shown = notice.Shown();
    EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    // The player is also told the path the old file was moved to.
    EXPECT_NE(shown.find(c.recovery.movedTo), std::string::npos) << shown;
    EXPECT_TRUE(notice.panel->ActiveInHierarchy());
    // The same reference is used before and after the level loads, so the notice object itself has
    // to outlive the first screen.
    ASSERT_TRUE(WaitForLevel());
    EXPECT_TRUE(notice.panel->ActiveInHierarchy());  // still there until read
    PressUi(notice.panel);
    Step(2);
    EXPECT_FALSE(notice.panel->ActiveInHierarchy());
    EXPECT_EQ(notice.Shown(), "");
}

// One case for each form of the count: 41 values are told as a number, while 0 is told as "No
// saved value could be kept".
INSTANTIATE_TEST_SUITE_P(
    Causes, TheFirstScreen,
    ::testing::Values(
        RecoveryCase{"Damaged",
                     {Engine::PrefsRecovery::Cause::Damaged, 41,
                      "/home/player/.local/share/lumora/prefs.sqlite3.corrupt-20270103-0700"},
                     "damaged\n41 saved values were kept"},
        RecoveryCase{"MissingBesideItsLog",
                     {Engine::PrefsRecovery::Cause::Missing, 0,
                      "/home/player/.local/share/lumora/prefs.sqlite3.missing-20270103-0700-wal"},
                     "missing\nNo saved value could be kept"}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names.
        return TestSupport::CaseName(info.param.name);
    });

// Takes a picture of the notice over a running level. The wording and the tap are checked in
// TheFirstScreen, so here it only has to be up.
TEST_F(GameTestWorld, TheDamagedStoreNoticeOnTheFirstScreen) {
    frameTime = 1.0f / 20;
    MakeApp({1080, 1920}, true, Data::RunningMode::Production,
            std::make_unique<RecoveredStore>(Engine::PrefsRecovery{
                Engine::PrefsRecovery::Cause::Damaged, 41,
                "/home/player/.local/share/lumora/prefs.sqlite3.corrupt-20270103-070000"}));
    Launch();
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(1);
    const fs::path shot = fs::path(LUMORA_BINARY_DIR) / "screenshots" / "store-damaged-notice.png";
    fs::create_directories(shot.parent_path());
    ASSERT_TRUE(app->Renderer()->SaveScreenshot(shot.string()));
    // An ASSERT, because the next line follows the pointer.
    ASSERT_NE(UI::StoreNotice::Instance(), nullptr);
    EXPECT_TRUE(UI::StoreNotice::Instance()->panel->ActiveInHierarchy());
}

// A store whose reading of one key throws, and that counts every write it is asked for.
class ThrowingStore : public Engine::MemoryPrefsStore {
  public:
    explicit ThrowingStore(std::string key) : failingKey(std::move(key)) {}
    // Only reading the chosen key throws. A write to it would still go through and be counted, so
    // a start that tried to replace what it could not read would be noticed.
    std::optional<int> GetInt(const std::string& key) override {
        if (key == failingKey) throw std::runtime_error("cannot read '" + key + "'");
        return MemoryPrefsStore::GetInt(key);
    }
    std::optional<std::string> GetString(const std::string& key) override {
        if (key == failingKey) throw std::runtime_error("cannot read '" + key + "'");
        return MemoryPrefsStore::GetString(key);
    }
    void SetInt(const std::string& k, int v) override {
        Count();
        MemoryPrefsStore::SetInt(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        Count();
        MemoryPrefsStore::SetString(k, v);
    }
    // A batch counts as one write however many values it carries; the tests only ask whether the
    // count is zero.
    bool Apply(const Engine::PrefsBatch& batch) override {
        Count();
        return MemoryPrefsStore::Apply(batch);
    }
    bool CopyKey(const std::string& from, const std::string& to) override {
        Count();
        return MemoryPrefsStore::CopyKey(from, to);
    }
    void DeleteAll() override {
        Count();
        MemoryPrefsStore::DeleteAll();
    }
    int writes = 0;
    int* countInto = nullptr;  // also counted here, for a test that outlives the store

  private:
    // Called before the write is passed on, so an attempt counts even if the base store then
    // reports failure.
    void Count() {
        ++writes;
        if (countInto != nullptr) ++*countInto;
    }
    std::string failingKey;
};

// The parameter is the key whose reading throws, and so the step at which the start breaks off.
class AStartStep : public GameTestWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(AStartStep, ThatThrowsEndsTheGameWithoutWritingAnything) {
    auto store = std::make_unique<ThrowingStore>(GetParam());
    // Naming the base class skips the counting override, so filling the store leaves the count at
    // zero.
    store->MemoryPrefsStore::SetString(Data::Keys::UserDataKey,
                                       R"({"appOpenCount":0,"firstOpen":1,"currentLevelId":13,)"
                                       R"("maxLevelId":13})");
    store->MemoryPrefsStore::SetInt(Data::Keys::SoundKey, 1);
    // Moving the unique_ptr does not move the store itself, so this pointer stays good for as long
    // as the app holds the store.
    ThrowingStore* seen = store.get();
    MakeApp({1080, 1920}, false, Data::RunningMode::Production, std::move(store));
    {
        TestSupport::ExpectLoggedError failed("the game could not start");
        Launch();
        StepSeconds(2);
    }
    ASSERT_TRUE(app->Failure().has_value());
    // The failure has to carry the text of the exception with its key, which shows that the start
    // ended at the intended read and not at some other fault.
    EXPECT_NE(app->Failure()->find(std::string("cannot read '") + GetParam()), std::string::npos)
        << *app->Failure();
    EXPECT_TRUE(app->QuitRequested());
    app->NotifyQuit();  // the program's own quit, which must not save over the record either
    // Covers the failed start and the quit after it, since both come before this line.
    EXPECT_EQ(seen->writes, 0);
    // Asks the base class directly: in the case where this very key fails, the override would
    // throw.
    EXPECT_EQ(seen->MemoryPrefsStore::GetString(Data::Keys::UserDataKey),
              R"({"appOpenCount":0,"firstOpen":1,"currentLevelId":13,"maxLevelId":13})");
}

INSTANTIATE_TEST_SUITE_P(Steps, AStartStep,
                         ::testing::Values(Data::Keys::UserDataKey, Data::Keys::SoundKey,
                                           Data::Keys::ColorSymbolsKey),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return TestSupport::CaseName(info.param);
                         });

struct ConfigCase {
    const char* name;
    const char* file;
    // A string and not a pointer like the others, because the cases build their contents at run
    // time.
    std::string content;
    const char* says;
};

// Builds its App itself instead of using GameTestWorld, so that nothing sets the configuration
// before the start reads it.
class AConfigurationFile : public ::testing::TestWithParam<ConfigCase> {
  protected:
    void SetUp() override { Engine::ProcessState::Reset(); }
    void TearDown() override {
        // The app goes first, while the process state and asset roots it was started with are
        // still in place.
        app.reset();
        Engine::ProcessState::Reset();
        Engine::Assets::SetRoots(roots);
    }
    // Taken when the fixture is built, before the test body changes the roots, so TearDown() can
    // put them back for the tests that follow.
    const std::vector<fs::path> roots = Engine::Assets::Roots();
    TestSupport::TempFolder assets{"lumora-config"};
    std::unique_ptr<Engine::App> app;
};

// The start reads the configuration itself (nothing set it beforehand, as in the program).
TEST_P(AConfigurationFile, PastItsCapsEndsTheStartWithoutWritingAnything) {
    const ConfigCase& c = GetParam();
    fs::create_directories(assets / "config");
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // the start reads it.
    std::ofstream(assets / c.file) << c.content;
    // The temporary folder comes first with the oversized or too deep file, and the usual folders
    // follow for all other assets. The path checked below shows that the planted file was the one
    // read.
    Engine::Assets::SetRoots({assets.Path(), fs::path(LUMORA_SOURCE_DIR) / "assets",
                              fs::path(LUMORA_BINARY_DIR) / "assets"});
    auto store = std::make_unique<ThrowingStore>("");
    store->MemoryPrefsStore::SetString(Data::Keys::UserDataKey,
                                       R"({"appOpenCount":0,"firstOpen":1,"currentLevelId":13,)"
                                       R"("maxLevelId":13})");
    // Kept outside the store because the count is read after the app, and the store with it, is
    // gone.
    int writes = 0;
    store->countInto = &writes;
    Engine::AppBackends backends = Engine::Platform::CreateHeadlessTestBackends({1080, 1920});
    backends.prefs = std::move(store);
    app = std::make_unique<Engine::App>(std::move(backends));
    Scenes::RegisterGameScenes();
    {
        TestSupport::ExpectLoggedError failed("the game could not start");
        // This only asks for the scene; the steps that follow carry out the loading and meet the
        // error.
        Engine::SceneManager::LoadSceneAsync(Scenes::FirstSceneName());
        app->StepSeconds(2);
    }
    ASSERT_TRUE(app->Failure().has_value());
    EXPECT_NE(app->Failure()->find((assets / c.file).string()), std::string::npos)
        << *app->Failure();
    EXPECT_NE(app->Failure()->find(c.says), std::string::npos) << *app->Failure();
    app.reset();  // the App's own end runs no quit save after a failed start
    EXPECT_EQ(writes, 0);
}

// Each file breaks one limit. Two braces around 1,048,576 spaces make 1,048,578 bytes of otherwise
// valid JSON, two over the cap. 65 brackets go one level past 64. The 100 braces are never closed,
// yet the depth is what has to be reported, so it is checked on the way in.
INSTANTIATE_TEST_SUITE_P(
    Files, AConfigurationFile,
    ::testing::Values(ConfigCase{"GameConfigOverAMebibyte", "config/game_config.json",
                                 "{" + std::string(1u << 20, ' ') + "}", "more than the 1048576"},
                      ConfigCase{"GameConfigTooDeep", "config/game_config.json",
                                 std::string(65, '[') + std::string(65, ']'),
                                 "deeper than 64 levels"},
                      ConfigCase{"UnlockRangesTooDeep", "config/unlock_progress.json",
                                 std::string(100, '{'), "deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

}  // namespace
}  // namespace Tolvar::Tests
