/*
 * Plays the hint button through a running App: each test launches a level with a chosen coin
 * balance, presses the button by calling OnButtonHintClicked, and checks the returned outcome, the
 * balance, and what appears on the board. StartLevel has to come first, since it writes the prefs
 * the launch reads and then fetches the controller the tests press. Charges are checked twice, in
 * the coin manager and in the stored prefs. Two parameterised suites build on the same fixture,
 * one for balances around the price and one for events after which a new hint must be paid for.
 */
#include "GamePlay/Controllers/HintController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "BaseControllers/CoinManager.h"
#include "Data/Const.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/GameObject.h"
#include "Engine/Prefs.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/PointingHand.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "Popup/HintNoWinPopup.h"
#include "Popup/LevelLosePopup.h"
#include "Support/CommitCountingStore.h"
#include "Support/GameTestWorld.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Controller {
// Outcomes by name in failure messages.
inline void PrintTo(HintController::Outcome outcome, std::ostream* out) {
    // Indexed by the enumerator's value, so the order must follow the declaration of Outcome:
    // value 1 prints as "Shown". An outcome added there needs its name added here, or the index
    // runs past the array.
    static constexpr const char* names[] = {"Ignored",      "Shown", "ShownFree", "ShownAgain",
                                            "ShortOfCoins", "NoWin", "NoHint"};
    *out << names[static_cast<int>(outcome)];
}
}  // namespace Tolvar::Controller

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BoardController;
using Controller::HintController;
using Outcome = HintController::Outcome;

// Shared by the plain tests and both parameterised suites. Anything that shapes the launch, such
// as catalogueFolder or a counting store, must be ready before StartLevel is called, because
// StartLevel creates the App and loads the level in one go.
class HintControllerTest : public GameTestWorld {
  protected:
    // A level with no tutorial (id 3) unless told; `coins` in the store.
    void StartLevel(int levelId, int coins, Data::RunningMode mode = Data::RunningMode::Test,
                    bool draw = false, std::unique_ptr<Engine::IPrefsStore> store = nullptr) {
        if (draw) frameTime = 0.1f;
        MakeApp({1080, 1920}, draw, mode, std::move(store));
        // The test's folder is listed ahead of the usual asset roots, which stay in the list
        // because that folder holds nothing but a level catalogue. This is set before the launch
        // so that the level is read from it.
        if (!catalogueFolder.empty()) {
            Engine::Assets::SetRoots({catalogueFolder, fs::path(LUMORA_SOURCE_DIR) / "assets",
                                      fs::path(LUMORA_BINARY_DIR) / "assets"});
        }
        // Both the current and the highest level are set to levelId, so the launch opens that
        // level. The prefs are written after MakeApp, which receives the store, and before the
        // launch that reads them.
        Engine::Prefs::SetString(
            Data::Keys::UserDataKey,
            "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" + std::to_string(levelId) +
                ",\"maxLevelId\":" + std::to_string(levelId) + "}");
        // A tutorial that was done does not show again: the board is the player's.
        Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(levelId), 1);
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, coins);
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil([] { return Settled(); }, 5));
        // Fetched only once the board has settled, because the controller comes with the loaded
        // level; a reload brings a new one.
        hint = HintController::Instance();
        ASSERT_NE(hint, nullptr);
    }
    // The null check lets this be polled while a scene is being replaced and no board exists. A
    // board that is built but still has work pending does not count as settled.
    static bool Settled() {
        auto* board = BoardController::Instance();
        return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
    }
    static int Coins() { return Controller::CoinManager::Instance()->Coin(); }
    // Reads the saved value, where Coins() reads the manager's running one. The default of -1
    // tells a balance that was never stored from a stored 0.
    static int StoredCoins() { return Engine::Prefs::GetInt(Data::Keys::CoinNumKey, -1); }
    // The fewest taps from the board as it stands, by the breadth-first solver.
    static int FewestNow() {
        // Solves from the board's present state, not from the level's start, so a count taken
        // before a tap can be compared with one taken after it.
        std::optional<Controller::BoardRuleState> read =
            Controller::BoardRuleState::Read(*BoardController::Instance());
        EXPECT_TRUE(read.has_value());
        return static_cast<int>(LevelSolver::SolveFrom(read->Model(), read->State()).taps.size());
    }
    // Taps through world coordinates as a player would, then waits up to 3 seconds for the turn
    // and the work after it. A caller can read the board straight afterwards; a test that needs
    // the middle of a turn must use TapWorld itself.
    void TapCell(Engine::Int2 cell) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(StepUntil([] { return Settled(); }, 3));
    }
    // Until the hint shown has gone by itself.
    void WaitUntilHidden() {
        // The extra second is slack, so the wait fails if the hint outstays its display time by
        // more than that.
        ASSERT_TRUE(
            StepUntil([this] { return !hint->IsShowing(); }, Data::Const::TimeHintShow + 1));
    }
    // A counting store over the in-memory one, for StartLevel; `counted` stays readable while
    // the App owns it.
    std::unique_ptr<Engine::IPrefsStore> CountedStore() {
        auto store = std::make_unique<TestSupport::CommitCountingStore>();
        // The raw pointer is taken before ownership moves to the App, so it can be read only while
        // that App lives.
        counted = store.get();
        return store;
    }
    // Null unless CountedStore() was called for this test.
    TestSupport::CommitCountingStore* counted = nullptr;

    // Not owned. After a reload it must be fetched again, as MakeChange does, since it would still
    // point at the old scene's controller.
    HintController* hint = nullptr;
    // Left empty, the usual catalogue is used; otherwise it must be set before StartLevel.
    fs::path catalogueFolder;
};

