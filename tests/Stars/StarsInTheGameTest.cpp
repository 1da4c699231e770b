// Stars through the whole game, as a player meets them: a catalogue level won in its fewest
// taps (by the shipped ratings) or with a hint, the win popup's stars and taps, the win's one
// write, and the level list grouped by pack with the stars of a real store, with the pack
// file's names or, when that file cannot be used, "Pack N" names and one warning.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/GameConfigSO.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/HintController.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/LevelListPopup.h"
#include "Popup/LevelWinPopup.h"
#include "Stars/LevelListPacks.h"
#include "Stars/LevelRatings.h"
#include "Stars/PackCatalogue.h"
#include "Stars/PackHeader.h"
#include "Stars/RecordingStore.h"
#include "Stars/StarRow.h"
#include "Stars/StarStore.h"
#include "Stars/StarsFeature.h"
#include "Stars/WinPopupStars.h"
#include "Support/HomeWorld.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "UI/UILevelItem.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BoardController;
using Stars::PackHeader;
using Stars::StarRow;
using Stars::StarStore;

// Level 3: no tutorial, three taps at the fewest.
constexpr int kLevel = 3;

class StarsInTheGame : public HomeWorld {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        Stars::StarsFeature::Install();
    }
    void TearDown() override {
        Stars::StarsFeature::Uninstall();
        HomeWorld::TearDown();
    }

    // The game on `levelId` with a store that tells writes apart.
    void StartLevel(int levelId, bool draw = false) {
        if (draw) frameTime = 0.1f;
        auto owned = std::make_unique<RecordingStore>();
        store = owned.get();
        MakeApp({1080, 1920}, draw, Data::RunningMode::Production, std::move(owned));
        const int authored = Config::GameConfigSO::Active().numOfLevels;
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 Record(levelId, std::min(levelId, authored - 1)));
        Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(levelId), 1);
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, 500);
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil([] { return Settled(); }, 5));
    }
    static bool Settled() {
        auto* board = BoardController::Instance();
        return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
    }
    // A shortest win from the board as it stands, by the solver.
    static std::vector<Engine::Int2> ShortestWin() {
        std::optional<Controller::BoardRuleState> read =
            Controller::BoardRuleState::Read(*BoardController::Instance());
        EXPECT_TRUE(read.has_value());
        if (!read) return {};
        return LevelSolver::SolveFrom(read->Model(), read->State()).taps;
    }
    void TapCell(Engine::Int2 cell) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(StepUntil([] { return Settled(); }, 3));
    }
    void TapAll(const std::vector<Engine::Int2>& cells) {
        for (Engine::Int2 cell : cells) TapCell(cell);
    }
    UI::LevelWinPopup* WaitForWinPopup() {
        UI::LevelWinPopup* popup = nullptr;
        EXPECT_TRUE(StepUntil(
            [&] { return (popup = Engine::FindObjectOfType<UI::LevelWinPopup>()) != nullptr; }, 4));
        return popup;
    }
    static StarRow* PopupStars() {
        Engine::GameObject* row = FindInScenes(Stars::WinPopupStars::RowName);
        return row != nullptr ? row->GetComponent<StarRow>() : nullptr;
    }
    static std::string PopupTaps() {
        Engine::GameObject* taps = FindInScenes(Stars::WinPopupStars::TapsName);
        return taps != nullptr ? taps->GetComponent<Engine::Text>()->text : "(none)";
    }
    static std::vector<PackHeader*> Headers(const UI::LevelListPopup& list) {
        std::vector<PackHeader*> headers;
        for (Engine::GameObject* child : list.levelListParentTransform->Children()) {
            if (auto* header = child->GetComponent<PackHeader>()) headers.push_back(header);
        }
        return headers;
    }
    static int EntryStars(const UI::UILevelItem& item) {
        Engine::GameObject* row =
            item.gameObject().FindChild(Stars::LevelListPacks::EntryStarsName);
        return row != nullptr ? row->GetComponent<StarRow>()->LitStars() : 0;
    }
    void Shoot(const std::string& name) {
        const fs::path folder = fs::path(LUMORA_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        Step();
        ASSERT_NE(app->Renderer(), nullptr);
        EXPECT_TRUE(
            app->Renderer()->SaveScreenshot((folder / ("stars_" + name + ".png")).string()));
    }
    static int CatalogueSize() { return Stars::LevelListPacks::CatalogueLevelCount(); }

    RecordingStore* store = nullptr;
};

