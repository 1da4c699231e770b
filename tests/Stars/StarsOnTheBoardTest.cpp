// Stars earned on a real board: a one-tap level with a block off the beam's way, tapped to add
// taps without changing the board; its fewest taps set in the ratings. Each win's stars must be
// in the same single write as its progress and coins, and a replay keeps the best.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Prefs.h"
#include "Engine/PrefsBatch.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Stars/LevelRatings.h"
#include "Stars/RecordingStore.h"
#include "Stars/StarAttempt.h"
#include "Stars/StarStore.h"
#include "Stars/StarsFeature.h"
#include "Support/BoardWorld.h"

namespace Tolvar::Tests {
namespace {

using Stars::StarStore;

// Source at (0, 0) facing up; one turn faces the crystal at (0, 3). The straight block at
// (5, 5) is on no beam's way. The countdown is `seconds` long.
std::string Level(int seconds = 300) {
    return "0|6|6|" + std::to_string(seconds) + "|0,0,10,0,1;0,3,0,0,1;5,5,3,0,-1||";
}
constexpr Int2 kSource{0, 0};
constexpr Int2 kAside{5, 5};

class StarsOnTheBoard : public BoardWorld {
  protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // The same headless world with a store that tells each write apart.
        app.reset();
        Engine::AppBackends backends = Engine::Platform::CreateHeadlessTestBackends();
        auto owned = std::make_unique<RecordingStore>();
        store = owned.get();
        backends.prefs = std::move(owned);
        app = std::make_unique<Engine::App>(std::move(backends));
        Stars::StarsFeature::Install();
    }
    void TearDown() override {
        Stars::StarsFeature::Uninstall();
        BoardWorld::TearDown();
    }
    static void Rate(int fewest) {
        Stars::LevelRatings::Use(
            Stars::LevelRatings::Parse("0|" + std::to_string(fewest) + "|1.0\n"));
    }
    // Plays the level again from the start, taps the block aside `extraTaps` times, then the
    // source, and waits for the win.
    void WinWith(int extraTaps, int seconds = 300) {
        Play(Level(seconds));
        seenBatches = store->batches.size();
        const std::size_t before = ended.size();
        for (int i = 0; i < extraTaps; ++i) Tap(kAside);
        Tap(kSource);
        ASSERT_TRUE(app->StepUntil([&] { return ended.size() > before; }, 3.0f, Frame));
        ASSERT_EQ(ended.back().result, LevelResult::Win);
    }
    // The one batch written since the level started.
    std::vector<std::string> TheWinsWrite() {
        EXPECT_EQ(store->batches.size(), seenBatches + 1);
        if (store->batches.size() <= seenBatches) return {};
        seenBatches = store->batches.size();
        return store->batches.back();
    }
    static bool Holds(const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    RecordingStore* store = nullptr;
    std::size_t seenBatches = 0;
};

struct TapCase {
    const char* name;
    int fewest;  // as rated
    int extraTaps;
    int stars;
};

class StarsForTaps : public StarsOnTheBoard, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StarsForTaps, AreStoredInTheWinsOneWrite) {
    const TapCase& c = GetParam();
    Rate(c.fewest);
    WinWith(c.extraTaps);
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), c.extraTaps + 1);
    EXPECT_EQ(Stars::StarAttempt::Current().EarnedStars(), c.stars);
    const std::vector<std::string> write = TheWinsWrite();
    EXPECT_TRUE(Holds(write, Data::Keys::UserDataKey));
    EXPECT_TRUE(Holds(write, StarStore::Key(0)));
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), c.stars);
    // Nothing of the stars went to the store outside that write.
    EXPECT_FALSE(Holds(store->single, StarStore::Key(0)));
    EXPECT_NE(Engine::Prefs::GetString(Data::Keys::UserDataKey).find("\"currentLevelId\":1"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, StarsForTaps,
    ::testing::Values(TapCase{"InTheFewest", 1, 0, 3}, TapCase{"OneOver", 1, 1, 2},
                      TapCase{"TwoOver", 1, 2, 2}, TapCase{"ThreeOver", 1, 3, 1},
                      TapCase{"FewestOfFour", 4, 3, 3}, TapCase{"FourOverFewestOfTwo", 2, 5, 1}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(StarsOnTheBoard, ARevivedWinInTheFewestEarnsTwo) {
    Rate(2);
    Play(Level(2));
    Tap(kAside);  // starts the two-second countdown
    ASSERT_TRUE(app->StepUntil([&] { return !ended.empty(); }, 5.0f, Frame));
    ASSERT_EQ(ended.back().result, LevelResult::Lose);
    Target()->OnRevive(40);  // as the lose popup's play-on does
    ASSERT_EQ(Data::GameData::UsedReviveCounter(), 1);
    Tap(kSource);
    ASSERT_TRUE(app->StepUntil([&] { return ended.size() == 2; }, 3.0f, Frame));
    ASSERT_EQ(ended.back().result, LevelResult::Win);
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 2);
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 2);
}

TEST_F(StarsOnTheBoard, ALevelWithNoRatingEarnsTheWinsStar) {
    Stars::LevelRatings::Use(Stars::LevelRatings::Parse("7|1|1.0\n"));  // another level's
    WinWith(0);
    EXPECT_EQ(Stars::StarAttempt::Current().FewestTaps(), std::nullopt);
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 1);
}

