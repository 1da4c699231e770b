// A store that cannot be used right now (another program holds it, the disk is full, no
// permission) stops the game with its path and is left exactly as it was; only SQLite's own
// verdict of damage moves a store aside, and then whatever can still be read goes along into
// the fresh store.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Platform/PlatformError.h"
#include "Engine/Platform/SqliteHandle.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/PrefsBatch.h"
#include "Support/CaseName.h"
#include "Support/FaultyVfs.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace Engine::Tests {
namespace {

namespace fs = std::filesystem;
using Platform::PlatformError;
using Platform::SqlitePrefsStore;

// Reads in binary mode so the bytes compare exactly as they lie on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Names come back sorted because a directory iterator promises no order, and the tests compare two
// listings with ==. It looks one level deep, so a change inside a subfolder does not show here,
// and a missing folder throws.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Another program with the store open and locked, as sqlite3's own shell would hold it.
class LockHolder {
  public:
    // The file must exist already, as the open does not ask for creation. BEGIN EXCLUSIVE takes
    // the lock at once instead of at the first write, and the exclusive locking mode keeps it past
    // the end of the transaction.
    explicit LockHolder(const fs::path& file) {
        sqlite3* opened = nullptr;
        sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        db.reset(opened);
        sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                     nullptr);
    }
    ~LockHolder() { Release(); }
    // COMMIT alone would not free the file in exclusive locking mode; closing the connection does.
    // The null check turns the destructor's call into a no-op when a test has released the lock by
    // hand.
    void Release() {
        if (db == nullptr) return;
        sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
        db.reset();
    }

  private:
    Engine::Platform::SqliteHandle::Connection db;
};

// Faults reach a store through `options`, which names the faulty VFS. A test passes them to the
// store that should meet the fault, while MakeStore opens with the defaults. The folder is
// declared before the VFS, so it is destroyed after it.
class SqlitePrefsStoreFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Small limits, because some cases keep the store locked until the opening gives up, and
        // the test sits through that wait.
        options.busyTimeoutMs = 100;
        options.openAttempts = 2;
        options.vfs = FaultyVfs::Name;
    }

    // A healthy store holding a few values, closed again.
    void MakeStore(const fs::path& where) {
        SqlitePrefsStore store(where);
        store.SetString("Data",
                        R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":7,"maxLevelId":7})");
        // 700 is the value later tests look for to prove that the stored data survived; a write
        // that must fail tries to put 800 in its place.
        store.SetInt("CoinNum", 700);
    }

    TestSupport::TempFolder folder{"lumora-store"};
    FaultyVfs vfs;
    SqlitePrefsStore::Options options;
};

struct UnusableCase {
    const char* name;
    bool existing;  // a store with the player's values is there already
    // Sets up the fault and returns whatever keeps it alive. A shared_ptr<void> made from a
    // LockHolder still runs the LockHolder destructor, so resetting it frees the lock. Faults set
    // on the VFS have nothing to own and return null; the test clears those itself.
    std::function<std::shared_ptr<void>(const fs::path& file, FaultyVfs& vfs)> arrange;
    // A fragment the error message must contain, not the whole message.
    const char* says;
};