TEST_F(StarsInTheGame, AWinInTheFewestTapsEarnsThreeStarsInTheWinsOneWrite) {
    StartLevel(kLevel, true);
    const std::optional<int> fewest = Stars::LevelRatings::Loaded().FewestTaps(kLevel);
    ASSERT_TRUE(fewest.has_value());
    const std::vector<Engine::Int2> win = ShortestWin();
    ASSERT_EQ(static_cast<int>(win.size()), *fewest) << "the ratings hold the solver's fewest";
    const std::size_t batchesBefore = store->batches.size();
    TapAll(win);
    UI::LevelWinPopup* popup = WaitForWinPopup();
    ASSERT_NE(popup, nullptr);

    // One write holds the progress, the coins and the stars.
    ASSERT_EQ(store->batches.size(), batchesBefore + 1);
    const std::vector<std::string>& write = store->batches.back();
    for (const std::string& key : {std::string(Data::Keys::UserDataKey),
                                   std::string(Data::Keys::CoinNumKey), StarStore::Key(kLevel)}) {
        EXPECT_NE(std::find(write.begin(), write.end(), key), write.end()) << key;
    }
    EXPECT_EQ(std::count(store->single.begin(), store->single.end(), StarStore::Key(kLevel)), 0);
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(kLevel), -1), 3);
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey, -1), 600);

    StarRow* row = PopupStars();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject().ActiveInHierarchy());
    EXPECT_EQ(row->LitStars(), 3);
    for (Engine::Image* star : row->Images()) EXPECT_EQ(star->color, StarRow::Lit);
    EXPECT_EQ(PopupTaps(),
              "Taps: " + std::to_string(*fewest) + " (fewest " + std::to_string(*fewest) + ")");
    StepSeconds(3.5);  // the stars have popped in and the reward has arrived
    for (Engine::Image* star : row->Images()) {
        EXPECT_FLOAT_EQ(star->transform().LocalScale().x, 1.0f);
    }
    Shoot("win_three");
}

TEST_F(StarsInTheGame, AHintTakesTheThirdStar) {
    StartLevel(kLevel, true);
    auto* hint = Controller::HintController::Instance();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->OnButtonHintClicked(), Controller::HintController::Outcome::Shown);
    // Following the hint keeps a shortest win: the taps are the fewest.
    const Engine::Int2 pointed = hint->ShownCell();
    TapCell(pointed);
    TapAll(ShortestWin());
    ASSERT_NE(WaitForWinPopup(), nullptr);
    const int fewest = *Stars::LevelRatings::Loaded().FewestTaps(kLevel);
    EXPECT_EQ(PopupTaps(),
              "Taps: " + std::to_string(fewest) + " (fewest " + std::to_string(fewest) + ")");
    ASSERT_NE(PopupStars(), nullptr);
    EXPECT_EQ(PopupStars()->LitStars(), 2);
    EXPECT_EQ(PopupStars()->Images().at(2)->color, StarRow::Dim);
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(kLevel), -1), 2);
    StepSeconds(3.5);
    Shoot("win_two_after_a_hint");
}

// Past the authored levels the game replays catalogue levels, recoloured and mirrored: the
// stars are stored under the id played. A replay mirrored on both axes (or not at all) keeps
// the fewest taps of the record it replays; one mirrored on one axis turns every block the
// other way round, so its fewest taps are the solver's on the board as shown (level 65: 10
// taps, mirrored 11).
struct Replay {
    const char* name;
    int pastTheCatalogue;  // the id played, counted from the catalogue's end
    Data::RandomFlipType flip;
    bool ratedByTheRecord;
};

class StarsOnAReplay : public StarsInTheGame, public ::testing::WithParamInterface<Replay> {};

