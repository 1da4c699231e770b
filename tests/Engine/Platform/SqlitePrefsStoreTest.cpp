/*
 * Tests the preference store on real SQLite files in a temporary folder, mostly by closing it and
 * opening it again and then reading what is left. Child processes killed with SIGKILL show that a
 * finished call survives and that DeleteAll is all or nothing. Damaged files must be moved aside
 * with one logged problem and replaced by a working store. The last group sets a rollback journal
 * and a hook after each commit, and copies the main file inside the hook to see what it holds at
 * that moment.
 */
#include "Engine/Platform/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Platform/PlatformError.h"
#include "Engine/Platform/SqliteHandle.h"
#include "Engine/PrefsBatch.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;
using Engine::Platform::PlatformError;
using Engine::Platform::SqlitePrefsStore;

namespace {

// Captures the log from the start of each test, so a test can require silence or exactly one
// problem.
class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    TestSupport::TempFolder folder{"lumora-prefs"};
    TestSupport::LogCapture logged;
};

TEST_F(SqlitePrefsStoreTest, KeepsIntegersAndStringsAcrossReopening) {
    {
        // The braces end this store before the next one opens, so the values below come from the
        // file and not from memory.
        SqlitePrefsStore store(folder);
        EXPECT_EQ(store.FilePath(), folder / "prefs.sqlite3");
        store.SetInt("CoinNum", 1250);
        store.SetInt("Negative", -7);
        store.SetString("Data", R"({"currentLevelId":3})");
        store.SetString("Empty", "");
    }
    SqlitePrefsStore store(folder);
    EXPECT_EQ(store.GetInt("CoinNum"), 1250);
    EXPECT_EQ(store.GetInt("Negative"), -7);
    EXPECT_EQ(store.GetString("Data"), R"({"currentLevelId":3})");
    // An empty string is a value of its own and must not read back as a missing key, which would
    // give nullopt.
    EXPECT_EQ(store.GetString("Empty"), std::string());
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing"), std::nullopt);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SqlitePrefsStoreTest, AnOverwriteChangesTheKind) {
    SqlitePrefsStore store(folder);
    store.SetString("Key", "twelve");
    // Text that is no number reads as nothing when asked for as an integer, not as zero.
    EXPECT_EQ(store.GetInt("Key"), std::nullopt);
    store.SetInt("Key", 12);
    EXPECT_EQ(store.GetInt("Key"), 12);
    EXPECT_EQ(store.GetString("Key"), std::nullopt);
    store.SetString("Key", "13");
    EXPECT_EQ(store.GetString("Key"), "13");
    // The two directions differ: text holding a number can be read as an integer, but an integer
    // is not handed out as a string, as the check on 12 above shows.
    EXPECT_EQ(store.GetInt("Key"), 13);
}