TEST_F(HintControllerTest, AHintIsChargedOnceStoredAtOncePointsAndPulsesThenGoes) {
    StartLevel(3, 200);
    // Taken before the hint so that the last check can show the hinted tap brought the win one tap
    // closer.
    const int fewest = FewestNow();
    ASSERT_EQ(hint->OnButtonHintClicked(), Outcome::Shown);
    // The price is 60: 200 - 60 = 140.
    EXPECT_EQ(Coins(), 140);
    EXPECT_EQ(StoredCoins(), 140);  // stored before anything shows
    ASSERT_TRUE(hint->IsShowing());
    ASSERT_NE(hint->Hand(), nullptr);
    Controller::BlockBase* block =
        BoardController::Instance()->GetBlock(hint->ShownCell().x, hint->ShownCell().y);
    ASSERT_NE(block, nullptr);
    // The tutorial's hand, pointing at the block and tapping it.
    auto* pointing = hint->Hand()->GetComponent<GamePlay::PointingHand>();
    ASSERT_NE(pointing, nullptr);
    EXPECT_TRUE(pointing->IsShowing());
    // Only x and y are compared; the depth of the hand's target is left open.
    EXPECT_NEAR(pointing->Target().x, block->transform().Position().x, 1e-3f);
    EXPECT_NEAR(pointing->Target().y, block->transform().Position().y, 1e-3f);
    StepSeconds(0.3);
    EXPECT_GT(block->rotateTransform->LocalScale().x, 1.05f);  // the block pulses

    // A second press while it shows does nothing and costs nothing.
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Ignored);
    EXPECT_EQ(Coins(), 140);

    StepSeconds(4.0);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_EQ(hint->Hand(), nullptr);
    // The pulse must hand the block back at its normal size, or it would stay enlarged after the
    // hint has gone.
    EXPECT_FLOAT_EQ(block->rotateTransform->LocalScale().x, 1.0f);

    // The block it named keeps a shortest win: one tap fewer to go.
    TapCell({block->CurrentCoord().x, block->CurrentCoord().y});
    EXPECT_EQ(FewestNow(), fewest - 1);
}