TEST_P(StarsOnAReplay, IsRatedByItsOwnFewestTaps) {
    const Replay& c = GetParam();
    UseAssets();
    ::LevelsData catalogue;
    catalogue.InitFile();
    catalogue.LoadData();
    const int played = static_cast<int>(catalogue.ListLevelData().size()) + c.pastTheCatalogue;
    StartLevel(played);
    ASSERT_TRUE(Data::GameData::IsRandomLevel());
    ASSERT_EQ(Data::GameData::CurrentRandomFlipType(), c.flip);
    const ::LevelData* record = Data::GameData::CurrentLevelData();
    ASSERT_NE(record, nullptr);
    const std::optional<int> recordFewest = Stars::LevelRatings::Loaded().FewestTaps(record->Id());
    ASSERT_TRUE(recordFewest.has_value());
    const std::vector<Engine::Int2> win = ShortestWin();  // on the board as shown
    const int fewest = static_cast<int>(win.size());
    if (c.ratedByTheRecord) {
        EXPECT_EQ(fewest, *recordFewest);
    }
    TapAll(win);
    ASSERT_NE(WaitForWinPopup(), nullptr);
    EXPECT_EQ(PopupTaps(),
              "Taps: " + std::to_string(fewest) + " (fewest " + std::to_string(fewest) + ")");
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(played), -1), 3);
    EXPECT_FALSE(Engine::Prefs::HasKey(StarStore::Key(record->Id())));
}

// A one-axis replay (which turns every block the other way round) played four taps over its
// fewest: one star, and the popup tells the fewest taps its mirrored board needs.
TEST_F(StarsInTheGame, AOneAxisReplayCountsFromItsOwnFewestTaps) {
    UseAssets();
    ::LevelsData catalogue;
    catalogue.InitFile();
    catalogue.LoadData();
    StartLevel(static_cast<int>(catalogue.ListLevelData().size()) + 5);
    ASSERT_EQ(Data::GameData::CurrentRandomFlipType(), Data::RandomFlipType::FlipHorizontal);
    const std::vector<Engine::Int2> win = ShortestWin();
    ASSERT_FALSE(win.empty());
    // Four quarter turns of the first block to turn bring it back: four taps more.
    for (int i = 0; i < 4; ++i) TapCell(win.front());
    TapAll(ShortestWin());
    ASSERT_NE(WaitForWinPopup(), nullptr);
    const int fewest = static_cast<int>(win.size());
    EXPECT_EQ(PopupTaps(),
              "Taps: " + std::to_string(fewest + 4) + " (fewest " + std::to_string(fewest) + ")");
    EXPECT_EQ(Engine::Prefs::GetInt(StarStore::Key(Data::GameData::CurrentLevelId() - 1), -1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Flips, StarsOnAReplay,
    ::testing::Values(Replay{"OneAxis", 5, Data::RandomFlipType::FlipHorizontal, false},
                      Replay{"OtherAxis", 25, Data::RandomFlipType::FlipVertical, false},
                      Replay{"BothAxes", 45, Data::RandomFlipType::FlipAll, true},
                      Replay{"NoMirror", 65, Data::RandomFlipType::None, true}),
    [](const ::testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

TEST_F(StarsInTheGame, AWinShowsInTheListUnderItsPack) {
    drawFrames = true;
    StartLevel(kLevel, true);
    TapAll(ShortestWin());
    UI::LevelWinPopup* popup = WaitForWinPopup();
    ASSERT_NE(popup, nullptr);
    StepSeconds(2.0);
    popup->OnButtonNextClicked();
    // The next level's scene replaces this one, then its board settles.
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() == nullptr; }, 3));
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(StepUntil([] { return Settled(); }, 5));
    GoHome();
    UI::LevelListPopup* list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    const std::vector<PackHeader*> headers = Headers(*list);
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers[0]->Pack().first, 0);
    EXPECT_EQ(headers[0]->StarsWon(), 3);
    EXPECT_EQ(headers[0]->textTotal->text,
              PackHeader::TotalText(3, headers[0]->Pack().LevelCount()));
    EXPECT_EQ(EntryStars(*list->ListLevelItem().at(kLevel)), 3);
    EXPECT_EQ(EntryStars(*list->ListLevelItem().at(kLevel + 1)), 0);  // the level now in play
    Shoot("list_after_a_win");
}

