// A store that cannot be used right now (another program holds it, the disk is full, no
// permission) stops the game with its path and is left exactly as it was; only SQLite's own
// verdict of damage moves a store aside, and then whatever can still be read goes along into
// the fresh store.

#include <gtest/gtest.h>
#include <sqlite3.h>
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
#include "Support/CaseName.h"
#include "Support/FaultyVfs.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace Engine::Tests {
namespace {

namespace fs = std::filesystem;
using Platform::PlatformError;
using Platform::SqlitePrefsStore;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
    explicit LockHolder(const fs::path& file) {
        sqlite3* opened = nullptr;
        sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        db.reset(opened);
        sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                     nullptr);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (db == nullptr) return;
        sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
        db.reset();
    }

  private:
    Engine::Platform::SqliteHandle::Connection db;
};

class SqlitePrefsStoreFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.busyTimeoutMs = 100;
        options.openAttempts = 2;
        options.vfs = FaultyVfs::Name;
    }

    // A healthy store holding a few values, closed again.
    void MakeStore(const fs::path& where) {
        SqlitePrefsStore store(where);
        store.SetString("Data",
                        R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":7,"maxLevelId":7})");
        store.SetInt("CoinNum", 700);
    }

    TestSupport::TempFolder folder{"lumora-store"};
    FaultyVfs vfs;
    SqlitePrefsStore::Options options;
};

struct UnusableCase {
    const char* name;
    bool existing;  // a store with the player's values is there already
    std::function<std::shared_ptr<void>(const fs::path& file, FaultyVfs& vfs)> arrange;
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
    const std::vector<std::string> listed = Listing(folder);

    std::shared_ptr<void> fault = c.arrange(file, vfs);
    TestSupport::LogCapture logged;
    try {
        SqlitePrefsStore store(where, options);
        FAIL() << "the store opened";
    } catch (const PlatformError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
    }
    fault.reset();
    vfs.FailWritesWith(0);
    vfs.FailOpensWith(0);
    vfs.OpenReadOnly(false);

    EXPECT_TRUE(logged.Problems().empty());
    EXPECT_EQ(Listing(folder), listed);  // nothing renamed, nothing left behind
    if (c.existing) {
        EXPECT_EQ(ReadBytes(file), before);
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

TEST_F(SqlitePrefsStoreFailureTest, AStoreReleasedWhileTheGameWaitsOpensNormally) {
    MakeStore(folder);
    LockHolder holder(folder / SqlitePrefsStore::FileName);
    options.busyTimeoutMs = 2000;
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.Release();
    });
    SqlitePrefsStore store(folder, options);
    release.join();
    EXPECT_EQ(store.GetInt("CoinNum"), 700);
    EXPECT_EQ(store.MovedAsidePath(), fs::path());
}

// The store's file as SQLite lays it out: pages of a fixed size, each b-tree page starting
// with its type (13 a table leaf, 10 an index leaf; page 1 after the 100-byte file header).
class StoreFile {
  public:
    explicit StoreFile(const fs::path& file) : path(file), bytes(ReadBytes(file)) {
        pageSize =
            (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        if (pageSize == 1) pageSize = 65536;
    }
    int Pages() const { return static_cast<int>(bytes.size() / pageSize); }
    int TypeOf(int page) const {
        const std::size_t at =
            static_cast<std::size_t>(page - 1) * pageSize + (page == 1 ? 100 : 0);
        return static_cast<unsigned char>(bytes[at]);
    }
    void Scribble(int page) {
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

int RootPageOf(const fs::path& file, const char* name) {
    using Engine::Platform::SqliteHandle;
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const SqliteHandle::Connection db(opened);
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1,
                       &prepared, nullptr);
    const SqliteHandle::Statement statement(prepared);
    sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
    return sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : 0;
}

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

TEST_F(SqlitePrefsStoreFailureTest, ADamagedIndexLosesNoValue) {
    const std::map<std::string, std::string> values = FillStore(folder, 40, 8);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    const int index = RootPageOf(file, "sqlite_autoindex_prefs_1");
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

TEST_F(SqlitePrefsStoreFailureTest, ADamagedPageOfValuesKeepsEveryValueThatCanStillBeRead) {
    const std::map<std::string, std::string> values = FillStore(folder, 300, 120);
    const fs::path file = folder / SqlitePrefsStore::FileName;
    StoreFile layout(file);
    std::vector<int> leaves;
    for (int page = 2; page <= layout.Pages(); ++page) {
        if (layout.TypeOf(page) == 13) leaves.push_back(page);
    }
    ASSERT_GE(leaves.size(), 4u);
    layout.Scribble(leaves[leaves.size() / 2]);

    TestSupport::LogCapture logged;
    SqlitePrefsStore store(folder);
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_GT(store.SavedFromDamage(), 0);
    EXPECT_LT(store.SavedFromDamage(), 301);
    int kept = 0;
    for (const auto& [key, value] : values) {
        if (std::optional<std::string> saved = store.GetString(key)) {
            EXPECT_EQ(*saved, value) << key;
            ++kept;
        }
    }
    kept += store.HasKey("CoinNum") ? 1 : 0;
    EXPECT_EQ(kept, store.SavedFromDamage());
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

}  // namespace
}  // namespace Engine::Tests
