/*
 * Checks how level ranges are read from JSON, either from the asset through LoadList or straight
 * from a string through FromText. The shared log capture matters as much as the returned list,
 * because the number of warnings is part of what is expected. Text that gives no array yields an
 * empty list and one warning, while rejected entries are dropped together under a single warning
 * and the usable ones are kept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Configs/UnlockProgressSO.h"
#include "Data/Const.h"
#include "Data/DataTestEnv.h"
#include "Engine/Log.h"
#include "Support/LogCapture.h"

namespace Tolvar::Tests {
namespace {

using Config::UnlockProgressSO;

class UnlockProgressSOTest : public DataTestEnv {
  protected:
    void SetUp() override { DataTestEnv::SetUp(); }
    void TearDown() override { DataTestEnv::TearDown(); }
    TestSupport::LogCapture logged;
};

TEST_F(UnlockProgressSOTest, ReadsTheRangesInFileOrder) {
    WriteAsset("config/unlock_progress.json",
               R"([{"levelStart": 0, "levelEnd": 5, "textTitle": "Prism", "textDes": "A prism",
                    "spriteThumb": "unlock_1"},
                   {"levelStart": 5, "levelEnd": 15, "textTitle": "Lens"}])");
    const auto list = UnlockProgressSO::LoadList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].levelStart, 0);
    EXPECT_EQ(list[0].levelEnd, 5);
    EXPECT_EQ(list[0].textTitle, "Prism");
    EXPECT_EQ(list[0].textDes, "A prism");
    EXPECT_EQ(list[0].spriteThumb, Engine::Sprite("unlock_1"));
    EXPECT_EQ(list[1].levelStart, 5);
    EXPECT_EQ(list[1].levelEnd, 15);
    EXPECT_TRUE(list[1].textDes.empty());
    EXPECT_FALSE(list[1].spriteThumb.IsValid());
    EXPECT_TRUE(logged.Warnings().empty());
}

TEST_F(UnlockProgressSOTest, MissingOrBrokenFileGivesNoRangesAndOneWarning) {
    // Nothing has been written in this test, so the load meets a missing asset.
    EXPECT_TRUE(UnlockProgressSO::LoadList().empty());
    EXPECT_EQ(logged.Warnings().size(), 1u);
    for (const char* text : {"[{\"levelStart\": 0", "{}", "", "null"}) {
        // Cleared on each round so that the one warning counted below belongs to this text and not
        // to the missing asset or an earlier text.
        logged.Clear();
        EXPECT_TRUE(UnlockProgressSO::FromText(std::string(text)).empty()) << text;
        EXPECT_EQ(logged.Warnings().size(), 1u) << text;
    }
}

TEST_F(UnlockProgressSOTest, UnusableEntriesAreLeftOutWithOneWarning) {
    const auto list = UnlockProgressSO::FromText(std::string(
        R"([{"levelStart": 0}, 7, {"levelStart": 1, "levelEnd": 4, "textTitle": 3},
            {"levelStart": 2, "levelEnd": 9}])"));
    // Only the last entry survives: the first has no levelEnd, the second is a number instead of
    // an object, and the third has a title that is not a string.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].levelStart, 2);
    EXPECT_EQ(list[0].levelEnd, 9);
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

// Bounds that would make the range's length or the percentage overflow ("-2147483648%").
TEST_F(UnlockProgressSOTest, RangesPastTheLevelIdsAreLeftOut) {
    const auto list = UnlockProgressSO::FromText(std::string(
        R"([{"levelStart": -2147483648, "levelEnd": 2147483647}, {"levelStart": -1, "levelEnd": 5},
            {"levelStart": 0, "levelEnd": 100000000}, {"levelStart": 0, "levelEnd": 9223372036854775807},
            {"levelStart": 0, "levelEnd": 18446744073709551615},
            {"levelStart": 0, "levelEnd": 99999999}])"));
    // The first two entries start below zero and the next three end above MaxLevelId, the last of
    // them even past the signed 64-bit range. 99999999 equals MaxLevelId and stays, so the upper
    // bound is inclusive.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].levelEnd, Data::Const::MaxLevelId);
    ASSERT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings()[0].find("5 unusable entries"), std::string::npos);
}

TEST_F(UnlockProgressSOTest, EmptyArrayIsNoRangesWithoutComplaint) {
    EXPECT_TRUE(UnlockProgressSO::FromText(std::string("[]")).empty());
    EXPECT_TRUE(logged.Warnings().empty());
}

}  // namespace
}  // namespace Tolvar::Tests
