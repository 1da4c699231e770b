// What every settings store promises, on disk and in memory alike: numbers in text read as
// numbers, a batch is written whole or not at all, a copy keeps the value exactly.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/MemoryPrefsStore.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/PrefsBatch.h"
#include "Support/CaseName.h"
#include "Support/FaultyVfs.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace Engine::Tests {
namespace {

namespace fs = std::filesystem;
using Platform::SqlitePrefsStore;

// One kind of store, and how to make its writes fail the way a full disk does.
class Backend {
  public:
    // Backends are owned and destroyed through unique_ptr<Backend>, so the destructor must be
    // virtual for the derived store and folder to be released.
    virtual ~Backend() = default;
    // The reference holds only until Reopened is called: the disk backend destroys the old store
    // there, so tests go on with the reference Reopened returns.
    virtual IPrefsStore& Store() = 0;
    virtual void FailWrites(bool fail) = 0;
    // What a later start finds (the same store in memory; the file opened afresh on disk).
    virtual IPrefsStore& Reopened() = 0;
};

class MemoryBackend : public Backend {
  public:
    IPrefsStore& Store() override { return store; }
    void FailWrites(bool fail) override { store.SetWritesFail(fail); }
    IPrefsStore& Reopened() override { return store; }

  private:
    MemoryPrefsStore store;
};

class SqliteBackend : public Backend {
  public:
    SqliteBackend() {
        SqlitePrefsStore::Options options;
        // FailWrites reaches the store through this named VFS; the store made in Reopened is not
        // given the name.
        options.vfs = FaultyVfs::Name;
        store = std::make_unique<SqlitePrefsStore>(folder, options);
    }
    ~SqliteBackend() override { store.reset(); }
    IPrefsStore& Store() override { return *store; }
    // SQLITE_FULL is SQLite's result code for a full disk; 0 ends the failures.
    void FailWrites(bool fail) override { vfs.FailWritesWith(fail ? SQLITE_FULL : 0); }
    IPrefsStore& Reopened() override {
        // Closes the old store first. With the assignment alone, the new store would be opened
        // while the old one still had the file open.
        store.reset();
        store = std::make_unique<SqlitePrefsStore>(folder);
        return *store;
    }

  private:
    // Declaration order matters: the VFS and the folder are built before the constructor body
    // opens the store, and are destroyed after it.
    FaultyVfs vfs;
    TestSupport::TempFolder folder{"lumora-contract"};
    std::unique_ptr<SqlitePrefsStore> store;
};

struct BackendCase {
    const char* name;
    // A factory instead of a finished backend, because the parameter is shared by the tests while
    // SetUp needs a fresh store for each.
    std::function<std::unique_ptr<Backend>()> make;
};

class PrefsStoreContract : public ::testing::TestWithParam<BackendCase> {
  protected:
    void SetUp() override { backend = GetParam().make(); }
    void TearDown() override { backend.reset(); }
    std::unique_ptr<Backend> backend;
};

TEST_P(PrefsStoreContract, TextThatHoldsAWholeNumberReadsAsThatNumber) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // Space around the number and a plus sign are accepted; exponents, fractions and trailing
    // words are not, even where the value is whole. 2147483648 is one past the largest int. The
    // smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {"900", 900},
        {" -7\n", -7},
        {"+12", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"9e2", std::nullopt},
        {"900.0", std::nullopt},
        {"", std::nullopt},
        {"12 coins", std::nullopt},
    };
    IPrefsStore& store = backend->Store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each pass overwrites the same key, so a number left from the pass before would show:
        // "2147483648" must give nothing, not the -2147483648 read just before it.
        store.SetString("CoinNum", c.text);
        EXPECT_EQ(store.GetInt("CoinNum"), c.number);
        EXPECT_EQ(store.GetString("CoinNum"), c.text);
    }
    // The conversion runs one way only: a value stored as a number does not read as text, and the
    // text stored before it is gone.
    store.SetInt("CoinNum", 5);
    EXPECT_EQ(store.GetString("CoinNum"), std::nullopt);
}

TEST_P(PrefsStoreContract, ABatchIsStoredWhole) {
    IPrefsStore& store = backend->Store();
    store.SetInt("CoinNum", 100);
    PrefsBatch win;
    win.SetString("Data", "level 2").SetInt("CoinNum", 150).SetInt("CoinNum", 200);
    EXPECT_EQ(win.Entries().size(), 2u);  // the later value of a key replaces the earlier
    EXPECT_TRUE(store.Apply(win));
    // An empty batch counts as success, and the reads below show that it leaves the earlier batch
    // in place.
    EXPECT_TRUE(store.Apply(PrefsBatch()));
    IPrefsStore& later = backend->Reopened();
    EXPECT_EQ(later.GetString("Data"), "level 2");
    EXPECT_EQ(later.GetInt("CoinNum"), 200);
}

TEST_P(PrefsStoreContract, ABatchThatCannotBeStoredLeavesEveryValueAsItWas) {
    IPrefsStore& store = backend->Store();
    store.SetString("Data", "level 1");
    store.SetInt("CoinNum", 100);
    TestSupport::LogCapture logged;
    backend->FailWrites(true);
    PrefsBatch win;
    // Two existing keys and one new one, so a batch stored in part would show either as a changed
    // value or as an added key.
    win.SetString("Data", "level 2").SetInt("CoinNum", 200).SetString("New", "value");
    EXPECT_FALSE(store.Apply(win));
    EXPECT_FALSE(store.CopyKey("Data", "Data.backup"));
    // Writes work again before the store is reopened, so the checks see what was stored and not a
    // disk that is still failing.
    backend->FailWrites(false);
    EXPECT_FALSE(logged.Warnings().empty());
    IPrefsStore& later = backend->Reopened();
    EXPECT_EQ(later.GetString("Data"), "level 1");
    EXPECT_EQ(later.GetInt("CoinNum"), 100);
    EXPECT_FALSE(later.HasKey("New"));
    EXPECT_FALSE(later.HasKey("Data.backup"));
}

TEST_P(PrefsStoreContract, ACopyKeepsTheValueAndItsKind) {
    IPrefsStore& store = backend->Store();
    store.SetString("Data", "{not json");
    store.SetInt("CoinNum", -3);
    // The target already holds a value, which the copy must replace.
    store.SetString("Data.backup", "an older backup");
    EXPECT_TRUE(store.CopyKey("Data", "Data.backup"));
    EXPECT_TRUE(store.CopyKey("CoinNum", "CoinNum.backup"));
    // A missing source makes the copy fail, and no target key may appear.
    EXPECT_FALSE(store.CopyKey("Missing", "Missing.backup"));
    IPrefsStore& later = backend->Reopened();
    EXPECT_EQ(later.GetString("Data.backup"), "{not json");
    EXPECT_EQ(later.GetInt("CoinNum.backup"), -3);
    EXPECT_EQ(later.GetString("CoinNum.backup"), std::nullopt);
    EXPECT_FALSE(later.HasKey("Missing.backup"));
    EXPECT_EQ(later.GetString("Data"), "{not json");
}

// Each test above runs once for each case listed here, so a further kind of store needs only its
// Backend and one more BackendCase.
INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsStoreContract,
    ::testing::Values(BackendCase{"Memory", [] { return std::make_unique<MemoryBackend>(); }},
                      BackendCase{"Sqlite", [] { return std::make_unique<SqliteBackend>(); }}),
    [](const ::testing::TestParamInfo<BackendCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

}  // namespace
}  // namespace Engine::Tests