// Rows another program (or an older game) may have left: SQLite keeps any type in any column.
TEST_F(SqlitePrefsStoreTest, ValuesOfOtherSqliteTypesReadAsNothingAndCopyExactly) {
    { SqlitePrefsStore store(folder); }
    using Engine::Platform::SqliteHandle;
    {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open((folder / "prefs.sqlite3").c_str(), &opened);
        // SQLite usually returns a handle even when opening fails, so the owner takes it before
        // the result is checked; that way it is closed in either case.
        const SqliteHandle::Connection db(opened);
        ASSERT_EQ(rc, SQLITE_OK);
        // The columns are key, kind, int_value and text_value, with kind 0 for integers and 1 for
        // strings. 4294967396 is 2^32 + 100, so cutting it to 32 bits would yield a believable
        // 100. The blob x'7b7d' holds the two characters {}.
        ASSERT_EQ(sqlite3_exec(db.get(),
                               "INSERT INTO prefs VALUES ('Real', 0, 900.5, NULL);"
                               "INSERT INTO prefs VALUES ('Wide', 0, 4294967396, NULL);"
                               "INSERT INTO prefs VALUES ('TextInt', 0, 'abc', NULL);"
                               "INSERT INTO prefs VALUES ('Blob', 1, NULL, x'7b7d');"
                               "INSERT INTO prefs VALUES ('NullText', 1, NULL, NULL);"
                               "INSERT INTO prefs VALUES ('OddKind', 7, 5, 'five');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    SqlitePrefsStore store(folder);
    for (const char* key : {"Real", "Wide", "TextInt", "OddKind"}) {
        SCOPED_TRACE(key);
        // The row is there, so HasKey says yes although neither getter can make sense of it.
        // Callers cannot take HasKey as a promise that a read will succeed.
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(store.GetInt(key), std::nullopt);
        EXPECT_EQ(store.GetString(key), std::nullopt);
    }
    EXPECT_EQ(store.GetString("Blob"), "{}");
    EXPECT_EQ(store.GetString("NullText"), std::nullopt);
    // Copying must not pass through the getters, which return nothing for most of these rows; the
    // copy has to keep the stored type and value as they are.
    for (const char* key : {"Real", "Wide", "TextInt", "Blob", "NullText", "OddKind"}) {
        EXPECT_TRUE(store.CopyKey(key, std::string(key) + ".backup")) << key;
    }
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open((folder / "prefs.sqlite3").c_str(), &opened);
    const SqliteHandle::Connection db(opened);
    ASSERT_EQ(rc, SQLITE_OK);
    sqlite3_stmt* prepared = nullptr;
    // Joins each row to its backup and counts the pairs that agree. IS is used because NULL = NULL
    // is not true in SQL, and typeof is compared because SQLite treats 5 and 5.0 as equal.
    ASSERT_EQ(sqlite3_prepare_v2(db.get(),
                                 "SELECT count(*) FROM prefs a JOIN prefs b ON b.key = a.key || "
                                 "'.backup' WHERE a.kind IS b.kind AND a.int_value IS b.int_value "
                                 "AND a.text_value IS b.text_value AND typeof(a.int_value) = "
                                 "typeof(b.int_value) AND typeof(a.text_value) = "
                                 "typeof(b.text_value)",
                                 -1, &prepared, nullptr),
              SQLITE_OK);
    const SqliteHandle::Statement same(prepared);
    ASSERT_EQ(sqlite3_step(same.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(same.get(), 0), 6);
}

TEST_F(SqlitePrefsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterTheCallReturns) {
    // Only the child has the store open while it writes; the parent opens its own after the child
    // is dead, so no SQLite connection crosses the fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePrefsStore store(folder);
        for (int i = 0; i < 50; ++i) store.SetInt("Level" + std::to_string(i), i * 3);
        store.SetString("Data", "after fifty");
        store.SetInt("CoinNum", 777);
        // SIGKILL cannot be caught and runs no destructor, so whatever is found later was already
        // handed to the system when each call returned.
        kill(getpid(), SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child really died from the signal; a normal exit would mean the test had
    // proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SqlitePrefsStore store(folder);
    EXPECT_EQ(store.GetInt("CoinNum"), 777);
    EXPECT_EQ(store.GetString("Data"), "after fifty");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store.GetInt("Level" + std::to_string(i)), i * 3) << i;
    // The files left behind by a killed process are for SQLite to recover on opening and must not
    // be mistaken for damage.
    EXPECT_EQ(store.MovedAsidePath(), fs::path());
}

TEST_F(SqlitePrefsStoreTest, DeleteKeyRemovesOneKeyAndDeleteAllEmptiesTheStore) {
    {
        SqlitePrefsStore store(folder);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetString("C", "three");
        store.DeleteKey("A");
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_EQ(store.GetInt("B"), 2);
        // Deleting a key that does not exist is allowed and does nothing.
        store.DeleteKey("NeverThere");
    }
    {
        SqlitePrefsStore store(folder);
        // The second opening shows that the single deletion reached the file; the third does the
        // same for DeleteAll and for a write made after it.
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_TRUE(store.HasKey("B"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_FALSE(store.HasKey("C"));
        store.SetInt("AfterDeleteAll", 5);
    }
    SqlitePrefsStore store(folder);
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_EQ(store.GetInt("AfterDeleteAll"), 5);
}

// The data reset deletes every key in one call; a process killed at any moment of it leaves
// either every key or none, never a store that has lost the progress but kept the coins.
TEST_F(SqlitePrefsStoreTest, AKillAtAnyMomentOfDeleteAllLeavesEveryKeyOrNone) {
    constexpr int kKeys = 300;
    const fs::path seeded = folder / "seeded";
    {
        SqlitePrefsStore store(seeded);
        for (int i = 0; i < kKeys; ++i) store.SetInt("Key" + std::to_string(i), i);
        store.Save();  // everything in the main file, so a copy of it is the whole store
    }
    // How long one DeleteAll takes here; the kills sweep that span and a little beyond.
    double spanMicros = 0;
    {
        // The timing runs on a copy because DeleteAll empties it, and the seeded store is still
        // needed for the runs below.
        const fs::path probe = folder / "probe";
        fs::create_directories(probe);
        fs::copy_file(seeded / SqlitePrefsStore::FileName, probe / SqlitePrefsStore::FileName);
        SqlitePrefsStore store(probe);
        // The clock starts after the store is open, since the kills are also timed from that
        // point.
        const auto start = std::chrono::steady_clock::now();
        store.DeleteAll();
        spanMicros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        ASSERT_FALSE(store.HasKey("Key0"));
    }
    constexpr int kRuns = 24;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path here = folder / ("run" + std::to_string(run));
        fs::create_directories(here);
        // Every run gets a full store of its own; the previous one may have been emptied.
        fs::copy_file(seeded / SqlitePrefsStore::FileName, here / SqlitePrefsStore::FileName);
        // Through this pipe the child reports that its store is open, so the delay is counted from
        // just before DeleteAll and not from the start of the process.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SqlitePrefsStore store(here);
            const char go = 'g';
            if (write(ready[1], &go, 1) != 1) _exit(3);
            store.DeleteAll();
            // Waiting here keeps the child alive even when DeleteAll is already done, so it ends
            // by the signal in every run and the store is never closed in an orderly way.
            for (;;) pause();  // wait for the kill
        }
        // With its own write end closed, the parent's read returns 0 if the child dies before
        // reporting; otherwise it would wait for ever.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        // Spreads the kills evenly from 0 to one and a half times the measured span. For a span of
        // 1000 microseconds the first kill comes at once, the last after 1500, and the steps
        // between are about 65.
        const auto delay = static_cast<useconds_t>(spanMicros * 1.5 * run / (kRuns - 1));
        if (delay > 0) usleep(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        SqlitePrefsStore store(here);
        int present = 0;
        for (int i = 0; i < kKeys; ++i) present += store.HasKey("Key" + std::to_string(i)) ? 1 : 0;
        // Any count between 0 and 300 would mean that the deletion was split over several commits.
        EXPECT_TRUE(present == 0 || present == kKeys) << present << " of " << kKeys << " keys";
        if (present == kKeys) {
            EXPECT_EQ(store.GetInt("Key7"), 7);
        }
        // Whole either way: nothing for the next start to move aside.
        EXPECT_EQ(store.MovedAsidePath(), fs::path());
    }
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SqlitePrefsStoreTest, SaveCheckpointsAndKeepsEverything) {
    {
        SqlitePrefsStore store(folder);
        store.SetInt("A", 1);
        store.Save();
        store.SetInt("B", 2);
        store.Save();
        // Saving again with nothing new to write must be harmless.
        store.Save();
    }
    SqlitePrefsStore store(folder);
    EXPECT_EQ(store.GetInt("A"), 1);
    EXPECT_EQ(store.GetInt("B"), 2);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SqlitePrefsStoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // The last entry is given its length of 10 because a plain C string would end at the NUL after
    // three characters. The empty string is in the list so that it is tried as a key as well as a
    // value.
    const std::vector<std::string> texts = {
        "it's",
        "'; DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "?1 ?2 :name @x $y",
        "",
        "  spaces  ",
        "line\nbreak\ttab",
        "Ünïcödé ключ 鍵",
        std::string("nul\0inside", 10),
    };
    {
        SqlitePrefsStore store(folder);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Each text is a key for the text at the mirrored position: the first key holds the
            // last text and the last key the first. Every text is thus used in both roles, and a
            // mix-up of keys would show.
            store.SetString(texts[i], texts[texts.size() - 1 - i]);
            // The prefix keeps these integers from overwriting the strings just stored under the
            // same texts.
            store.SetInt("int:" + texts[i], static_cast<int>(i));
        }
    }
    SqlitePrefsStore store(folder);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(store.HasKey(texts[i]));
        EXPECT_EQ(store.GetString(texts[i]), texts[texts.size() - 1 - i]);
        EXPECT_EQ(store.GetInt("int:" + texts[i]), static_cast<int>(i));
    }
    // Keys that differ only after an embedded NUL stay apart.
    EXPECT_FALSE(store.HasKey("nul"));
}

TEST_F(SqlitePrefsStoreTest, AGarbageFileIsMovedAsideWithAWarningAndAFreshStoreWorks) {
    std::string garbage;
    // 131 is odd, so the sequence runs through all 256 byte values before repeating, zero and
    // newline among them. It starts with 7, 138, 13, which is not the header of an SQLite file.
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
    {
        std::ofstream out(folder / "prefs.sqlite3", std::ios::binary);
        out << garbage;
    }
    SqlitePrefsStore store(folder);
    fs::path aside = store.MovedAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), folder);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. What follows the prefix is left open.
    EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u) << aside;
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream in(aside, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Moving aside must keep the player's file byte for byte, in case something can still be
    // rescued from it.
    EXPECT_EQ(kept, garbage);

    // One message has to name both paths, the store's own and the one where the old file now lies.
    ASSERT_EQ(logged.Problems().size(), 1u);
    EXPECT_NE(logged.Problems()[0].find((folder / "prefs.sqlite3").string()), std::string::npos)
        << logged.Problems()[0];
    EXPECT_NE(logged.Problems()[0].find(aside.string()), std::string::npos) << logged.Problems()[0];

    EXPECT_FALSE(store.HasKey("Anything"));
    store.SetInt("Fresh", 1);
    EXPECT_EQ(store.GetInt("Fresh"), 1);
}

TEST_F(SqlitePrefsStoreTest, ATruncatedDatabaseIsMovedAsideToo) {
    {
        SqlitePrefsStore store(folder);
        for (int i = 0; i < 200; ++i)
            store.SetString("K" + std::to_string(i), std::string(200, 'x'));
        // Brings the pages into the main file; without it the rows might still be in the
        // write-ahead log and the damage below would miss them.
        store.Save();
    }
    fs::path file = folder / "prefs.sqlite3";
    // Keep the valid header but cut the pages short and scribble over the middle.
    auto size = fs::file_size(file);
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // The 200 values take at least 40000 bytes, so 4096 bytes of junk starting at a third of
        // the file end before the half where it is cut. The file thus suffers both kinds of
        // damage.
        io.seekp(static_cast<std::streamoff>(size / 3));
        std::string scribble(4096, '\xAB');
        io.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
    }
    fs::resize_file(file, size / 2);
    SqlitePrefsStore store(folder);
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_TRUE(fs::exists(store.MovedAsidePath()));
    store.SetInt("Fresh", 2);
    EXPECT_EQ(store.GetInt("Fresh"), 2);
    EXPECT_EQ(logged.Problems().size(), 1u);
}

