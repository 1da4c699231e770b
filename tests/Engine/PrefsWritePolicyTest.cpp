// A write that fails (a full disk, a store another program holds) loses nothing: the values are
// kept, read back as the game set them, said to have failed, and stored whole by the next write
// or at exit. While the start holds writes, nothing reaches the store at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/MemoryPrefsStore.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "Engine/ProcessState.h"
#include "Support/CaseName.h"
#include "Support/ExpectLoggedError.h"
#include "Support/LogCapture.h"

namespace Engine::Tests {
namespace {

// The store Prefs uses while no App runs.
MemoryPrefsStore& Disk() {
    return ProcessState::Get<MemoryPrefsStore>();
}

class PrefsWritePolicy : public ::testing::Test {
  protected:
    void SetUp() override { ProcessState::Reset(); }
    void TearDown() override { ProcessState::Reset(); }
};

struct FailedWrite {
    const char* name;
    std::function<void()> write;  // writes "CoinNum" = 160 and "Data" = "won"
};

class AFailedWrite : public PrefsWritePolicy, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(AFailedWrite, IsKeptToldAndStoredWholeByTheNextWrite) {
    Disk().SetInt("CoinNum", 100);
    Disk().SetString("Data", "before");
    TestSupport::LogCapture logged;
    Disk().SetWritesFail(true);
    GetParam().write();

    // Nothing reached the store, yet the game reads what it set, and knows why it is not stored.
    EXPECT_EQ(Disk().GetInt("CoinNum"), 100);
    EXPECT_EQ(Disk().GetString("Data"), "before");
    EXPECT_EQ(Prefs::GetInt("CoinNum"), 160);
    EXPECT_EQ(Prefs::GetString("Data"), "won");
    EXPECT_TRUE(Prefs::HasUnstored());
    ASSERT_TRUE(Prefs::SaveProblem().has_value());
    EXPECT_EQ(*Prefs::SaveProblem(), "writes fail");
    EXPECT_FALSE(logged.Warnings().empty());

    // Still failing: a second write keeps both.
    Prefs::SetInt("SoundEnable", 0);
    EXPECT_EQ(Disk().GetInt("SoundEnable"), std::nullopt);
    EXPECT_EQ(Prefs::GetInt("SoundEnable", 1), 0);