class UnusableStore : public SqlitePrefsStoreFailureTest,
                      public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableStore, StopsWithThePathAndLeavesEverythingAsItWas) {
    const UnusableCase& c = GetParam();
    // A fresh store would go in a folder that does not exist yet.
    const fs::path where = c.existing ? folder : folder / "new" / "lumora";
    if (c.existing) MakeStore(where);
    const fs::path file = where / SqlitePrefsStore::FileName;
    const std::string before = c.existing ? ReadBytes(file) : "";
    // Both snapshots are taken before the fault is arranged, so they describe the untouched state.
    // For a fresh store the listing is of the empty parent folder, which makes a leftover "new"
    // folder show up as a difference.
    const std::vector<std::string> listed = Listing(folder);

    std::shared_ptr<void> fault = c.arrange(file, vfs);
    TestSupport::LogCapture logged;
    try {
        SqlitePrefsStore store(where, options);
        // FAIL returns from the test at once, so the checks below run only after a PlatformError
        // was caught.
        FAIL() << "the store opened";
    } catch (const PlatformError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
    }
    // Every kind of fault is lifted here, whichever one the case used, because the checks below
    // list the folder and open the store again and must not meet the fault themselves. A code of 0
    // is SQLITE_OK, which switches the failure off.
    fault.reset();
    vfs.FailWritesWith(0);
    vfs.FailOpensWith(0);
    vfs.OpenReadOnly(false);

    // The refusal is reported through the exception alone; nothing may be logged as a problem as
    // well.
    EXPECT_TRUE(logged.Problems().empty());
    EXPECT_EQ(Listing(folder), listed);  // nothing renamed, nothing left behind
    if (c.existing) {
        EXPECT_EQ(ReadBytes(file), before);
        // Reopening proves more than equal bytes: the store still works, holds its value and is
        // not taken for a damaged one, which would give a path in MovedAsidePath.
        SqlitePrefsStore store(where);
        EXPECT_EQ(store.GetInt("CoinNum"), 700);
        EXPECT_EQ(store.MovedAsidePath(), fs::path());
    } else {
        EXPECT_FALSE(fs::exists(folder / "new"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStore,
    ::testing::Values(UnusableCase{"BusyWhileAnotherProgramHoldsIt", true,
                                   [](const fs::path& file, FaultyVfs&) -> std::shared_ptr<void> {
                                       return std::make_shared<LockHolder>(file);
                                   },
                                   "in use by another program"},
                      UnusableCase{"DiskFullForAFreshStore", false,
                                   [](const fs::path&, FaultyVfs& vfs) -> std::shared_ptr<void> {
                                       vfs.FailWritesWith(SQLITE_FULL);
                                       return nullptr;
                                   },
                                   "the disk is full"},
                      UnusableCase{"NoPermissionForAFreshStore", false,
                                   [](const fs::path&, FaultyVfs& vfs) -> std::shared_ptr<void> {
                                       vfs.FailOpensWith(SQLITE_CANTOPEN);
                                       return nullptr;
                                   },
                                   "for writing"},
                      UnusableCase{"NoPermissionForTheStore", true,
                                   [](const fs::path&, FaultyVfs& vfs) -> std::shared_ptr<void> {
                                       vfs.FailOpensWith(SQLITE_CANTOPEN);
                                       return nullptr;
                                   },
                                   "for writing"},
                      UnusableCase{"ReadOnlyStore", true,
                                   [](const fs::path&, FaultyVfs& vfs) -> std::shared_ptr<void> {
                                       vfs.OpenReadOnly(true);
                                       return nullptr;
                                   },
                                   "for writing"}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// The lock goes away after about 100 ms, well inside the busy timeout of 2000 ms, so the
// constructor has to wait and then succeed. With the fixture's 100 ms the outcome would hang on
// timing.
TEST_F(SqlitePrefsStoreFailureTest, AStoreReleasedWhileTheGameWaitsOpensNormally) {
    MakeStore(folder);
    LockHolder holder(folder / SqlitePrefsStore::FileName);
    options.busyTimeoutMs = 2000;
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.Release();
    });
    SqlitePrefsStore store(folder, options);
    // The thread uses `holder` by reference, so it must be finished before `holder` is destroyed
    // at the end of the test.
    release.join();
    EXPECT_EQ(store.GetInt("CoinNum"), 700);
    EXPECT_EQ(store.MovedAsidePath(), fs::path());
}

// The store's file as SQLite lays it out: pages of a fixed size, each b-tree page starting
// with its type (13 a table leaf, 10 an index leaf; page 1 after the 100-byte file header).
class StoreFile {
  public:
    // Takes one copy of the file when constructed. Pages and TypeOf read that copy, while Scribble
    // writes to the disk and leaves the copy alone, so page types still describe the file before
    // the damage. The file needs a complete SQLite header, and its pages must be in the main file
    // and not in the log.
    explicit StoreFile(const fs::path& file) : path(file), bytes(ReadBytes(file)) {
        // The page size is a big-endian 16-bit number at offset 16: bytes 0x10 0x00 give 16 * 256
        // + 0 = 4096. The casts to unsigned char stop a byte such as 0x80 from turning negative.
        // 65536 does not fit in 16 bits, so SQLite stores it as 1.
        pageSize =
            (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        if (pageSize == 1) pageSize = 65536;
    }
    int Pages() const { return static_cast<int>(bytes.size() / pageSize); }
    int TypeOf(int page) const {
        // SQLite counts pages from 1. With 4096-byte pages, page 3 starts at 2 * 4096 = 8192,
        // while page 1 has its type byte at offset 100.
        const std::size_t at =
            static_cast<std::size_t>(page - 1) * pageSize + (page == 1 ? 100 : 0);
        return static_cast<unsigned char>(bytes[at]);
    }
    // Fills one page with 0xAB, which is no valid b-tree page type, so SQLite reports corruption
    // when it reads the page. Page 1 must not be passed, since that would wipe the file header
    // too.
    void Scribble(int page) {
        // Opening for both input and output keeps the existing content; output alone would
        // truncate the file and destroy the other pages.
        std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
        const std::string junk(pageSize, '\xAB');
        io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

  private:
    fs::path path;
    std::string bytes;
    std::size_t pageSize = 4096;
};

// Returns 0 when the name is not in the schema, which cannot be confused with a real page as those
// start at 1. The statement is declared after the connection and so is finalized before the
// connection closes.
int RootPageOf(const fs::path& file, const char* name) {
    using Engine::Platform::SqliteHandle;
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const SqliteHandle::Connection db(opened);
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1,
                       &prepared, nullptr);
    const SqliteHandle::Statement statement(prepared);
    // SQLITE_STATIC tells SQLite not to copy the text, which is fine because `name` outlives the
    // statement.
    sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
    return sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : 0;
}

// Stores `count` strings plus CoinNum, so the table ends up with count + 1 rows, while the
// returned map leaves CoinNum out. Values start with their number, for example "7vvvvvvvv" for i =
// 7 and a size of 8, so a value recovered under the wrong key is noticed.
std::map<std::string, std::string> FillStore(const fs::path& where, int count, int valueSize) {
    std::map<std::string, std::string> values;
    SqlitePrefsStore store(where);
    for (int i = 0; i < count; ++i) {
        const std::string key = "TutorialCompleted" + std::to_string(i);
        values[key] = std::to_string(i) + std::string(static_cast<std::size_t>(valueSize), 'v');
        store.SetString(key, values[key]);
    }
    store.SetInt("CoinNum", 4200);
    store.Save();  // everything in the main file, where the test damages it
    return values;
}

// An index holds copies of the keys, while the rows themselves sit in the table's own pages. With
// the index destroyed the rows can still be read by walking the table, so 40 strings and CoinNum
// make 41 saved values.
TEST_F(SqlitePrefsStoreFailureTest, ADamagedIndexLosesNoValue) {
    const std::map<std::string, std::string> values = FillStore(folder, 40, 8);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    const int index = RootPageOf(file, "sqlite_autoindex_prefs_1");
    // Catches both a missing index, which gives 0, and page 1, whose loss would damage the header
    // and be a different test.
    ASSERT_GT(index, 1);
    StoreFile(file).Scribble(index);

    TestSupport::LogCapture logged;
    SqlitePrefsStore store(folder);
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(store.SavedFromDamage(), 41);
    for (const auto& [key, value] : values) EXPECT_EQ(store.GetString(key), value) << key;
    EXPECT_EQ(store.GetInt("CoinNum"), 4200);
    ASSERT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings()[0].find("41 values"), std::string::npos) << logged.Warnings()[0];
}

// A row takes at least 139 bytes of key and value, so 300 rows need over 41,000 bytes, more than
// ten pages of 4096. One lost page therefore costs some values and leaves the others readable.
TEST_F(SqlitePrefsStoreFailureTest, ADamagedPageOfValuesKeepsEveryValueThatCanStillBeRead) {
    const std::map<std::string, std::string> values = FillStore(folder, 300, 120);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    StoreFile layout(file);
    std::vector<int> leaves;
    // Page 1 is skipped because it holds the schema. It can be a table leaf as well, and
    // scribbling over it would make the whole file unreadable instead of losing a few rows.
    for (int page = 2; page <= layout.Pages(); ++page) {
        if (layout.TypeOf(page) == 13) leaves.push_back(page);
    }
    ASSERT_GE(leaves.size(), 4u);
    layout.Scribble(leaves[leaves.size() / 2]);

    TestSupport::LogCapture logged;
    SqlitePrefsStore store(folder);
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_GT(store.SavedFromDamage(), 0);
    // There were 300 strings and CoinNum, so 301 would mean that nothing was lost and the damage
    // missed the values.
    EXPECT_LT(store.SavedFromDamage(), 301);
    int kept = 0;
    for (const auto& [key, value] : values) {
        // A value may be gone, but one that is present must be whole and under its own key.
        if (std::optional<std::string> saved = store.GetString(key)) {
            EXPECT_EQ(*saved, value) << key;
            ++kept;
        }
    }
    // CoinNum is not in the map, yet it counts as a saved value, so it is added before the
    // comparison with the reported number.
    kept += store.HasKey("CoinNum") ? 1 : 0;
    EXPECT_EQ(kept, store.SavedFromDamage());
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

}  // namespace
}  // namespace Engine::Tests

namespace Engine::Tests {
namespace {

// Another program in the middle of a write transaction on a store in write-ahead-log mode
// (any program that keeps a transaction open, sqlite3's shell among them).
class WriteHolder {
  public:
    // BEGIN IMMEDIATE takes the write lock without writing anything. In write-ahead-log mode
    // others can still read, unlike with LockHolder, and just their writes are turned away.
    explicit WriteHolder(const fs::path& file) {
        sqlite3* opened = nullptr;
        sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        db.reset(opened);
        sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    // Runs before the member closes the connection. Nothing was written, so the rollback simply
    // gives the lock back.
    ~WriteHolder() { sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

  private:
    Engine::Platform::SqliteHandle::Connection db;
};

// Creates the database if it is missing. A failing ASSERT leaves this function alone; the calling
// test carries on with the failure recorded.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Engine::Platform::SqliteHandle::Connection db(opened);
    ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.get());
}

// Reading works while another connection holds the write lock, so an opening that merely reads
// would succeed here. The test requires the store to find out at the start that it cannot write,
// not at the first save.
TEST_F(SqlitePrefsStoreFailureTest, AStoreHeldByAWriteTransactionIsFoundAtTheStart) {
    MakeStore(folder);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    WriteHolder holder(file);
    TestSupport::LogCapture logged;
    try {
        SqlitePrefsStore store(folder, options);
        FAIL() << "the store opened";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("in use by another program"), std::string::npos)
            << error.what();
    }
}

// With the first store open, the log files are already there and the second opening need not
// create them. The full disk must still be noticed then.
TEST_F(SqlitePrefsStoreFailureTest, AFullDiskIsFoundAtTheStartOfAStoreWithItsLog) {
    MakeStore(folder);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    SqlitePrefsStore first(folder, options);  // keeps the -wal and -shm files there
    vfs.FailWritesWith(SQLITE_FULL);
    TestSupport::LogCapture logged;
    try {
        SqlitePrefsStore store(folder, options);
        FAIL() << "the store opened";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("the disk is full"), std::string::npos)
            << error.what();
    }
    // Cleared before `first` is used again and closed, since closing can write the log back into
    // the main file.
    vfs.FailWritesWith(0);
    EXPECT_EQ(first.GetInt("CoinNum"), 700);
}

struct PlayFault {
    const char* name;
    std::function<std::shared_ptr<void>(const fs::path& file, FaultyVfs& vfs)> arrange;
    // Compared with LastWriteProblem as a whole, unlike `says` in the opening cases, which is a
    // fragment.
    const char* why;
};

class AWriteDuringPlay : public SqlitePrefsStoreFailureTest,
                         public ::testing::WithParamInterface<PlayFault> {};

// The store is opened before the fault begins, so the failure hits a running store. Apply must
// return false instead of throwing, neither value of the batch may show, and the same store must
// accept a write once the fault is lifted.
TEST_P(AWriteDuringPlay, FailsWholeWithAReasonAndKeepsTheStoredValues) {
    MakeStore(folder);
    SqlitePrefsStore store(folder, options);
    std::shared_ptr<void> fault = GetParam().arrange(folder / SqlitePrefsStore::FileName, vfs);
    {
        TestSupport::LogCapture logged;
        EXPECT_FALSE(store.Apply(PrefsBatch().SetInt("CoinNum", 800).SetString("Data", "won")));
        EXPECT_FALSE(logged.Warnings().empty());
    }
    EXPECT_EQ(store.LastWriteProblem(), GetParam().why);
    fault.reset();
    vfs.FailWritesWith(0);
    EXPECT_EQ(store.GetInt("CoinNum"), 700);
    EXPECT_NE(store.GetString("Data"), "won");
    EXPECT_TRUE(store.Apply(PrefsBatch().SetInt("CoinNum", 800)));
    EXPECT_EQ(store.GetInt("CoinNum"), 800);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AWriteDuringPlay,
    ::testing::Values(PlayFault{"DiskFull",
                                [](const fs::path&, FaultyVfs& vfs) -> std::shared_ptr<void> {
                                    vfs.FailWritesWith(SQLITE_FULL);
                                    return nullptr;
                                },
                                "the disk is full"},
                      PlayFault{"HeldByAnotherProgram",
                                [](const fs::path& file, FaultyVfs&) -> std::shared_ptr<void> {
                                    return std::make_shared<WriteHolder>(file);
                                },
                                "another program holds the store"}),
    [](const ::testing::TestParamInfo<PlayFault>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// RAISE(ABORT) undoes just the statement that failed and leaves the transaction open with the
// earlier CoinNum of 800 in it. The store has to roll back by itself, or 800 would remain visible
// and the next batch would meet a transaction still running.
TEST_F(SqlitePrefsStoreFailureTest, AStatementThatFailsInTheMiddleRollsTheWholeBatchBack) {
    MakeStore(folder);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    // The second value of the batch is refused by the table itself.
    Exec(file,
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused' "
         "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
    // Held by pointer so the store can be closed in the middle of the test; the reopened one then
    // shows that the second batch reached the disk.
    auto opened = std::make_unique<SqlitePrefsStore>(folder, options);
    SqlitePrefsStore& store = *opened;
    {
        TestSupport::LogCapture logged;
        EXPECT_FALSE(store.Apply(
            PrefsBatch().SetInt("CoinNum", 800).SetInt("Refused", 1).SetString("Data", "won")));
        ASSERT_EQ(logged.Warnings().size(), 1u);
        EXPECT_NE(logged.Warnings()[0].find("refused for the test"), std::string::npos);
    }
    EXPECT_EQ(store.GetInt("CoinNum"), 700);
    EXPECT_NE(store.GetString("Data"), "won");
    EXPECT_FALSE(store.HasKey("Refused"));
    // The transaction is over: the next batch goes in.
    EXPECT_TRUE(store.Apply(PrefsBatch().SetInt("CoinNum", 800).SetString("Data", "won")));
    opened.reset();
    SqlitePrefsStore reopened(folder);
    EXPECT_EQ(reopened.GetInt("CoinNum"), 800);
    EXPECT_EQ(reopened.GetString("Data"), "won");
}

struct OddFile {
    const char* name;
    // Makes `where` (the data folder) odd; returns the path the refusal must name.
    std::function<fs::path(const fs::path& base, const fs::path& where)> arrange;
    const char* says;
};

class AnOddFile : public SqlitePrefsStoreFailureTest,
                  public ::testing::WithParamInterface<OddFile> {};

TEST_P(AnOddFile, IsRefusedByNameAndLeftAsItWas) {
    const fs::path where = folder / "data";
    const fs::path named = GetParam().arrange(folder, where);
    // Listed after arrange, because arrange itself creates the links, files and folders that have
    // to stay.
    const std::vector<std::string> listed = Listing(folder);
    const fs::path other = folder / "other.sqlite3";
    // Only the case with the linked database creates this file; in the others it is absent both
    // times and the comparison is skipped.
    const std::string otherBefore = fs::exists(other) ? ReadBytes(other) : "";
    try {
        SqlitePrefsStore store(where, options);
        FAIL() << "the store opened";
    } catch (const PlatformError& error) {
        const std::string message = error.what();
        // The quotes make the path match exactly. The data folder's path is the beginning of the
        // store's path, so without them a message naming the store would also pass for the folder.
        EXPECT_NE(message.find("'" + named.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
        EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
    }
    EXPECT_EQ(Listing(folder), listed);
    if (fs::exists(other)) {
        EXPECT_EQ(ReadBytes(other), otherBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnOddFile,
    ::testing::Values(OddFile{"StoreLinkedToAnotherProgramsDatabase",
                              [](const fs::path& base, const fs::path& where) {
                                  Exec(base / "other.sqlite3", "CREATE TABLE theirs (x)");
                                  fs::create_directory(where);
                                  // The link leads to a valid database that SQLite would open
                                  // without complaint, so the refusal has to come from the link
                                  // itself. Following it would put the game's table into another
                                  // program's file.
                                  fs::create_symlink(base / "other.sqlite3",
                                                     where / SqlitePrefsStore::FileName);
                                  return where / SqlitePrefsStore::FileName;
                              },
                              "is a symbolic link"},
                      OddFile{"DataFolderIsALink",
                              [](const fs::path& base, const fs::path& where) {
                                  fs::create_directory(base / "elsewhere");
                                  fs::create_directory_symlink(base / "elsewhere", where);
                                  return where;
                              },
                              "is a symbolic link"},
                      OddFile{"DataFolderIsAFile",
                              [](const fs::path&, const fs::path& where) {
                                  std::ofstream(where) << "x";
                                  return where;
                              },
                              "is not a folder"},
                      OddFile{"StoreIsAFifo",
                              [](const fs::path&, const fs::path& where) {
                                  fs::create_directory(where);
                                  mkfifo((where / SqlitePrefsStore::FileName).c_str(), 0600);
                                  return where / SqlitePrefsStore::FileName;
                              },
                              "is a FIFO"},
                      OddFile{"LogIsALink",
                              [](const fs::path& base, const fs::path& where) {
                                  fs::create_directory(where);
                                  // Creates an empty target, so the link is not a dangling one.
                                  std::ofstream(base / "target") << "";
                                  fs::create_symlink(base / "target", where / "prefs.sqlite3-wal");
                                  return where / "prefs.sqlite3-wal";
                              },
                              "is a symbolic link"}),
    [](const ::testing::TestParamInfo<OddFile>& info) {
        return TestSupport::CaseName(info.param.name);
    });

TEST_F(SqlitePrefsStoreFailureTest, TheFolderIsMadeForTheUserAloneWhateverTheUmask) {
    // A umask of 0 takes no permission bits away, so owner-only access can come only from what the
    // store asks for. The umask belongs to the whole process and is put back right after the store
    // closes.
    const mode_t before = umask(0);
    { SqlitePrefsStore store(folder / "new" / "lumora", options); }
    umask(before);
    // Both levels are made by the store, so the parent is checked as well as the last folder.
    for (const fs::path& made : {folder / "new", folder / "new" / "lumora"}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
}

TEST_F(SqlitePrefsStoreFailureTest, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    MakeStore(folder);
    options.lockFolder = true;
    const fs::path file = folder / SqlitePrefsStore::FileName;
    auto first = std::make_unique<SqlitePrefsStore>(folder, options);
    // Taken while the first copy is open, so the files it keeps during play are part of the
    // expected state.
    const std::vector<std::string> listed = Listing(folder);
    try {
        SqlitePrefsStore second(folder, options);
        FAIL() << "a second copy opened the store";
    } catch (const PlatformError& error) {
        const std::string message = error.what();
        // rfind with position 0 matches at the very start or not at all, so the message must begin
        // with these words.
        EXPECT_EQ(message.rfind("Lumora is already running", 0), 0u) << message;
        EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
    }
    EXPECT_EQ(Listing(folder), listed);
    EXPECT_EQ(first->GetInt("CoinNum"), 700);
    first.reset();
    SqlitePrefsStore again(folder, options);
    EXPECT_EQ(again.GetInt("CoinNum"), 700);
}

TEST_F(SqlitePrefsStoreFailureTest, AStoreGoneBesideItsLogStartsFreshAndSaysWhereTheLogWent) {
    const fs::path file = folder / SqlitePrefsStore::FileName;
    fs::path wal = file;
    // Appends to the file name; the / operator would add a path component instead.
    wal += "-wal";
    {
        SqlitePrefsStore store(folder);
        // The copy has to be made while the store is open, because SQLite normally folds the log
        // into the main file and deletes it when the last connection closes.
        store.SetInt("CoinNum", 700);
        // The log as it is while the game runs, kept after the game has gone.
        fs::copy_file(wal, folder / "kept-wal");
    }
    fs::remove(file);
    fs::rename(folder / "kept-wal", wal);
    const std::string log = ReadBytes(wal);

    TestSupport::LogCapture logged;
    SqlitePrefsStore store(folder, options);
    const PrefsRecovery recovery = store.Recovery();
    EXPECT_EQ(recovery.cause, PrefsRecovery::Cause::Missing);
    EXPECT_EQ(recovery.kept, 0);
    ASSERT_FALSE(recovery.movedTo.empty());
    // The old log must be moved unchanged, not replayed: the fresh store has no CoinNum, and the
    // bytes at the reported place equal those saved before the start.
    EXPECT_EQ(ReadBytes(recovery.movedTo), log);
    EXPECT_FALSE(store.HasKey("CoinNum"));
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

TEST_F(SqlitePrefsStoreFailureTest, ADamagedStoreTellsWhatWasKeptAndWhereTheFileWent) {
    FillStore(folder, 40, 8);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    StoreFile(file).Scribble(RootPageOf(file, "sqlite_autoindex_prefs_1"));
    TestSupport::LogCapture logged;
    SqlitePrefsStore store(folder);
    const PrefsRecovery recovery = store.Recovery();
    EXPECT_EQ(recovery.cause, PrefsRecovery::Cause::Damaged);
    // 40 strings and CoinNum, as the damaged index takes no rows with it.
    EXPECT_EQ(recovery.kept, 41);
    EXPECT_EQ(recovery.movedTo, store.MovedAsidePath().string());
    EXPECT_TRUE(fs::exists(recovery.movedTo));
}

TEST_F(SqlitePrefsStoreFailureTest, AHealthyStoreHasNothingToTell) {
    MakeStore(folder);
    SqlitePrefsStore store(folder, options);
    EXPECT_EQ(store.Recovery().cause, PrefsRecovery::Cause::None);
}

}  // namespace
}  // namespace Engine::Tests