TEST_F(SqlitePrefsStoreTest, CreatesAMissingFolderAndNamesOneItCannotCreate) {
    // Three levels are missing here, so the store has to create the parents too.
    fs::path nested = folder / "a" / "b" / "lumora";
    {
        SqlitePrefsStore store(nested);
        store.SetInt("X", 1);
    }
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite3"));

    fs::path blocker = folder / "not-a-folder";
    // A plain file stands where a folder would be needed, which no permission can get around, so
    // the failure is the same even when the tests run as root.
    std::ofstream(blocker) << "a file";
    fs::path impossible = blocker / "lumora";
    try {
        SqlitePrefsStore store(impossible);
        FAIL() << "a folder under a file cannot be made";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(impossible.string()), std::string::npos)
            << error.what();
    }
}

// Puts environment variables back as they were, also when a test returns early. They belong to the
// whole process, so a changed HOME would otherwise reach later tests.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_) {
            const char* value = std::getenv(name.c_str());
            // Unset and empty are kept apart, because restoring an unset variable as an empty one
            // would be a change.
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (saved_[i]) {
                setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
            } else {
                unsetenv(names_[i].c_str());
            }
        }
    }

  private:
    std::vector<std::string> names_;
    // Runs parallel to names_: the entry at the same index is that variable's old value, or
    // nullopt when it was not set.
    std::vector<std::optional<std::string>> saved_;
};

