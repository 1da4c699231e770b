// A level from outside the catalogue played in the real game scene: it stores nothing of the
// catalogue, pays no coins, hands its win to the caller and goes back to the caller's scene; the
// catalogue level the player is on is the same afterwards.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Configs/GameConfigSO.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Data/LevelResult.h"
#include "Data/SceneName.h"
#include "Editor/TestPlay.h"
#include "Engine/GameObject.h"
#include "Engine/Prefs.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/HintController.h"
#include "GamePlay/Interface/OutsideLevel.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Support/CommitCountingStore.h"
#include "Support/GameTestWorld.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using Controller::GamePlayController;
using TestSupport::CommitCountingStore;

// A source facing right, a crystal three cells above it, and a one-sided block that could be
// turned for nothing: three turns of the source win.
constexpr const char* kOwnLevel = "0|5|5|120|0,0,10,1,0;3,0,0,0,0;2,3,1,0,-1||";

// Runs one record through the same text loader as a level list. If nothing was loaded the
// expectation fails, and LevelData(0) is returned so that the test does not index an empty list.
LevelData LevelOf(const std::string& record) {
    LevelsData data;
    data.LoadFromText(record);
    EXPECT_EQ(data.ListLevelData().size(), 1u);
    return data.ListLevelData().empty() ? LevelData(0) : data.ListLevelData()[0];
}

// Which catalogue level the player is on, replay choice and all.
struct CatalogueChoice {
    int currentLevelId = 0;
    int recordId = 0;
    bool isRandom = false;
    int levelIdRandom = 0;
    std::array<int, 8> colours{};
    Data::RandomFlipType flip = Data::RandomFlipType::None;
    std::string userData;
    // Compares all the fields, so one added later is covered without further work; PrintTo has to
    // be extended by hand.
    friend bool operator==(const CatalogueChoice&, const CatalogueChoice&) = default;
    // GoogleTest finds this by argument-dependent lookup and prints both sides with it when a
    // comparison fails.
    friend void PrintTo(const CatalogueChoice& c, std::ostream* out) {
        *out << "level " << c.currentLevelId << " record " << c.recordId
             << (c.isRandom ? " replay of " : " authored, kept replay ") << c.levelIdRandom
             << " flip " << static_cast<int>(c.flip) << " colours";
        for (int colour : c.colours) *out << ' ' << colour;
        *out << " record " << c.userData;
    }
};

// Takes a snapshot of the global game data. Two snapshots, one from before a test play and one
// from after, show whether it disturbed the player's place in the catalogue.
CatalogueChoice ChoiceNow() {
    CatalogueChoice c;
    c.currentLevelId = Data::GameData::CurrentLevelId();
    // With no current level the id is recorded as -100, so a missing level shows up as a
    // difference instead of a null access.
    c.recordId = Data::GameData::CurrentLevelData() != nullptr
                     ? Data::GameData::CurrentLevelData()->Id()
                     : -100;
    c.isRandom = Data::GameData::IsRandomLevel();
    c.levelIdRandom = Data::GameData::LevelIdRandom();
    c.colours = Data::GameData::ListRandomColors();
    c.flip = Data::GameData::CurrentRandomFlipType();
    // The user data is compared as JSON text, which also catches changes in saved values that have
    // no field of their own here.
    c.userData = Data::GameData::UserData().ToJson();
    return c;
}

