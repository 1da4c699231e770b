#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Configs/UnlockProgressSO.h"
#include "Data/DataTestEnv.h"
#include "Engine/Log.h"

namespace Tolvar::Tests {
namespace {

using Config::UnlockProgressSO;

class UnlockProgressSOTest : public DataTestEnv {
  protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        Engine::Log::SetSink(previous);
        DataTestEnv::TearDown();
    }
    Engine::Log::Sink previous;
    std::vector<std::string> warnings;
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
    EXPECT_TRUE(warnings.empty());
}

TEST_F(UnlockProgressSOTest, MissingOrBrokenFileGivesNoRangesAndOneWarning) {
    EXPECT_TRUE(UnlockProgressSO::LoadList().empty());
    EXPECT_EQ(warnings.size(), 1u);
    for (const char* text : {"[{\"levelStart\": 0", "{}", "", "null"}) {
        warnings.clear();
        EXPECT_TRUE(UnlockProgressSO::FromText(std::string(text)).empty()) << text;
        EXPECT_EQ(warnings.size(), 1u) << text;
    }
}

TEST_F(UnlockProgressSOTest, UnusableEntriesAreLeftOutWithOneWarning) {
    const auto list = UnlockProgressSO::FromText(std::string(
        R"([{"levelStart": 0}, 7, {"levelStart": 1, "levelEnd": 4, "textTitle": 3},
            {"levelStart": 2, "levelEnd": 9}])"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].levelStart, 2);
    EXPECT_EQ(list[0].levelEnd, 9);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(UnlockProgressSOTest, EmptyArrayIsNoRangesWithoutComplaint) {
    EXPECT_TRUE(UnlockProgressSO::FromText(std::string("[]")).empty());
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace Tolvar::Tests