TEST(SqlitePrefsStoreFolder, OptionThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* option;
        const char* lumoraDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // In these rows nullptr means unset and an empty string means set but empty; both pass the
    // choice on to the next source. The option and LUMORA_DATA_DIR are used as given, while lumora
    // is appended to XDG_DATA_HOME and .local/share/lumora to HOME.
    const Case cases[] = {
        {"/opt/cli", "/env/dir", "/xdg", "/home/u", "/opt/cli"},
        {"", "/env/dir", "/xdg", "/home/u", "/env/dir"},
        {"", "", "/xdg", "/home/u", "/xdg/lumora"},
        {"", nullptr, nullptr, "/home/u", "/home/u/.local/share/lumora"},
        {"", nullptr, "", "/home/u", "/home/u/.local/share/lumora"},
    };
    // Has to be built before the loop changes anything, since it records the old values in its
    // constructor.
    EnvironmentGuard guard({"LUMORA_DATA_DIR", "XDG_DATA_HOME", "HOME"});
    for (const Case& c : cases) {
        auto set = [](const char* name, const char* value) {
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        };
        set("LUMORA_DATA_DIR", c.lumoraDataDir);
        set("XDG_DATA_HOME", c.xdgDataHome);
        set("HOME", c.home);
        // Each row sets or clears all three variables first, so nothing from the row before can
        // influence the answer.
        EXPECT_EQ(SqlitePrefsStore::ResolveFolder(c.option), fs::path(c.expected)) << c.expected;
    }
}