// Puts the player on a replay level, starts test plays from there and records their wins. The
// commit baseline and the snapshot taken on the way are what the tests compare against afterwards.
class TestPlayTest : public GameTestWorld {
  protected:
    // Starts on a replay past the authored levels (its colours and mirror drawn), with coins.
    void StartOnAReplay() {
        auto owned = std::make_unique<CommitCountingStore>();
        store = owned.get();
        MakeApp({1080, 1920}, false, Data::RunningMode::Production, std::move(owned));
        // Three past the number of authored levels, so the game has to draw a replay. The assert
        // on IsRandomLevel below confirms that it did.
        const int level = Config::GameConfigSO::Active().numOfLevels + 3;
        // Written after MakeApp has put the counting store in place and before the launch, which
        // must already find this level and these coins.
        Engine::Prefs::SetString(
            Data::Keys::UserDataKey,
            "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" + std::to_string(level) +
                ",\"maxLevelId\":" + std::to_string(level) + "}");
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, kCoins);
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil([] { return Settled(); }, 5));
        ASSERT_TRUE(Data::GameData::IsRandomLevel());
        // Taken only once the replay has settled, so its drawn colours and mirror are part of the
        // snapshot.
        before = ChoiceNow();
    }

    void StartTestPlay(int provenFewest, const std::string& returnScene) {
        // Set before Start, so that a commit made by starting the test play counts too. Another
        // call moves the baseline forward, and a test that spans several plays needs its own.
        commitsBefore = store->Commits().size();
        Editor::TestPlay::Start(
            LevelOf(kOwnLevel), provenFewest,
            [this](int stars, int taps) {
                wins.push_back({stars, taps});
            },
            returnScene);
        EXPECT_TRUE(Editor::TestPlay::Active());
        // Settled alone could be true of a catalogue board still on show, so the wait also asks
        // for a controller that is playing an outside level.
        ASSERT_TRUE(StepUntil(
            [] {
                auto* play = GamePlayController::Instance();
                return play != nullptr && play->IsOutsideLevel() && Settled();
            },
            5));
    }

    // A missing board counts as not settled, so this can be polled while scenes are loading.
    static bool Settled() {
        auto* board = BoardController::Instance();
        return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
    }
    // Without a manager this reads as Home, so a wait for Win simply goes on instead of touching a
    // null instance.
    static Data::GameState State() {
        auto* manager = Controller::GameManager::Instance();
        return manager != nullptr ? manager->GameState() : Data::GameState::Home;
    }

    // Plays the solver's taps from the board as it stands, after `extra` taps on the decoy.
    void Win(int extra = 0) {
        // Cell (2, 3) holds the one-sided block of kOwnLevel. Its turns add to the tap count
        // without bringing the win closer, and waiting after each one keeps a tap from landing on
        // a busy board.
        for (int i = 0; i < extra; ++i) {
            TapWorld(BoardController::Instance()->GetPositionInTileGrid(2, 3));
            ASSERT_TRUE(StepUntil([] { return Settled(); }, 3));
        }
        // Read after the decoy taps, so the solver starts from the board as it now stands.
        std::optional<Controller::BoardRuleState> read =
            Controller::BoardRuleState::Read(*BoardController::Instance());
        ASSERT_TRUE(read.has_value());
        const LevelSolver::Result solved = LevelSolver::SolveFrom(read->Model(), read->State());
        ASSERT_EQ(solved.status, LevelSolver::Status::Solved);
        for (Engine::Int2 cell : solved.taps) {
            TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
            // The last tap may bring the win before the board is idle again, so either state ends
            // the wait.
            ASSERT_TRUE(StepUntil([] { return Settled() || State() == Data::GameState::Win; }, 3));
        }
        ASSERT_TRUE(StepUntil([] { return State() == Data::GameState::Win; }, 5));
    }

    // Asks for both conditions, since the caller's scene could be active while the game scene is
    // still loaded. Reaching the scene counts only once the game scene has gone.
    bool BackIn(const std::string& scene) {
        return StepUntil(
            [&] {
                Engine::Scene* active = Engine::SceneManager::GetActiveScene();
                return active != nullptr && active->Name() == scene &&
                       !Engine::SceneManager::IsLoaded(Data::SceneName::GamePlay);
            },
            5);
    }

    // Lists the commits since the baseline as call names with their keys, so that a failed check
    // for no commits says what was written.
    std::string CommitsText() const {
        std::string text;
        for (const auto& commit : store->CommitsSince(commitsBefore)) {
            text += commit.call + "(";
            for (const std::string& key : commit.keys) text += key + " ";
            text += ") ";
        }
        return text;
    }

    static constexpr int kCoins = 750;
    // Owned by the app once MakeApp has taken it; this pointer is only for looking at the commits.
    CommitCountingStore* store = nullptr;
    size_t commitsBefore = 0;
    CatalogueChoice before;
    struct WinSeen {
        int stars;
        int taps;
    };
    // Gains one entry for each call of the win callback, so its size shows whether a win was
    // reported twice or not at all.
    std::vector<WinSeen> wins;
};

TEST_F(TestPlayTest, AWinStoresNothingPaysNothingAndGoesBackToTheCaller) {
    StartOnAReplay();
    StartTestPlay(3, Data::SceneName::Home);
    // The 5 by 5 size comes from the record in kOwnLevel, so the current level really is the test
    // level and not the replay.
    EXPECT_EQ(Data::GameData::CurrentLevelData()->MapSize(), Engine::Int2(5, 5));
    EXPECT_FALSE(Data::GameData::IsRandomLevel());  // the board as made, no replay colours
    Engine::GameObject* title = HudObject("TextLevel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "Test");

    Win();
    ASSERT_EQ(wins.size(), 1u);
    // Three taps against a proven fewest of 3 earn all three stars.
    EXPECT_EQ(wins[0].stars, 3);
    EXPECT_EQ(wins[0].taps, 3);
    auto* popup = Engine::FindObjectOfType<UI::LevelWinPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textLevelId->text, "Test");
    EXPECT_FALSE(popup->CurrentUnlockProgress().has_value());
    Engine::GameObject* label = popup->buttonNext->gameObject().FindChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::Text>()->text, "BACK");
    StepSeconds(3.0);  // the popup grown in; no coins fly
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), kCoins);
    EXPECT_EQ(GamePlayController::Instance()->WinReward(), 0);
    // Checked here for the win itself and again after the return, so a late write on the way back
    // is caught as well.
    EXPECT_TRUE(store->CommitsSince(commitsBefore).empty()) << CommitsText();

    PressButton(&popup->buttonNext->gameObject());
    ASSERT_TRUE(BackIn(Data::SceneName::Home));
    EXPECT_FALSE(Editor::TestPlay::Active());
    // The outside level must be cleared by now, because the next load of the game scene has to
    // bring up the catalogue's level.
    EXPECT_EQ(Controller::OutsideLevel::Current(), nullptr);
    EXPECT_TRUE(store->CommitsSince(commitsBefore).empty()) << CommitsText();
    EXPECT_EQ(wins.size(), 1u);

    // The catalogue's level is the one the player was on: the same replay, colours and mirror.
    Controller::SceneLoaderManager::Instance()->LoadGamePlayScene();
    ASSERT_TRUE(StepUntil(
        [] {
            auto* play = GamePlayController::Instance();
            return play != nullptr && !play->IsOutsideLevel() && Settled();
        },
        5));
    EXPECT_EQ(ChoiceNow(), before);
    // Reads the stored coins, not the manager's count, so both the running and the saved value are
    // known to be unchanged.
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey, 0), kCoins);
}