TEST_F(StarsOnTheBoard, ABetterReplayRaisesTheStarsAndAWorseOneLeavesThem) {
    Rate(1);
    WinWith(3);
    EXPECT_TRUE(Holds(TheWinsWrite(), StarStore::Key(0)));
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 1);

    WinWith(1);  // better: two
    EXPECT_TRUE(Holds(TheWinsWrite(), StarStore::Key(0)));
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 2);

    WinWith(0);  // better: three
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 3);
    EXPECT_EQ(Stars::StarAttempt::Current().BestStars(), 3);

    // Worse: the win is stored, the stars are not touched.
    WinWith(3);
    EXPECT_EQ(Stars::StarAttempt::Current().EarnedStars(), 1);
    EXPECT_EQ(Stars::StarAttempt::Current().BestStars(), 3);
    const std::vector<std::string> worse = TheWinsWrite();
    EXPECT_TRUE(Holds(worse, Data::Keys::UserDataKey));
    EXPECT_FALSE(Holds(worse, StarStore::Key(0)));
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 3);
}

TEST_F(StarsOnTheBoard, InstallingAgainCountsEachTapOnce) {
    Stars::StarsFeature::Install();
    Rate(1);
    WinWith(2);
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 3);
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(0), -1), 2);
}

TEST_F(StarsOnTheBoard, WithoutTheFeatureAWinStoresWhatItAlwaysStored) {
    Stars::StarsFeature::Uninstall();
    Rate(1);
    WinWith(0);
    const std::vector<std::string> write = TheWinsWrite();
    EXPECT_TRUE(Holds(write, Data::Keys::UserDataKey));
    EXPECT_FALSE(Holds(write, StarStore::Key(0)));
    EXPECT_FALSE(Engine::Prefs::HasKey(StarStore::Key(0)));
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 0);
}

// A stored value the game never writes reads as none, is kept aside before the next win
// writes over it, and that win's stars are stored as usual.
struct OddValue {
    const char* name;
    std::variant<int, std::string> stored;
};

class StarsOverAnOddValue : public StarsOnTheBoard,
                            public ::testing::WithParamInterface<OddValue> {};

TEST_P(StarsOverAnOddValue, IsKeptAsideAndReadAsNone) {
    const OddValue& c = GetParam();
    const std::string key = StarStore::Key(0);
    if (const int* number = std::get_if<int>(&c.stored)) {
        store->MemoryPrefsStore::SetInt(key, *number);
    } else {
        store->MemoryPrefsStore::SetString(key, std::get<std::string>(c.stored));
    }
    EXPECT_EQ(StarStore::Read(0).stars, 0);
    EXPECT_EQ(logged.Warnings().size(), 1u);
    EXPECT_NE(logged.Warnings().at(0).find("Stars0.backup"), std::string::npos);
    EXPECT_EQ(StarStore::Read(0).stars, 0);
    EXPECT_EQ(logged.Warnings().size(), 1u) << "kept aside once";

    Rate(1);
    WinWith(2);
    EXPECT_EQ(Engine::Prefs::GetInt(key, -1), 2);
    Engine::IPrefsStore& raw = Engine::Prefs::Store();
    if (const int* number = std::get_if<int>(&c.stored)) {
        EXPECT_EQ(raw.GetInt(StarStore::BackupKey(0)), *number);
        EXPECT_EQ(raw.GetString(StarStore::BackupKey(0)), std::nullopt);
    } else {
        EXPECT_EQ(raw.GetString(StarStore::BackupKey(0)), std::get<std::string>(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StarsOverAnOddValue,
                         ::testing::Values(OddValue{"Zero", 0}, OddValue{"Four", 4},
                                           OddValue{"Negative", -3}, OddValue{"Huge", 2147483647},
                                           OddValue{"Text", std::string("three")},
                                           OddValue{"NumberAsText", std::string("2")}),
                         [](const ::testing::TestParamInfo<OddValue>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StarsOnTheBoard, AnOddValueThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string key = StarStore::Key(0);
    store->MemoryPrefsStore::SetInt(key, 9);
    store->SetWritesFail(true);  // the copy to the backup key fails
    const StarStore::Stored read = StarStore::Read(0);
    EXPECT_EQ(read.stars, 0);
    EXPECT_FALSE(read.writable);
    Engine::PrefsBatch batch;
    EXPECT_EQ(StarStore::AddBetterTo(batch, 0, 3), 3);  // earned, shown, but not stored
    EXPECT_TRUE(batch.Empty());
    store->SetWritesFail(false);
    EXPECT_EQ(Engine::Prefs::GetInt(key, -1), 9);
    EXPECT_FALSE(Engine::Prefs::HasKey(StarStore::BackupKey(0)));
    ASSERT_FALSE(logged.Warnings().empty());
    EXPECT_NE(logged.Warnings().back().find("left as they are"), std::string::npos);
}

}  // namespace
}  // namespace Tolvar::Tests