// A store whose folder is only a copy of lasting storage (the browser's): rollback journal,
// and a hook after every commit that copies the folder back.
class SqlitePrefsStoreCopiedFolderTest : public SqlitePrefsStoreTest {
  protected:
    using Keys = std::vector<std::string>;

    // The hook keeps a pointer to this fixture and runs inside the store's write calls. Stores
    // made with these options must therefore not outlive the fixture; as locals of a test body
    // they do not.
    SqlitePrefsStore::Options CopyingOptions() {
        SqlitePrefsStore::Options options;
        options.rollbackJournal = true;
        options.afterCommit = [this] {
            // What the hook sees is what a copy made now would keep: the committed file alone.
            copies.push_back(ReadKeys(folder / "prefs.sqlite3"));
            // Once set, the flag stays set, so a single commit that still had a journal or log
            // beside the main file is enough to fail the check at the end of a test.
            journalLeft = journalLeft || fs::exists(folder / "prefs.sqlite3-journal") ||
                          fs::exists(folder / "prefs.sqlite3-wal");
        };
        return options;
    }
    // The keys of a copy of `file`, opened on its own as a fresh store would.
    Keys ReadKeys(const fs::path& file) {
        fs::path copy = folder / "copy";
        // Files from the previous copy are removed first, so the reader sees only the main file
        // and cannot draw on an old log.
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy_file(file, copy / "prefs.sqlite3");
        // Opened with default options, so this reader has no hook and cannot call back into the
        // one that is running it.
        SqlitePrefsStore reader(copy);
        Keys found;
        // Looks for these four keys in this order. Expected lists have to follow it, whatever the
        // order of writing, and a key not named here would go unseen.
        for (const char* key : {"Data", "CoinNum", "SoundEnable", "Data.backup"}) {
            if (reader.HasKey(key)) found.push_back(key);
        }
        return found;
    }

    bool journalLeft = false;
    std::vector<Keys> copies;  // one per call of the hook
};