    // The disk has room again: the next write, of anything, stores everything kept.
    Disk().SetWritesFail(false);
    Prefs::SetInt("MusicEnable", 1);
    EXPECT_EQ(Disk().GetInt("CoinNum"), 160);
    EXPECT_EQ(Disk().GetString("Data"), "won");
    EXPECT_EQ(Disk().GetInt("SoundEnable"), 0);
    EXPECT_EQ(Disk().GetInt("MusicEnable"), 1);
    EXPECT_FALSE(Prefs::HasUnstored());
    EXPECT_EQ(Prefs::SaveProblem(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AFailedWrite,
                         ::testing::Values(FailedWrite{"OneBatch",
                                                       [] {
                                                           EXPECT_FALSE(Prefs::Apply(
                                                               PrefsBatch()
                                                                   .SetInt("CoinNum", 160)
                                                                   .SetString("Data", "won")));
                                                       }},
                                           FailedWrite{"SingleValues",
                                                       [] {
                                                           Prefs::SetInt("CoinNum", 160);
                                                           Prefs::SetString("Data", "won");
                                                       }}),
                         [](const ::testing::TestParamInfo<FailedWrite>& info) {
                             return TestSupport::CaseName(info.param.name);
                         });

TEST_F(PrefsWritePolicy, TheExitsFlushStoresWhatWasKeptAndALaterValueWins) {
    TestSupport::LogCapture logged;
    Disk().SetWritesFail(true);
    Prefs::SetInt("CoinNum", 160);
    Prefs::SetInt("CoinNum", 220);  // spent and earned again while the disk was full
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_TRUE(Prefs::HasUnstored());
    Disk().SetWritesFail(false);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(Disk().GetInt("CoinNum"), 220);
    EXPECT_EQ(Prefs::SaveProblem(), std::nullopt);
    EXPECT_TRUE(Prefs::Flush());  // nothing left: no write at all
}

TEST_F(PrefsWritePolicy, ResettingEverythingDropsWhatWasKept) {
    TestSupport::LogCapture logged;
    Disk().SetWritesFail(true);
    Prefs::SetInt("CoinNum", 160);
    Disk().SetWritesFail(false);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("CoinNum"));
    EXPECT_FALSE(Prefs::HasUnstored());
    EXPECT_EQ(Prefs::SaveProblem(), std::nullopt);
}

struct HeldWrite {
    const char* name;
    std::function<void()> write;
};

class AHeldWrite : public PrefsWritePolicy, public ::testing::WithParamInterface<HeldWrite> {};

TEST_P(AHeldWrite, ChangesNothingInTheStore) {
    Disk().SetInt("CoinNum", 100);
    Disk().SetString("Data", "level 13");
    Prefs::HoldWrites();
    {
        TestSupport::ExpectLoggedError refused("nothing may be written");
        GetParam().write();
    }
    EXPECT_EQ(Disk().GetInt("CoinNum"), 100);
    EXPECT_EQ(Disk().GetString("Data"), "level 13");
    EXPECT_FALSE(Disk().HasKey("Data.backup"));
    EXPECT_FALSE(Prefs::HasUnstored());
    Prefs::ReleaseWrites();
    Prefs::SetInt("CoinNum", 120);
    EXPECT_EQ(Disk().GetInt("CoinNum"), 120);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AHeldWrite,
    ::testing::Values(
        HeldWrite{"SetInt", [] { Prefs::SetInt("CoinNum", 0); }},
        HeldWrite{"SetString", [] { Prefs::SetString("Data", "level 1"); }},
        HeldWrite{"Batch",
                  [] { EXPECT_FALSE(Prefs::Apply(PrefsBatch().SetString("Data", "level 1"))); }},
        HeldWrite{"Copy", [] { Prefs::CopyKey("Data", "Data.backup"); }},
        HeldWrite{"Delete", [] { Prefs::DeleteKey("Data"); }},
        HeldWrite{"DeleteAll", [] { Prefs::DeleteAll(); }}),
    [](const ::testing::TestParamInfo<HeldWrite>& info) {
        return TestSupport::CaseName(info.param.name);
    });

struct OddValue {
    const char* name;
    std::function<void()> stored;     // what another program left under "Key"
    std::function<void()> write;      // what the game writes over it
    std::optional<std::string> text;  // the backup's text, if a text
    std::optional<int> number;        // the backup's number, if a number
};

class AnOddStoredValue : public PrefsWritePolicy, public ::testing::WithParamInterface<OddValue> {};

TEST_P(AnOddStoredValue, IsCopiedWholeToItsBackupBeforeTheWrite) {
    const OddValue& c = GetParam();
    c.stored();
    TestSupport::LogCapture logged;
    c.write();
    EXPECT_EQ(Disk().GetString("Key.backup"), c.text);
    if (c.number) {
        EXPECT_EQ(Disk().GetInt("Key.backup"), c.number);
    }
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

const std::string kWithNul = std::string("{\"a\":1}") + '\0' + "after the NUL";

INSTANTIATE_TEST_SUITE_P(
    Cases, AnOddStoredValue,
    ::testing::Values(OddValue{"TextWithBytesAfterANul", [] { Disk().SetString("Key", kWithNul); },
                               [] { Prefs::SetString("Key", "{}"); }, kWithNul, std::nullopt},
                      OddValue{"TextWhereTheGameWritesANumber",
                               [] { Disk().SetString("Key", "1 "); },
                               [] { Prefs::SetInt("Key", 0); }, "1 ", 1},
                      OddValue{"NumberWhereTheGameWritesText", [] { Disk().SetInt("Key", 7); },
                               [] { Prefs::SetString("Key", "x"); }, std::nullopt, 7}),
    [](const ::testing::TestParamInfo<OddValue>& info) {
        return TestSupport::CaseName(info.param.name);
    });

TEST_F(PrefsWritePolicy, AValueOfTheGamesOwnKindIsWrittenWithoutABackup) {
    Disk().SetInt("CoinNum", 100);
    Disk().SetString("Data", "{}");
    TestSupport::LogCapture logged;
    Prefs::SetInt("CoinNum", 160);
    Prefs::SetString("Data", "{\"a\":1}");
    EXPECT_FALSE(Disk().HasKey("CoinNum.backup"));
    EXPECT_FALSE(Disk().HasKey("Data.backup"));
    EXPECT_TRUE(logged.Problems().empty());
}

}  // namespace
}  // namespace Engine::Tests