// On the store on disk: the win's stars are there when the app has gone, and the next start's
// list shows them under their pack.
TEST_F(StarsInTheGame, StarsOnTheDiskStoreSurviveARestartAndShowInTheList) {
    TestSupport::TempFolder folder{"lumora-stars-disk"};
    {
        Engine::Platform::SqlitePrefsStore seed(folder);
        seed.SetString(Data::Keys::UserDataKey, Record(kLevel, kLevel));
        seed.SetInt(Data::Keys::TutorialCompletedKey(kLevel), 1);
    }
    MakeApp({1080, 1920}, false, Data::RunningMode::Production,
            std::make_unique<Engine::Platform::SqlitePrefsStore>(folder));
    LaunchAndWaitForLevel();
    ASSERT_TRUE(StepUntil([] { return Settled(); }, 5));
    TapAll(ShortestWin());
    ASSERT_NE(WaitForWinPopup(), nullptr);
    app->NotifyQuit();
    app.reset();
    ResetStatics();
    {
        Engine::Platform::SqlitePrefsStore disk(folder);
        EXPECT_EQ(disk.GetInt(StarStore::Key(kLevel)), 3);
    }

    MakeApp({1080, 1920}, false, Data::RunningMode::Production,
            std::make_unique<Engine::Platform::SqlitePrefsStore>(folder));
    LaunchAndWaitForLevel();
    GoHome();
    UI::LevelListPopup* list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    const std::vector<PackHeader*> headers = Headers(*list);
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers[0]->StarsWon(), 3);
    for (std::size_t i = 1; i < headers.size(); ++i) EXPECT_EQ(headers[i]->StarsWon(), 0) << i;
    for (const UI::UILevelItem* item : list->ListLevelItem()) {
        EXPECT_EQ(EntryStars(*item), item->LevelId() == kLevel ? 3 : 0) << item->LevelId();
    }
}