TEST_F(HintControllerTest, TappingAnyBlockTakesTheHintAwayAndTheCountdownRunsThroughout) {
    StartLevel(3, 200);
    ASSERT_EQ(hint->OnButtonHintClicked(), Outcome::Shown);
    const Engine::Int2 cell = hint->ShownCell();
    TapCell(cell);
    EXPECT_FALSE(hint->IsShowing());
    // The tap on the hinted cell was the first accepted press, and that is what starts the
    // countdown.
    ASSERT_TRUE(Controller::TargetController::Instance()->IsCountingDown());
    const int seconds = Controller::TargetController::Instance()->TimeCountDown();
    // Shown rather than ShownAgain, because the tap changed the board. This second charge takes
    // the balance from 140 to 80.
    ASSERT_EQ(hint->OnButtonHintClicked(), Outcome::Shown);
    StepSeconds(2.0);
    // Two seconds pass with the hint on screen, so a countdown paused by the hint would still read
    // the same number.
    EXPECT_LT(Controller::TargetController::Instance()->TimeCountDown(), seconds);
    EXPECT_EQ(Coins(), 80);
}

TEST_F(HintControllerTest, AShortBalanceShakesTheCounterShowsANoticeAndChargesNothing) {
    // One coin below the price of 60, the closest balance that must be refused.
    StartLevel(3, 59);
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::ShortOfCoins);
    EXPECT_EQ(Coins(), 59);
    EXPECT_EQ(StoredCoins(), 59);
    EXPECT_FALSE(hint->IsShowing());
    auto* counter = HudObject("CoinCounter")->GetComponent<UI::UICoin>();
    EXPECT_TRUE(counter->IsShaking());
    Engine::GameObject* notice = HudObject("TextHintNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_EQ(notice->GetComponent<Engine::Text>()->text, HintController::TextShortOfCoins);
    // Long enough for both the notice and the shaking to end by themselves.
    StepSeconds(2.5);
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_FALSE(counter->IsShaking());
}

// The price is a floor the balance may reach: exactly the price buys the hint, one coin less
// does not. A balance that a hint emptied still gets that hint again on the same board.
struct PriceCase {
    int coins;
    // What the first press must return; it also decides whether the test goes on to a second
    // press.
    Outcome first;
    // The balance after the first press, both running and stored: 0 when the hint was bought, the
    // unchanged amount when it was refused.
    int left;
};

class HintPrice : public HintControllerTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(HintPrice, ExactlyThePriceIsEnough) {
    const PriceCase& c = GetParam();
    StartLevel(3, c.coins);
    EXPECT_EQ(hint->OnButtonHintClicked(), c.first);
    EXPECT_EQ(Coins(), c.left);
    EXPECT_EQ(StoredCoins(), c.left);
    EXPECT_EQ(hint->IsShowing(), c.first == Outcome::Shown);
    // A refused press leaves no hint that could be shown again, so that case ends here.
    if (c.first != Outcome::Shown) return;
    const Engine::Int2 cell = hint->ShownCell();
    WaitUntilHidden();
    // The balance is 0 by now, so this passes only if a repeat is granted without asking for the
    // price.
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::ShownAgain);
    EXPECT_EQ(hint->ShownCell(), cell);
    EXPECT_EQ(StoredCoins(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, HintPrice,
    ::testing::Values(PriceCase{Data::Const::CoinNumSpendToHint, Outcome::Shown, 0},
                      PriceCase{Data::Const::CoinNumSpendToHint - 1, Outcome::ShortOfCoins,
                                Data::Const::CoinNumSpendToHint - 1}),
    [](const auto& info) { return "Coins" + std::to_string(info.param.coins); });

TEST_F(HintControllerTest, FivePressesOnAnUnchangedBoardAreChargedOnceAndStoredOnce) {
    StartLevel(3, 200, Data::RunningMode::Test, false, CountedStore());
    // Counted after the launch, so writes made while starting the level do not mix with those of
    // the presses.
    const size_t before = counted->Commits().size();
    std::vector<Outcome> outcomes;
    std::vector<Engine::Int2> cells;
    for (int press = 0; press < 5; ++press) {
        outcomes.push_back(hint->OnButtonHintClicked());
        ASSERT_TRUE(hint->IsShowing());
        ASSERT_NE(hint->Hand(), nullptr);
        cells.push_back(hint->ShownCell());
        // A press while the hint still shows returns Ignored, so each round waits for it to go.
        WaitUntilHidden();
    }
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{Outcome::Shown, Outcome::ShownAgain, Outcome::ShownAgain,
                                    Outcome::ShownAgain, Outcome::ShownAgain}));
    EXPECT_EQ(cells, std::vector<Engine::Int2>(5, cells.front()));
    EXPECT_EQ(Coins(), 200 - Data::Const::CoinNumSpendToHint);
    EXPECT_EQ(StoredCoins(), 200 - Data::Const::CoinNumSpendToHint);
    // One write, the charge; the hints shown again wrote nothing.
    const auto commits = counted->CommitsSince(before);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].keys, std::vector<std::string>{Data::Keys::CoinNumKey});
}