TEST_F(SqlitePrefsStoreCopiedFolderTest, EachWriteIsInTheMainFileWhenTheHookRuns) {
    SqlitePrefsStore store(folder, CopyingOptions());
    EXPECT_EQ(copies, (std::vector<Keys>{Keys{}}));  // opening created the table
    store.SetString("Data", "{}");
    store.SetInt("CoinNum", 100);
    store.SetInt("SoundEnable", 0);
    store.DeleteKey("SoundEnable");
    // One copy for opening, three for the values set and one for the deletion: five.
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[1], (Keys{"Data"}));
    EXPECT_EQ(copies[2], (Keys{"Data", "CoinNum"}));
    EXPECT_EQ(copies[3], (Keys{"Data", "CoinNum", "SoundEnable"}));
    EXPECT_EQ(copies[4], (Keys{"Data", "CoinNum"}));
    store.DeleteAll();
    ASSERT_EQ(copies.size(), 6u);
    EXPECT_EQ(copies.back(), Keys{});
    EXPECT_FALSE(journalLeft);
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite3-wal"));
    EXPECT_TRUE(logged.Problems().empty());
}

// A win's values go in one transaction: one copy, made after the commit, holding all of them.
TEST_F(SqlitePrefsStoreCopiedFolderTest, ValuesWrittenTogetherAndCopiesAreCopiedOnceEach) {
    SqlitePrefsStore store(folder, CopyingOptions());
    store.SetString("Data", R"({"currentLevelId":0})");
    // Counted from here, so that opening the store and the first value do not matter to the
    // numbers below.
    const size_t before = copies.size();

    Engine::PrefsBatch win;
    win.SetString("Data", R"({"currentLevelId":1})").SetInt("CoinNum", 100);
    ASSERT_TRUE(store.Apply(win));
    // Two values but only one more copy. A copy made between them could keep the new level without
    // its coins.
    ASSERT_EQ(copies.size(), before + 1);
    EXPECT_EQ(copies.back(), (Keys{"Data", "CoinNum"}));

    ASSERT_TRUE(store.CopyKey("Data", "Data.backup"));
    ASSERT_EQ(copies.size(), before + 2);
    EXPECT_EQ(copies.back(), (Keys{"Data", "CoinNum", "Data.backup"}));

    // Nothing to write, nothing to copy.
    EXPECT_TRUE(store.Apply(Engine::PrefsBatch()));
    // A missing source is reported as false, while the empty batch above counts as success;
    // neither commits, so neither runs the hook.
    EXPECT_FALSE(store.CopyKey("SoundEnable", "Elsewhere"));
    EXPECT_EQ(copies.size(), before + 2);
    EXPECT_FALSE(journalLeft);
    EXPECT_TRUE(logged.Problems().empty());
}

TEST_F(SqlitePrefsStoreCopiedFolderTest, ReadsAndCheckpointsCallNoHook) {
    SqlitePrefsStore store(folder, CopyingOptions());
    store.SetInt("CoinNum", 5);
    const size_t before = copies.size();
    EXPECT_EQ(store.GetInt("CoinNum"), 5);
    EXPECT_TRUE(store.HasKey("CoinNum"));
    EXPECT_EQ(store.GetString("Data"), std::nullopt);
    // Save changes no value, so it must not set off another copy of the folder.
    store.Save();
    EXPECT_EQ(copies.size(), before);
}

TEST_F(SqlitePrefsStoreCopiedFolderTest, ADamagedFileIsMovedAsideAndTheFreshStoreIsCopied) {
    {
        std::ofstream out(folder / "prefs.sqlite3", std::ios::binary);
        // A full 4096 bytes, but without the header of an SQLite file, so the store is judged
        // damaged on opening.
        out << std::string(4096, 'x');
    }
    SqlitePrefsStore store(folder, CopyingOptions());
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_TRUE(fs::exists(store.MovedAsidePath()));
    // The single copy is that of the fresh store; the hook did not run for the file that was moved
    // aside.
    EXPECT_EQ(copies.size(), 1u);
    ASSERT_EQ(logged.Problems().size(), 1u);
    store.SetInt("CoinNum", 3);
    // The replacement store keeps the hook it was given, so later writes are copied as usual.
    EXPECT_EQ(copies.back(), Keys{"CoinNum"});
}

}  // namespace
