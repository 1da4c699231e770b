/*
 * Pins down how UserData is written to and read back from JSON, since the text is compared
 * character for character. Writing has one fixed form, while reading is lenient about spacing and
 * order and grades its input as Complete, MissingMembers, BadMembers or Unreadable. The tests for
 * reading reuse one target object, so they also show what a failed read leaves in it.
 */
#include <gtest/gtest.h>

#include "Data/UserData.h"

namespace Tolvar::Tests {
namespace {

using Data::UserData;

TEST(UserDataTest, WritesCompactJsonInMemberOrder) {
    UserData data;
    EXPECT_EQ(data.ToJson(),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":-1})");
    data.currentLevelId = 12;
    data.maxLevelId = 12;
    EXPECT_EQ(data.ToJson(),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":12,"maxLevelId":12})");
}

TEST(UserDataTest, ReadsWhatItWrites) {
    UserData data;
    data.appOpenCount = -4;
    data.firstOpen = 1;
    data.currentLevelId = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // plain literal.
    data.maxLevelId = -2147483647 - 1;
    UserData back;
    EXPECT_EQ(UserData::FromJson(data.ToJson(), back), UserData::ReadResult::Complete);
    EXPECT_EQ(back, data);
}

TEST(UserDataTest, ReadAcceptsWhiteSpaceAndAnyMemberOrder) {
    UserData back;
    EXPECT_EQ(
        UserData::FromJson(
            " { \"maxLevelId\" : 3 , \"currentLevelId\":4,\"firstOpen\":1,\"appOpenCount\":2 }",
            back),
        UserData::ReadResult::Complete);
    EXPECT_EQ(back.appOpenCount, 2);
    EXPECT_EQ(back.firstOpen, 1);
    EXPECT_EQ(back.currentLevelId, 4);
    EXPECT_EQ(back.maxLevelId, 3);
}

TEST(UserDataTest, ReadResultTellsHowMuchWasUsable) {
    UserData back;
    EXPECT_EQ(UserData::FromJson("not json", back), UserData::ReadResult::Unreadable);
    EXPECT_EQ(back, UserData());
    EXPECT_EQ(UserData::FromJson("42", back), UserData::ReadResult::Unreadable);
    EXPECT_EQ(UserData::FromJson(R"({"maxLevelId":5})", back),
              UserData::ReadResult::MissingMembers);
    EXPECT_EQ(back.maxLevelId, 5);
    EXPECT_EQ(back.currentLevelId, 0);
    EXPECT_EQ(UserData::FromJson(R"({"maxLevelId":true,"currentLevelId":-2147483649})", back),
              UserData::ReadResult::BadMembers);
    // The previous read left maxLevelId at 5, so equality with a fresh object shows that bad
    // members fall back to defaults instead of keeping old values. The number -2147483649 is one
    // below the int range.
    EXPECT_EQ(back, UserData());
}

}  // namespace
}  // namespace Tolvar::Tests