// What changes the board between two presses: after each the hint is charged again.
enum class Change { Turn, Reload, Revive };

// Each case buys a hint, lets it fade, makes one change and presses again.
class HintAfterAChange : public HintControllerTest, public ::testing::WithParamInterface<Change> {
  protected:
    void MakeChange(Change change, Engine::Int2 hinted) {
        switch (change) {
            case Change::Turn:
                TapCell(hinted);
                break;
            case Change::Reload: {
                // Kept only to compare addresses, never to be used after the reload.
                const HintController* old = hint;
                UI::UIGamePlay::Instance()->OnButtonReloadCurrentLevelClicked();
                ASSERT_TRUE(StepUntil(
                    [old] {
                        // Settled() alone would pass at once on the old board, so the wait also
                        // asks for a controller other than the old one.
                        return HintController::Instance() != nullptr &&
                               HintController::Instance() != old && Settled();
                    },
                    10));
                hint = HintController::Instance();
                break;
            }
            case Change::Revive: {
                UI::UIGamePlay::Instance()->OnButtonTestLoseClicked();
                UI::LevelLosePopup* lose = UI::UIGamePlay::Instance()->CurrentLosePopup();
                ASSERT_NE(lose, nullptr);
                // The panel is not there at once after the loss, and Play On is pressed only when
                // it is active.
                ASSERT_TRUE(
                    StepUntil([&] { return lose->revivePanelObject->ActiveInHierarchy(); }, 3));
                lose->OnButtonPlayOnClicked();
                // A hint is ignored under the lose popup, so the popup must be gone before the
                // test presses again.
                ASSERT_TRUE(StepUntil(
                    [] {
                        return Engine::FindObjectOfType<UI::LevelLosePopup>() == nullptr &&
                               Settled();
                    },
                    3));
                break;
            }
        }
    }
};

TEST_P(HintAfterAChange, ChargesAgain) {
    const Change change = GetParam();
    const int price = Data::Const::CoinNumSpendToHint;
    // The first entry is the price of the first revive in a game; the other changes cost nothing.
    const int revive = change == Change::Revive ? Data::Const::CoinNumSpendToRevive[0] : 0;
    StartLevel(3, 500);
    ASSERT_EQ(hint->OnButtonHintClicked(), Outcome::Shown);
    const Engine::Int2 hinted = hint->ShownCell();
    WaitUntilHidden();
    MakeChange(change, hinted);
    // Shows that the change took no coins beyond the revive price. For a turn the balance goes
    // 500, 440, and then 380 after the second hint.
    ASSERT_EQ(Coins(), 500 - price - revive);
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Shown);
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(Coins(), 500 - 2 * price - revive);
    EXPECT_EQ(StoredCoins(), 500 - 2 * price - revive);
    // And that new charge is the one shown again for free.
    WaitUntilHidden();
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::ShownAgain);
    EXPECT_EQ(StoredCoins(), 500 - 2 * price - revive);
}