// A temporary asset folder ahead of the game's own: everything of the game's but the pack
// file, and the pack file given (none: no pack file at all).
class StarsWithPackFile : public StarsInTheGame {
  protected:
    void UsePackFile(const std::optional<std::string>& text) {
        const fs::path source = fs::path(LUMORA_SOURCE_DIR) / "assets";
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            if (entry.path().filename() == Stars::PackCatalogue::AssetName) continue;
            fs::create_symlink(entry.path(), folder.Path() / entry.path().filename());
        }
        if (text) std::ofstream(folder.Path() / Stars::PackCatalogue::AssetName) << *text;
    }
    // Home with the record and stars stored, the asset folder set, then the list.
    UI::LevelListPopup* OpenListWith(int current, int max,
                                     const std::vector<std::pair<int, int>>& stars,
                                     int numOfLevels = 0) {
        drawFrames = drawList;
        if (drawList) frameTime = 0.1f;
        StartAndGoHome(
            Record(current, max), Data::RunningMode::Production, [&](Config::GameConfigSO& config) {
                if (numOfLevels > 0) config.numOfLevels = numOfLevels;
                Engine::Assets::SetRoots({folder.Path(), fs::path(LUMORA_BINARY_DIR) / "assets"});
                for (const auto& [id, count] : stars) {
                    Engine::Prefs::SetInt(StarStore::Key(id), count);
                }
            });
        return OpenLevelList();
    }
    // At the list's opening scroll the first heading is in view, whatever the list's length.
    static void ExpectTheFirstHeadingInView(const UI::LevelListPopup& list) {
        const std::vector<PackHeader*> headers = Headers(list);
        ASSERT_FALSE(headers.empty());
        const Engine::Rect view =
            list.scrollRect->GetComponent<Engine::RectTransform>()->ScreenRect();
        const Engine::Rect first = headers[0]->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(first.y, view.y);
        EXPECT_LE(first.y + first.h, view.y + view.h);
    }
    std::vector<std::string> PackWarnings() const {
        std::vector<std::string> found;
        for (const std::string& line : logged.Warnings()) {
            if (line.find(Stars::PackCatalogue::AssetName) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    // The list's pack headings and entries agree with the packs, the stars and the record.
    void ExpectPacks(const UI::LevelListPopup& list, const std::vector<std::string>& names,
                     const std::vector<std::pair<int, int>>& stars) {
        const std::vector<PackHeader*> headers = Headers(list);
        ASSERT_EQ(headers.size(), names.size());
        auto starsOf = [&](int id) {
            for (const auto& [levelId, count] : stars) {
                if (levelId == id) return count;
            }
            return 0;
        };
        int next = 0;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            SCOPED_TRACE("pack " + std::to_string(i + 1));
            const PackHeader& header = *headers[i];
            EXPECT_EQ(header.textName->text, names[i]);
            EXPECT_EQ(header.Pack().first, next);
            next = header.Pack().last + 1;
            int won = 0;
            for (int id = header.Pack().first; id <= header.Pack().last; ++id) won += starsOf(id);
            EXPECT_EQ(header.StarsWon(), won);
            EXPECT_EQ(header.textTotal->text,
                      PackHeader::TotalText(won, header.Pack().LevelCount()));
        }
        EXPECT_GE(next, list.TotalLevelNum());
        // Each heading stands right before the first entry of its pack.
        std::size_t h = 0;
        for (Engine::GameObject* child : list.levelListParentTransform->Children()) {
            if (auto* header = child->GetComponent<PackHeader>()) {
                ASSERT_LT(h, headers.size());
                EXPECT_EQ(header, headers[h]);
                ++h;
                continue;
            }
            auto* item = child->GetComponent<UI::UILevelItem>();
            ASSERT_NE(item, nullptr);
            ASSERT_GT(h, 0u);
            const PackHeader& current = *headers[h - 1];
            EXPECT_GE(item->LevelId(), current.Pack().first);
            EXPECT_LE(item->LevelId(), current.Pack().last);
            const int expected = item->IsLocked() ? 0 : starsOf(item->LevelId());
            EXPECT_EQ(EntryStars(*item), expected) << "entry " << item->LevelId();
        }
    }

    TestSupport::TempFolder folder{"lumora-stars-assets"};
    TestSupport::LogCapture logged;
    bool drawList = false;
};

// Packs of ten named "Pack N" for the list's entries.
std::vector<std::string> NumberedPacks(int entries) {
    std::vector<std::string> names;
    for (int i = 0; i * Stars::PackCatalogue::FallbackPackSize < entries; ++i) {
        names.push_back("Pack " + std::to_string(i + 1));
    }
    return names;
}

TEST_F(StarsWithPackFile, TheListGroupsEntriesUnderTheFilesPacksWithTheirStarTotals) {
    const int levels = [] {
        UseAssets();
        ::LevelsData catalogue;
        catalogue.InitFile();
        catalogue.LoadData();
        return static_cast<int>(catalogue.ListLevelData().size());
    }();
    ASSERT_GE(levels, 20);
    // A short first pack, then packs of fifteen; the last one shorter.
    std::string text = "# first|last|name\n0|4|Warm up\n";
    std::vector<std::string> names = {"Warm up"};
    for (int first = 5, n = 1; first < levels; first += 15, ++n) {
        const int last = std::min(first + 14, levels - 1);
        text += std::to_string(first) + "|" + std::to_string(last) + "|Band " + std::to_string(n) +
                "\n";
        names.push_back("Band " + std::to_string(n));
    }
    UsePackFile(text);
    // 3, 2 and 1 stars in the first pack (levels 0-4), 3 and 2 in the second (5-19).
    const std::vector<std::pair<int, int>> stars = {{0, 3}, {2, 2}, {4, 1}, {6, 3}, {11, 2}};
    UI::LevelListPopup* list = OpenListWith(12, 12, stars);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(CatalogueSize(), levels);
    if (list->TotalLevelNum() > levels) {
        // The list's entries past the catalogue go on in packs of ten.
        for (int first = levels, n = static_cast<int>(names.size()); first < list->TotalLevelNum();
             first += 10, ++n) {
            names.push_back("Pack " + std::to_string(n + 1));
        }
    }
    ExpectPacks(*list, names, stars);
    EXPECT_EQ(Headers(*list)[0]->textTotal->text, "6/15");
    EXPECT_EQ(Headers(*list)[1]->textTotal->text, "5/45");
    EXPECT_TRUE(PackWarnings().empty());
}

TEST_F(StarsWithPackFile, AFreshListShowsEveryPackAtNoStars) {
    drawList = true;
    UsePackFile(std::nullopt);
    UI::LevelListPopup* list = OpenListWith(0, -1, {});
    ASSERT_NE(list, nullptr);
    ExpectPacks(*list, NumberedPacks(list->TotalLevelNum()), {});
    EXPECT_EQ(Headers(*list)[0]->textTotal->text, "0/30");
    ExpectTheFirstHeadingInView(*list);
    Shoot("list_fresh");
}

TEST_F(StarsWithPackFile, ALongListOpensWithItsFirstHeadingInView) {
    UsePackFile(std::nullopt);
    UI::LevelListPopup* list = OpenListWith(0, -1, {{0, 1}}, 240);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->TotalLevelNum(), 240);
    ExpectPacks(*list, NumberedPacks(240), {{0, 1}});
    ExpectTheFirstHeadingInView(*list);
}

