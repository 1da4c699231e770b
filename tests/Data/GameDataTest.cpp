/*
 * Checks how GameData turns stored progress and a catalogue into the level to play, and what it
 * writes back. A typical test loads the user data, sets a catalogue, picks an id, calls LoadLevel
 * and reads the chosen record, mirror and colours. Ids past the authored range fold back into the
 * catalogue by steps of 20 and become replays, which a retry keeps except at position 0. Other
 * tests cover the stored record: what is read from a damaged one, when it is copied aside and when
 * writing over it is refused. GameData is static, so the fixture's reset keeps the tests apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Data/Const.h"
#include "Data/DataTestEnv.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Data/RandomFlipType.h"
#include "Data/RandomFlipTypeName.h"
#include "Engine/MemoryPrefsStore.h"
#include "Engine/Prefs.h"
#include "Support/CaseName.h"
#include "Support/LogCapture.h"

namespace Tolvar::Tests {
namespace {

using Data::GameData;
using Data::Keys;
using Data::RandomFlipType;

// The environment configures 40 authored levels, so with a catalogue of 60 the ids 0 to 39 play in
// order and 40 onwards are replays. Tests that need another split call SetNumOfLevels before
// StartWith.
class GameDataTest : public DataTestEnv {
  protected:
    // Starts the game data on an empty store with the given catalogue.
    void StartWith(int catalogueSize) {
        // The user data comes first because loading it forgets the chosen record and can bring in
        // a catalogue from the asset folder; the one set afterwards is the one the test plays. A
        // record the test stored beforehand is read here.
        GameData::LoadUserData();
        GameData::SetLevelsData(Catalogue(catalogueSize));
    }
    // The level chosen for `id`, as a fresh trip to that level would choose it.
    const LevelData* Choose(int id) {
        // Without the reset, LoadLevel would take the call for a retry and keep the replay chosen
        // before.
        GameData::ResetRandomLevel();
        GameData::OnPlayASpecifiedLevel(id);
        // An ASSERT needs a function returning void, so a failed load is noted here and the
        // callers check the pointer for null.
        EXPECT_TRUE(GameData::LoadLevel());
        return GameData::CurrentLevelData();
    }
    // Sorting a copy and comparing it with 0 to 7 rules out duplicates and values outside the
    // range in one step. Index 4 is checked on the unsorted array, since sorting loses the
    // positions.
    static bool IsPermutationWithGreenFixed(const std::array<int, 8>& colors) {
        std::array<int, 8> sorted = colors;
        std::sort(sorted.begin(), sorted.end());
        return colors[4] == 4 && sorted == std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7};
    }
};

TEST_F(GameDataTest, FirstStartStoresTheDefaultRecordAndPlaysLevelOne) {
    // The asset has to be in place before the load: this test sets no catalogue itself, so the two
    // records counted below can come only from here.
    WriteAsset("lumora_levels.txt", "0|6|6|300||@1|6|6|120||@");
    ASSERT_FALSE(Engine::Prefs::HasKey(Keys::UserDataKey));
    GameData::LoadUserData();
    // The whole text is compared, so member order and spacing count too. A maxLevelId of -1 means
    // no level has been reached by a win, which keeps it apart from level 0.
    EXPECT_EQ(Engine::Prefs::GetString(Keys::UserDataKey),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":-1})");
    EXPECT_EQ(GameData::LevelsData().ListLevelData().size(), 2u);
    ASSERT_TRUE(GameData::LoadLevel());
    ASSERT_NE(GameData::CurrentLevelData(), nullptr);
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 0);
    EXPECT_FALSE(GameData::IsRandomLevel());
    EXPECT_EQ(GameData::CurrentLevelIdDisplay(), 1);
}

// A record with the four known members, each a number within its limits, is read without a backup
// copy being made.
TEST_F(GameDataTest, StoredRecordIsReadBack) {
    Engine::Prefs::SetString(
        Keys::UserDataKey,
        R"({"appOpenCount":3,"firstOpen":1,"currentLevelId":12,"maxLevelId":12})");
    GameData::LoadUserData();
    EXPECT_EQ(GameData::UserData().appOpenCount, 3);
    EXPECT_EQ(GameData::UserData().firstOpen, 1);
    EXPECT_EQ(GameData::CurrentLevelId(), 12);
    EXPECT_EQ(GameData::UserData().maxLevelId, 12);
    EXPECT_FALSE(GameData::IsRandomLevel());
    EXPECT_FALSE(Engine::Prefs::HasKey(Keys::UserDataBackupKey));
}

// With 40 authored levels the last authored id is 39, so a current id of 40 is the first replay.
// The mark is already set by LoadUserData, before LoadLevel has chosen a record.
TEST_F(GameDataTest, StoredProgressPastTheAuthoredRangeMarksAReplay) {
    Engine::Prefs::SetString(
        Keys::UserDataKey,
        R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":40,"maxLevelId":39})");
    GameData::LoadUserData();
    EXPECT_TRUE(GameData::IsRandomLevel());
}

// A win raises the current id from 0 to 1, lifts the highest from -1 to the same value and saves
// the record at once, with no separate SaveUserData call.
TEST_F(GameDataTest, WinningLevelZeroStoresLevelOneAsCurrentAndHighest) {
    StartWith(60);
    GameData::UpdateUserDataWhenWinning();
    EXPECT_EQ(Engine::Prefs::GetString(Keys::UserDataKey),
              R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":1,"maxLevelId":1})");
}

// The current id may pass the authored range but the highest may not: winning 39 moves the current
// id to 40, while maxLevelId stays at 39 because 40 is not below the count of 40.
TEST_F(GameDataTest, WinningTheLastAuthoredLevelLeavesTheHighestBelowTheRange) {
    StartWith(60);
    GameData::OnPlayASpecifiedLevel(39);
    GameData::UserData().maxLevelId = 39;
    GameData::UpdateUserDataWhenWinning();
    EXPECT_EQ(GameData::CurrentLevelId(), 40);
    EXPECT_EQ(GameData::UserData().maxLevelId, 39);
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_TRUE(GameData::IsRandomLevel());
}

// One row gives an id and the catalogue position, replay mark and mirror it must lead to. For a
// row that is not a replay, flip is used just in the test's name.
struct ReplayCase {
    int currentLevelId;
    int position;
    bool random;
    RandomFlipType flip;
};

class GameDataReplayTable : public GameDataTest,
                            public ::testing::WithParamInterface<ReplayCase> {};

// 60 records, 40 of them offered as authored levels.
TEST_P(GameDataReplayTable, ChoosesRecordAndMirror) {
    const ReplayCase& c = GetParam();
    StartWith(60);
    const LevelData* level = Choose(c.currentLevelId);
    ASSERT_NE(level, nullptr);
    // Addresses are compared, not ids: the current level must be the catalogue's own record at
    // that position, not a copy of it.
    EXPECT_EQ(level, &GameData::LevelsData().ListLevelData()[c.position]);
    EXPECT_EQ(GameData::IsRandomLevel(), c.random);
    if (c.random) {
        EXPECT_EQ(GameData::CurrentRandomFlipType(), c.flip);
        EXPECT_EQ(GameData::LevelIdRandom(), c.position);
        EXPECT_TRUE(IsPermutationWithGreenFixed(GameData::ListRandomColors()));
    }
}

// An id past the end steps back by 20 until it is below 60, and the number of steps picks the
// mirror. 45 needs no step, so it is a replay without a mirror; 60 takes one to 40 (horizontal),
// 80 two (vertical), 100 three (both) and 120 four, which starts the cycle again with none.
INSTANTIATE_TEST_SUITE_P(Catalogue60, GameDataReplayTable,
                         ::testing::Values(ReplayCase{39, 39, false, RandomFlipType::None},
                                           ReplayCase{45, 45, true, RandomFlipType::None},
                                           ReplayCase{60, 40, true, RandomFlipType::FlipHorizontal},
                                           ReplayCase{79, 59, true, RandomFlipType::FlipHorizontal},
                                           ReplayCase{80, 40, true, RandomFlipType::FlipVertical},
                                           ReplayCase{100, 40, true, RandomFlipType::FlipAll},
                                           ReplayCase{120, 40, true, RandomFlipType::None}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                             const ReplayCase& c = info.param;
                             // GoogleTest needs a unique name for each row, made of letters,
                             // digits and underscores. Id and position together already tell the
                             // rows apart.
                             return "Level" + std::to_string(c.currentLevelId) + "_Position" +
                                    std::to_string(c.position) +
                                    (c.random ? "_Random_" : "_InOrder_") +
                                    RandomFlipTypeName(c.flip);
                         });

// With 100 records the replays past the end come from the last 20, positions 80 to 99. For example
// 147 takes three steps, 127, 107, 87, so it plays record 87 with both mirrors.
TEST_F(GameDataTest, MirrorCyclesEveryTwentyLevelsPastACatalogueOfHundred) {
    SetNumOfLevels(100);
    StartWith(100);
    const struct {
        int first;
        RandomFlipType flip;
    } bands[] = {{100, RandomFlipType::FlipHorizontal},
                 {120, RandomFlipType::FlipVertical},
                 {140, RandomFlipType::FlipAll},
                 {160, RandomFlipType::None},
                 {180, RandomFlipType::FlipHorizontal}};
    for (const auto& band : bands) {
        for (int j : {0, 7, 19}) {
            // The last band is there to show that the cycle starts again after None, for which its
            // first id, 180, is enough: five steps give the same mirror as one.
            if (band.first == 180 && j != 0) continue;
            const LevelData* level = Choose(band.first + j);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->Id(), 80 + j) << band.first + j;
            EXPECT_EQ(GameData::CurrentRandomFlipType(), band.flip) << band.first + j;
            // FlipAll has to answer yes to both the horizontal and the vertical question, so each
            // check accepts two of the mirror types.
            EXPECT_EQ(GameData::IsRandomWithFlipHorizontal(),
                      band.flip == RandomFlipType::FlipHorizontal ||
                          band.flip == RandomFlipType::FlipAll);
            EXPECT_EQ(
                GameData::IsRandomWithFlipVertical(),
                band.flip == RandomFlipType::FlipVertical || band.flip == RandomFlipType::FlipAll);
        }
    }
}

// The fold goes by 20 whatever the catalogue's size: 125 - 20 = 105 is already below 120, so one
// step is enough and the mirror is horizontal.
TEST_F(GameDataTest, CatalogueOfHundredTwentyFoldsOneStep) {
    SetNumOfLevels(120);
    StartWith(120);
    const LevelData* level = Choose(125);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id(), 105);
    EXPECT_EQ(GameData::CurrentRandomFlipType(), RandomFlipType::FlipHorizontal);
}

// Before the first draw the map is the identity, so a first draw that moves the seven free colours
// leaves none of them showing as itself.
TEST_F(GameDataTest, FirstColourMapAfterStartMovesEveryColourButGreen) {
    StartWith(60);
    Choose(45);
    const auto& colors = GameData::ListRandomColors();
    ASSERT_TRUE(IsPermutationWithGreenFixed(colors));
    for (int c = 0; c < 8; ++c) {
        if (c == 4) continue;
        EXPECT_NE(colors[c], c) << "colour " << c;
    }
}

// A draw starts from the previous order and not from the identity, so two replays in a row share
// no colour but green. A plain shuffle of seven would leave at least one in place in about 63% of
// draws, so 30 rounds would hardly pass by luck.
TEST_F(GameDataTest, EachDrawIsOneCycleAwayFromThePreviousOrder) {
    StartWith(60);
    std::array<int, 8> previous = GameData::ListRandomColors();  // identity before any draw
    for (int round = 0; round < 30; ++round) {
        Choose(45);
        const auto colors = GameData::ListRandomColors();
        ASSERT_TRUE(IsPermutationWithGreenFixed(colors));
        for (int c = 0; c < 8; ++c) {
            if (c == 4) continue;
            EXPECT_NE(colors[c], previous[c]) << "round " << round << " colour " << c;
        }
        // previous is an array of its own, so the next draw inside GameData cannot change what the
        // round is compared with.
        previous = colors;
    }
}

// LoadLevel without ResetRandomLevel is a retry. Id 61 folds to position 41, and further loads
// must give the same record, mirror and colours instead of drawing again.
TEST_F(GameDataTest, RetryKeepsTheReplayAndItsColours) {
    StartWith(60);
    const LevelData* first = Choose(61);
    const auto colors = GameData::ListRandomColors();
    const auto flip = GameData::CurrentRandomFlipType();
    for (int retry = 0; retry < 3; ++retry) {
        ASSERT_TRUE(GameData::LoadLevel());
        EXPECT_EQ(GameData::CurrentLevelData(), first);
        EXPECT_EQ(GameData::ListRandomColors(), colors);
        EXPECT_EQ(GameData::CurrentRandomFlipType(), flip);
    }
}

// A count of 0 makes id 0 a replay, chosen at position 0. Unlike the retry at position 41 above, a
// replay there is not kept: the second load finds the same record but draws new colours.
TEST_F(GameDataTest, ReplayAtPositionZeroIsChosenAnewAtEveryLoad) {
    SetNumOfLevels(0);
    StartWith(60);
    GameData::OnPlayASpecifiedLevel(0);
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_TRUE(GameData::IsRandomLevel());
    EXPECT_EQ(GameData::LevelIdRandom(), 0);
    const auto colors = GameData::ListRandomColors();
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 0);
    // This cannot fail by chance, because a draw moves each colour but green away from the order
    // before it.
    EXPECT_NE(GameData::ListRandomColors(), colors);
}

// This follows the steps from a won replay to the next: the win raises 61 to 62, the reset drops
// the kept replay and sets its position to -1, and the load folds 62 to 42. Without the reset the
// load would be a retry of position 41.
TEST_F(GameDataTest, NextLevelAfterAReplayIsChosenAnew) {
    StartWith(60);
    Choose(61);
    const auto colors = GameData::ListRandomColors();
    GameData::OnPlayASpecifiedLevel(61);
    GameData::UpdateUserDataWhenWinning();
    GameData::ResetRandomLevel();
    EXPECT_FALSE(GameData::IsRandomLevel());
    EXPECT_EQ(GameData::LevelIdRandom(), -1);
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 42);
    EXPECT_NE(GameData::ListRandomColors(), colors);
}

// The replay of 70 is not reset here on purpose: picking an authored id has to be enough by itself
// to leave the replay behind, or level 5 would show the old record.
TEST_F(GameDataTest, AuthoredLevelPickedWhileProgressIsPastTheRangePlaysUnchanged) {
    StartWith(60);
    Choose(70);
    ASSERT_TRUE(GameData::IsRandomLevel());
    GameData::OnPlayASpecifiedLevel(5);
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_FALSE(GameData::IsRandomLevel());
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 5);
}

// An id plays in order when it is below the configured count and also has a record. 70 is below 80
// but the catalogue ends at 59, so it folds to 50 as a replay.
TEST_F(GameDataTest, IdsWithoutARecordBelowTheConfiguredCountAreReplays) {
    SetNumOfLevels(80);
    StartWith(60);
    const LevelData* level = Choose(70);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(GameData::IsRandomLevel());
    EXPECT_EQ(level->Id(), 50);
    EXPECT_EQ(GameData::CurrentRandomFlipType(), RandomFlipType::FlipHorizontal);
}

// Besides the catalogue's size, which also serves as the authored count, a row holds the id played
// and the position expected for it.
struct SmallCatalogueCase {
    int catalogueSize;
    int currentLevelId;
    int position;
};

class GameDataSmallCatalogue : public GameDataTest,
                               public ::testing::WithParamInterface<SmallCatalogueCase> {};

// Fewer than 20 records: an id whose fold would go below position 0 replays id mod N.
TEST_P(GameDataSmallCatalogue, FoldStaysInsideTheCatalogue) {
    const SmallCatalogueCase& c = GetParam();
    SetNumOfLevels(c.catalogueSize);
    StartWith(c.catalogueSize);
    const LevelData* level = Choose(c.currentLevelId);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id(), c.position);
    EXPECT_EQ(GameData::LevelIdRandom(), c.position);
}

// With 5 records a step of 20 from 7 would give -13, so 7 mod 5 = 2 is used, and 19 gives 4 the
// same way. 26 would land on 6, still outside, so it takes 26 mod 5 = 1. With 19 records 30 can
// step back to 10, which is inside, so the usual fold holds.
INSTANTIATE_TEST_SUITE_P(Cases, GameDataSmallCatalogue,
                         ::testing::Values(SmallCatalogueCase{5, 5, 0}, SmallCatalogueCase{5, 7, 2},
                                           SmallCatalogueCase{5, 19, 4},
                                           SmallCatalogueCase{5, 26, 1},  // 26 - 20 = 6 >= 5
                                           SmallCatalogueCase{1, 3, 0},
                                           SmallCatalogueCase{19, 30, 10}),
                         [](const ::testing::TestParamInfo<SmallCatalogueCase>& info) {
                             const SmallCatalogueCase& c = info.param;
                             return "Catalogue" + std::to_string(c.catalogueSize) + "_Level" +
                                    TestSupport::NumberName(c.currentLevelId) + "_Position" +
                                    std::to_string(c.position);
                         });

// With no record to fold onto, LoadLevel returns false, and the current level stays null with no
// replay marked. Callers have to check the result before using the level.
TEST_F(GameDataTest, EmptyCatalogueLoadsNothing) {
    StartWith(0);
    GameData::OnPlayASpecifiedLevel(3);
    EXPECT_FALSE(GameData::LoadLevel());
    EXPECT_EQ(GameData::CurrentLevelData(), nullptr);
    EXPECT_FALSE(GameData::IsRandomLevel());
}

// The flags belong to one attempt, so a load clears them on both paths: first for authored level
// 0, then for the replay of 50.
TEST_F(GameDataTest, LoadLevelClearsTheAttemptFlags) {
    StartWith(60);
    GameData::SetIsTutorialShowing(true);
    GameData::SetIsTutorialTapLimited(true);
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_FALSE(GameData::IsTutorialShowing());
    EXPECT_FALSE(GameData::IsTutorialTapLimited());
    GameData::SetIsTutorialShowing(true);
    Choose(50);
    EXPECT_FALSE(GameData::IsTutorialShowing());
}

// The chosen record is a pointer into the catalogue, so it must not outlive a reload that may
// replace the records it points to.
TEST_F(GameDataTest, ReloadingTheUserDataForgetsTheChosenRecord) {
    StartWith(60);
    ASSERT_TRUE(GameData::LoadLevel());
    ASSERT_NE(GameData::CurrentLevelData(), nullptr);
    GameData::LoadUserData();
    EXPECT_EQ(GameData::CurrentLevelData(), nullptr);
}

// The four numbers are what must be in memory after the load. backedUp and defaultsSaved are
// separate because a record may be partly readable: it is then copied aside but not yet replaced.
struct StoredTextCase {
    const char* name;
    // A std::string and not a char pointer, since one case has a NUL inside and the text behind it
    // must be stored and compared too.
    std::string stored;
    int appOpenCount;
    int firstOpen;
    int currentLevelId;
    int maxLevelId;
    bool backedUp;
    bool defaultsSaved;
};

class GameDataStoredText : public GameDataTest,
                           public ::testing::WithParamInterface<StoredTextCase> {};

// A text that is no JSON object is copied aside and replaced by the defaults at once. An object is
// read member by member, and its stored text stays as it is during the load.
TEST_P(GameDataStoredText, ReadsWhatItCanAndKeepsACopyOfWhatItCannot) {
    const StoredTextCase& c = GetParam();
    Engine::Prefs::SetString(Keys::UserDataKey, c.stored);
    GameData::LoadUserData();
    EXPECT_EQ(GameData::UserData().appOpenCount, c.appOpenCount);
    EXPECT_EQ(GameData::UserData().firstOpen, c.firstOpen);
    EXPECT_EQ(GameData::UserData().currentLevelId, c.currentLevelId);
    EXPECT_EQ(GameData::UserData().maxLevelId, c.maxLevelId);
    EXPECT_EQ(Engine::Prefs::HasKey(Keys::UserDataBackupKey), c.backedUp);
    if (c.backedUp) {
        EXPECT_EQ(Engine::Prefs::GetString(Keys::UserDataBackupKey), c.stored);
    }
    const std::string now = Engine::Prefs::GetString(Keys::UserDataKey);
    if (c.defaultsSaved) {
        EXPECT_EQ(now, R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":0,"maxLevelId":-1})");
    } else {
        EXPECT_EQ(now, c.stored);  // nothing is written until the next save
    }
}

// A missing member takes its default without a copy, while an unknown or ill-typed one causes a
// copy. The text "12" still reads as 12, but 3.5 is not cut to 3 and gives the default 0. Numbers
// beyond the limits are brought to the nearest one: -5 becomes 0 for the current id and -9 becomes
// -1 for the highest.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataStoredText,
    ::testing::Values(
        StoredTextCase{"NotJson", "{currentLevelId:12", 0, 0, 0, -1, true, true},
        StoredTextCase{"Empty", "", 0, 0, 0, -1, true, true},
        StoredTextCase{"JsonArray", "[1,2,3]", 0, 0, 0, -1, true, true},
        StoredTextCase{"MissingMembers", R"({"currentLevelId":7})", 0, 0, 7, -1, false, false},
        StoredTextCase{
            "UnknownMembers",
            R"({"appOpenCount":1,"firstOpen":1,"currentLevelId":2,"maxLevelId":3,"x":9})", 1, 1, 2,
            3, true, false},
        StoredTextCase{"TextMember", R"({"currentLevelId":"12","maxLevelId":12})", 0, 0, 12, 12,
                       true, false},
        StoredTextCase{"TextMemberWithoutANumber", R"({"currentLevelId":"twelve"})", 0, 0, 0, -1,
                       true, false},
        StoredTextCase{"IdsPastTheLast", R"({"currentLevelId":2147483647,"maxLevelId":2147483647})",
                       0, 0, Data::Const::MaxLevelId, Data::Const::MaxLevelId, true, false},
        StoredTextCase{"NegativeIds", R"({"currentLevelId":-5,"maxLevelId":-9})", 0, 0, 0, -1, true,
                       false},
        StoredTextCase{"FloatMember", R"({"currentLevelId":3.5,"maxLevelId":4})", 0, 0, 0, 4, true,
                       false},
        StoredTextCase{"OutOfRange", R"({"currentLevelId":4294967296,"maxLevelId":2})", 0, 0, 0, 2,
                       true, false},
        // The parser stops at the NUL; the bytes after it are the stored value's all the same.
        StoredTextCase{"BytesAfterANul",
                       std::string(R"({"appOpenCount":1,"firstOpen":1,"currentLevelId":5,)"
                                   R"("maxLevelId":5})") +
                           '\0' + "written by someone else",
                       1, 1, 5, 5, true, false}),
    [](const ::testing::TestParamInfo<StoredTextCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// A record the game cannot read fully is copied away before the first write over it; when no
// copy can be stored, the stored record stays untouched and the session plays in memory.
struct UnreadRecordCase {
    const char* name;
    // Kept as a function and run in the test's body, because SetUp empties the store and would
    // remove a value written any earlier.
    std::function<void()> store;
    bool copyFails;
    int levelAfterWin;           // in memory
    const char* storedAfterWin;  // "Data" after the win; null when it stays as it was
};

class GameDataUnreadRecord : public GameDataTest,
                             public ::testing::WithParamInterface<UnreadRecordCase> {};

TEST_P(GameDataUnreadRecord, IsNeverWrittenOverWithoutACopy) {
    const UnreadRecordCase& c = GetParam();
    c.store();
    auto& store = dynamic_cast<Engine::MemoryPrefsStore&>(Engine::Prefs::Store());
    // The record may be text or an integer, so it is read both ways, and the copy must give the
    // same two answers.
    const std::optional<std::string> text = store.GetString(Keys::UserDataKey);
    const std::optional<int> number = store.GetInt(Keys::UserDataKey);
    // Capturing starts before StartWith because the warning is logged while the user data loads.
    TestSupport::LogCapture logged;
    store.SetWritesFail(c.copyFails);
    StartWith(60);
    // Writes work again before the win, so a record left untouched below shows that GameData
    // itself holds back, not that the store refused.
    store.SetWritesFail(false);
    EXPECT_FALSE(logged.Warnings().empty());
    EXPECT_EQ(GameData::IsUserDataWritable(), !c.copyFails);
    EXPECT_EQ(store.HasKey(Keys::UserDataBackupKey), !c.copyFails);
    if (!c.copyFails) {
        EXPECT_EQ(store.GetString(Keys::UserDataBackupKey), text);
        EXPECT_EQ(store.GetInt(Keys::UserDataBackupKey), number);
    }

    GameData::UpdateUserDataWhenWinning();
    // The win has already tried to save. This second, direct call must respect the refusal as
    // well, or quitting would destroy the record that could not be copied.
    GameData::SaveUserData();  // as the game does when it quits
    EXPECT_EQ(GameData::CurrentLevelId(), c.levelAfterWin);
    if (c.storedAfterWin != nullptr) {
        EXPECT_EQ(store.GetString(Keys::UserDataKey), c.storedAfterWin);
    } else {
        EXPECT_EQ(store.GetString(Keys::UserDataKey), text);
        EXPECT_EQ(store.GetInt(Keys::UserDataKey), number);
    }
}

// An integer under the key holds no progress, so play starts at 0 and the win gives 1. With
// unknown members the known ones still count, so 5 becomes 6. The rewritten record has no coins;
// the 300 lives on in the backup alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataUnreadRecord,
    ::testing::Values(
        UnreadRecordCase{"AnInteger", [] { Engine::Prefs::SetInt(Keys::UserDataKey, 17); }, false,
                         1,
                         R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":1,"maxLevelId":1})"},
        UnreadRecordCase{"AnIntegerWhoseCopyFails",
                         [] { Engine::Prefs::SetInt(Keys::UserDataKey, 17); }, true, 1, nullptr},
        UnreadRecordCase{
            "UnknownMembers",
            [] {
                Engine::Prefs::SetString(Keys::UserDataKey,
                                         R"({"currentLevelId":5,"maxLevelId":5,"coins":300})");
            },
            false, 6, R"({"appOpenCount":0,"firstOpen":0,"currentLevelId":6,"maxLevelId":6})"},
        UnreadRecordCase{"UnknownMembersWhoseCopyFails",
                         [] {
                             Engine::Prefs::SetString(
                                 Keys::UserDataKey,
                                 R"({"currentLevelId":5,"maxLevelId":5,"coins":300})");
                         },
                         true, 6, nullptr}),
    [](const ::testing::TestParamInfo<UnreadRecordCase>& info) {
        return TestSupport::CaseName(info.param.name);
    });

// Picked ids are brought into 0 to MaxLevelId. The display counts from one, so MaxLevelId has to
// stay below the largest int for the sum to fit.
TEST_F(GameDataTest, LevelIdsStayWithinTheirLimits) {
    StartWith(60);
    GameData::OnPlayASpecifiedLevel(-3);
    EXPECT_EQ(GameData::CurrentLevelId(), 0);
    GameData::OnPlayASpecifiedLevel(2147483647);
    EXPECT_EQ(GameData::CurrentLevelId(), Data::Const::MaxLevelId);
    EXPECT_EQ(GameData::CurrentLevelIdDisplay(), Data::Const::MaxLevelId + 1);
    TestSupport::LogCapture logged;
    // A win at the limit has no next id: the current one stays and a single warning is logged. The
    // level remains playable as a replay.
    GameData::UpdateUserDataWhenWinning();
    EXPECT_EQ(GameData::CurrentLevelId(), Data::Const::MaxLevelId);
    EXPECT_EQ(logged.Warnings().size(), 1u);
    ASSERT_TRUE(GameData::LoadLevel());
    EXPECT_TRUE(GameData::IsRandomLevel());
}

TEST_F(GameDataTest, TutorialAndUnlockFlagsArePerLevel) {
    StartWith(60);
    EXPECT_FALSE(GameData::GetTutorialComplete(5));
    GameData::SetTutorialCompleted(5);
    EXPECT_TRUE(GameData::GetTutorialComplete(5));
    EXPECT_FALSE(GameData::GetTutorialComplete(6));
    EXPECT_EQ(Engine::Prefs::GetInt("TutorialCompleted5", 0), 1);

    EXPECT_FALSE(GameData::GetUnlockProgressPopupShow(12));
    GameData::SetUnlockProgressPopupShown(12);
    EXPECT_TRUE(GameData::GetUnlockProgressPopupShow(12));
    // Level 1 is asked because its key is the beginning of level 12's key; a match by prefix would
    // wrongly answer yes.
    EXPECT_FALSE(GameData::GetUnlockProgressPopupShow(1));
    EXPECT_EQ(Engine::Prefs::GetInt("UnlockProgressShown12", 0), 1);

    // Only a stored 1 counts.
    Engine::Prefs::SetInt("TutorialCompleted7", 2);
    EXPECT_FALSE(GameData::GetTutorialComplete(7));
}

// No user data is loaded here, as the counter and the flag live in memory alone. The expected 2
// relies on the fixture's process reset having put the counter back to 0.
TEST_F(GameDataTest, ReviveCounterAndPlayingFlag) {
    GameData::SetUsedRevive();
    GameData::SetUsedRevive();
    EXPECT_EQ(GameData::UsedReviveCounter(), 2);
    GameData::ResetUsedRevive();
    EXPECT_EQ(GameData::UsedReviveCounter(), 0);
    EXPECT_FALSE(GameData::IsPlaying());
    GameData::DoPlaying();
    EXPECT_TRUE(GameData::IsPlaying());
    GameData::DoPause();
    EXPECT_FALSE(GameData::IsPlaying());
}

// Moving to a level is not progress: the stored text must stay the same until a win or an explicit
// save, so leaving after a pick loses nothing.
TEST_F(GameDataTest, FirstLevelAndPickedLevelChangeProgressInMemoryOnly) {
    StartWith(60);
    const std::string stored = Engine::Prefs::GetString(Keys::UserDataKey);
    GameData::OnPlayASpecifiedLevel(9);
    EXPECT_EQ(GameData::CurrentLevelId(), 9);
    EXPECT_EQ(GameData::CurrentLevelIdDisplay(), 10);
    GameData::OnPlayFirstLevel();
    EXPECT_EQ(GameData::CurrentLevelId(), 0);
    EXPECT_EQ(Engine::Prefs::GetString(Keys::UserDataKey), stored);
}

// Flags already stored are found by these exact texts. If one changed, completed tutorials would
// count as not done.
TEST_F(GameDataTest, KeysForPerLevelFlags) {
    EXPECT_EQ(Keys::TutorialCompletedKey(5), "TutorialCompleted5");
    EXPECT_EQ(Keys::TutorialCompletedKey(21), "TutorialCompleted21");
    EXPECT_EQ(Keys::UnlockProgressShownKey(12), "UnlockProgressShown12");
}

}  // namespace
}  // namespace Tolvar::Tests