TEST_F(TestPlayTest, StarsCountAgainstTheProvenFewestTaps) {
    struct Case {
        const char* name;
        int provenFewest;
        int extraTaps;  // on the decoy block, before the win
        int stars;
    };
    // With a fewest of 3, two extra taps make 5 and still earn two stars, while three extra make 6
    // and earn one. The -1 stands for no proof: even the shortest win then earns a single star.
    const std::vector<Case> cases{
        {"the fewest taps", 3, 0, 3},
        {"two over", 3, 2, 2},
        {"three over", 3, 3, 1},
        {"not proven", -1, 0, 1},
    };
    StartOnAReplay();
    // A baseline of its own, since StartTestPlay moves commitsBefore in each round and this check
    // has to cover all four.
    const size_t start = store->Commits().size();
    for (const Case& c : cases) {
        wins.clear();
        StartTestPlay(c.provenFewest, Data::SceneName::Home);
        Win(c.extraTaps);
        ASSERT_EQ(wins.size(), 1u) << c.name;
        EXPECT_EQ(wins[0].stars, c.stars) << c.name;
        // The decoy never shortens the solution, so the total is the three winning taps plus the
        // extra ones: 3 + 2 = 5 in the second case.
        EXPECT_EQ(wins[0].taps, 3 + c.extraTaps) << c.name;
        // Called directly instead of through the popup's button. Each round must be back home
        // before the next test play starts.
        Controller::GamePlayController::Instance()->PlayNextLevel();
        ASSERT_TRUE(BackIn(Data::SceneName::Home)) << c.name;
    }
    EXPECT_TRUE(store->CommitsSince(start).empty());
}

TEST_F(TestPlayTest, LosingAndTheHomeButtonGoBackToTheCallersScene) {
    StartOnAReplay();
    // Lost: no lose popup, no revive for sale; straight back.
    StartTestPlay(3, Data::SceneName::Home);
    // The loss is sent as a signal, which spares the test from having to play until it loses.
    Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(Data::LevelResult::Lose);
    EXPECT_EQ(Engine::FindObjectOfType<UI::LevelLosePopup>(), nullptr);
    ASSERT_TRUE(BackIn(Data::SceneName::Home));
    EXPECT_FALSE(Editor::TestPlay::Active());

    // Left by the home button, with a scene to go back to that nobody listed: home then.
    StartTestPlay(3, "NoSuchScene");
    PressButton(HudObject("ButtonHome"));
    ASSERT_TRUE(BackIn(Data::SceneName::Home));
    EXPECT_FALSE(Editor::TestPlay::Active());
    EXPECT_TRUE(wins.empty());
    // Covers the play left by the home button, because the second start moved the baseline. The
    // user data below is compared with the snapshot from before both plays.
    EXPECT_TRUE(store->CommitsSince(commitsBefore).empty()) << CommitsText();
    EXPECT_EQ(ChoiceNow().userData, before.userData);
}

TEST_F(TestPlayTest, AHintIsFreeAndCostsTheThirdStar) {
    StartOnAReplay();
    StartTestPlay(3, Data::SceneName::Home);
    auto* hint = Engine::FindObjectOfType<Controller::HintController>();
    ASSERT_NE(hint, nullptr);
    // Must come before the win, as the hint has to belong to the play being scored.
    EXPECT_EQ(hint->OnButtonHintClicked(), Controller::HintController::Outcome::ShownFree);
    Win();
    ASSERT_EQ(wins.size(), 1u);
    // The board is still won, but the hint holds the result to two stars where the same proven
    // count without a hint gives three.
    EXPECT_EQ(wins[0].stars, 2);
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), kCoins);
    EXPECT_TRUE(store->CommitsSince(commitsBefore).empty()) << CommitsText();
}

}  // namespace
}  // namespace Tolvar::Tests