TEST_F(StarsWithPackFile, StarsOnTheListAtTheirPlaces) {
    drawList = true;
    UsePackFile(std::nullopt);
    const std::vector<std::pair<int, int>> stars = {{0, 3}, {1, 3}, {2, 2}, {3, 1},
                                                    {4, 3}, {5, 2}, {9, 3}, {10, 1}};
    UI::LevelListPopup* list = OpenListWith(11, 11, stars);
    ASSERT_NE(list, nullptr);
    ExpectPacks(*list, NumberedPacks(list->TotalLevelNum()), stars);
    EXPECT_EQ(Headers(*list)[0]->textTotal->text, "17/30");
    EXPECT_EQ(Headers(*list)[1]->textTotal->text, "1/30");
    Shoot("list_with_stars");

    // The stars take no press: a tap on them plays the entry's level.
    UI::UILevelItem* entry = list->ListLevelItem().at(4);
    Engine::GameObject* marks =
        entry->gameObject().FindChild(Stars::LevelListPacks::EntryStarsName);
    ASSERT_NE(marks, nullptr);
    PressUi(marks);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 4);
}

constexpr char kGarbage[] = "\xff\xfe\x00\x01 not a pack file";

struct BadPackFile {
    const char* name;
    std::optional<std::string> text;
};

class StarsWithABadPackFile : public StarsWithPackFile,
                              public ::testing::WithParamInterface<BadPackFile> {};

TEST_P(StarsWithABadPackFile, FallsBackToNumberedPacksWithOneWarning) {
    UsePackFile(GetParam().text);
    const std::vector<std::pair<int, int>> stars = {{1, 3}, {12, 2}};
    UI::LevelListPopup* list = OpenListWith(13, 13, stars);
    ASSERT_NE(list, nullptr);
    ExpectPacks(*list, NumberedPacks(list->TotalLevelNum()), stars);
    // Closed and opened again: still the one warning.
    list->OnButtonCloseClicked();
    StepSeconds(0.6);
    list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    ExpectPacks(*list, NumberedPacks(list->TotalLevelNum()), stars);
    EXPECT_EQ(PackWarnings().size(), 1u);
    EXPECT_TRUE(logged.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StarsWithABadPackFile,
    ::testing::Values(BadPackFile{"Missing", std::nullopt},
                      BadPackFile{"TooFewPacks", std::string("0|9|One\n10|19|Two\n")},
                      BadPackFile{"Malformed", std::string("0|9|One\n10;19;Two\n")},
                      BadPackFile{"Garbage", std::string(kGarbage, sizeof kGarbage - 1)}),
    [](const ::testing::TestParamInfo<BadPackFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tolvar::Tests