INSTANTIATE_TEST_SUITE_P(Changes, HintAfterAChange,
                         ::testing::Values(Change::Turn, Change::Reload, Change::Revive),
                         [](const auto& info) {
                             // Every return gives a std::string because the lambda's return type
                             // is deduced and must agree. The one after the switch covers a value
                             // outside the three cases.
                             switch (info.param) {
                                 case Change::Turn:
                                     return std::string("Turn");
                                 case Change::Reload:
                                     return std::string("Reload");
                                 case Change::Revive:
                                     return std::string("Revive");
                             }
                             return std::string("Unknown");
                         });

TEST_F(HintControllerTest, TutorialLevelsGiveHintsForFree) {
    StartLevel(2, 0);
    // StartLevel has marked the tutorial as completed, so the hint is free because of the level,
    // not because a tutorial is running.
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::ShownFree);
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(StoredCoins(), 0);
}

TEST_F(HintControllerTest, NoHintDuringATurnAPopupOrAfterTheEnd) {
    StartLevel(3, 500);
    // During a turn.
    BoardController* board = BoardController::Instance();
    const Engine::Int2 source = board->ListSourceCoords().front();
    // TapWorld instead of TapCell, which would wait until the turn is over and miss the moment
    // under test.
    TapWorld(board->GetPositionInTileGrid(source.x, source.y));
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Ignored);
    ASSERT_TRUE(StepUntil([] { return Settled(); }, 3));
    // With the settings popup open.
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Ignored);
    // The same button closes the popup again, and the step after it lets the closing take effect
    // before the loss.
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    Step();
    // After a loss, under its popup.
    UI::UIGamePlay::Instance()->OnButtonTestLoseClicked();
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Ignored);
    EXPECT_EQ(Coins(), 500);
}

TEST_F(HintControllerTest, NoHintAfterAWin) {
    StartLevel(3, 500);
    UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
    // 500 plus a reward of 100. The later check against 600 shows the refused hint took nothing
    // from it.
    EXPECT_EQ(Coins(), 600);  // the win's reward is stored at the win
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Ignored);
    EXPECT_EQ(Coins(), 600);
}

TEST_F(HintControllerTest, ABoardThatCannotBeWonSaysSoOffersTheReloadAndChargesNothing) {
    // A deadlock (see the hint search's tests): the red crystal needs the blue one gone, the blue
    // one needs the red source gone, which needs the red crystal.
    catalogueFolder = fs::path(LUMORA_BINARY_DIR) / "test-assets" / "deadlock";
    fs::create_directories(catalogueFolder);
    {
        // The inner block closes the stream, so the whole catalogue is on disk before StartLevel
        // loads it.
        std::ofstream out(catalogueFolder / "lumora_levels.txt");
        // The same board is written under ids 0 to 3, so level 3, which is not a tutorial level,
        // exists and is the deadlock.
        for (int id = 0; id < 4; ++id) {
            out << id << "|5|5|300|0,0,10,0,1;1,0,10,0,0;2,0,0,0,1;3,0,0,0,0||@";
        }
    }
    // Drawn, because the test saves a screenshot of the popup.
    StartLevel(3, 500, Data::RunningMode::Production, true);
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::NoWin);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(hint->IsShowing());
    auto* popup = Engine::FindObjectOfType<UI::HintNoWinPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::GameObject* message = FindDeep(&popup->gameObject(), "Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<Engine::Text>()->text, "No way to win from here: try again");
    // Another press while it is open does nothing.
    EXPECT_EQ(hint->OnButtonHintClicked(), Outcome::Ignored);
    StepSeconds(0.6);  // grown in
    const fs::path shots = fs::path(LUMORA_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(app->Renderer()->SaveScreenshot((shots / "hint_no_win.png").string()));

    // Remembered so that the last wait can tell a freshly loaded scene from a popup that merely
    // closed over the old one.
    Engine::Scene* before = Engine::SceneManager::GetActiveScene();
    PressButton(FindDeep(&popup->gameObject(), "ButtonReload"));
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(
        StepUntil([before] { return Engine::SceneManager::GetActiveScene() != before; }, 3));
    // Neither the failed hint nor the reload costs anything.
    EXPECT_EQ(Coins(), 500);
}

}  // namespace
}  // namespace Tolvar::Tests
