// Undo in the whole game: the HUD's button, the countdown that runs on, the moments it is
// refused (a lesson's guided step, a popup, the loss) and the store it leaves alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Assets.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Input.h"
#include "Engine/Platform/SqlitePrefsStore.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/LevelLosePopup.h"
#include "Stars/StarAttempt.h"
#include "Stars/StarsFeature.h"
#include "Support/CommitCountingStore.h"
#include "Support/GameTestWorld.h"
#include "Support/TempFolder.h"
#include "UI/UIGamePlay.h"
#include "Undo/BoardHistory.h"
#include "Undo/BoardSnapshot.h"
#include "Undo/UndoHud.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BoardController;
using Controller::TargetController;
using Undo::BoardHistory;

// The board of the history's own tests, with a countdown of `seconds`.
std::string Level(int id, int seconds) {
    return std::to_string(id) + "|6|6|" + std::to_string(seconds) +
           "|0,5,10,0,1;2,5,3,1,-1;5,5,0,0,1;3,2,10,3,0;1,2,0,0,0;0,0,10,3,2;5,0,0,0,2;"
           "4,4,1,0,-1|0,3";
}
const Engine::Int2 kStraight{2, 5};
const Engine::Int2 kOneSided{4, 4};

class UndoInGameTest : public GameTestWorld {
  protected:
    // Level `levelId` of the game's catalogue, or of ours when `seconds` is given.
    // With `settle` false it returns as soon as the level's screen is up, the board still
    // building.
    void StartLevel(int levelId, bool lessonDone, int seconds = 0,
                    std::unique_ptr<Engine::IPrefsStore> store = nullptr, bool settle = true,
                    Data::RunningMode mode = Data::RunningMode::Production) {
        MakeApp({1080, 1920}, false, mode, std::move(store));
        if (seconds > 0) {
            // A folder of this test's own: tests run side by side in processes of their own.
            const fs::path folder =
                fs::path(LUMORA_BINARY_DIR) / "test-assets" /
                ("undo-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
            fs::create_directories(folder);
            std::ofstream out(folder / "lumora_levels.txt");
            for (int id = 0; id < 5; ++id) out << Level(id, seconds) << "@";
            out.close();
            Engine::Assets::SetRoots({folder, fs::path(LUMORA_SOURCE_DIR) / "assets",
                                      fs::path(LUMORA_BINARY_DIR) / "assets"});
        }
        Engine::Prefs::SetString(
            Data::Keys::UserDataKey,
            "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" + std::to_string(levelId) +
                ",\"maxLevelId\":" + std::to_string(levelId) + "}");
        if (lessonDone) Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(levelId), 1);
        Launch();
        Undo::UndoHud::Install();
        ASSERT_TRUE(WaitForLevel());
        ASSERT_NE(BoardHistory::Instance(), nullptr);
        if (settle) {
            ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
        }
    }

    void TapCell(Engine::Int2 cell) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    }
    static Data::DirectionType Facing(Engine::Int2 cell) {
        return BoardController::Instance()->GetBlock(cell.x, cell.y)->CurrentDirection();
    }
    static int CrystalsLeft() { return TargetController::Instance()->GoalAchieveCounter(); }

    // Every way to ask for an undo: the button, the key, the call. None may act.
    void ExpectEveryUndoRefused(const std::string& when) {
        SCOPED_TRACE(when);
        BoardHistory* history = BoardHistory::Instance();
        ASSERT_NE(history, nullptr);
        const int steps = history->UndoSteps();
        EXPECT_GT(steps, 0) << "nothing to undo: the refusal would prove nothing";
        const Undo::BoardSnapshot board = Undo::BoardSnapshot::Take(*BoardController::Instance());
        const int left = CrystalsLeft();
        EXPECT_FALSE(BoardHistory::IsMomentForAStep());
        EXPECT_FALSE(history->Undo());
        Engine::Input::InjectKey(Engine::Key::Undo);
        Step(2);
        if (Engine::GameObject* button = HudObject("ButtonUndo")) {
            PressUi(button);
            StepSeconds(0.15);
        }
        StepSeconds(0.5);
        EXPECT_EQ(history->UndoSteps(), steps);
        EXPECT_EQ(history->UndosTaken(), 0);
        EXPECT_TRUE(Undo::BoardSnapshot::Take(*BoardController::Instance()) == board);
        EXPECT_EQ(CrystalsLeft(), left);
    }
};

TEST_F(UndoInGameTest, TheButtonTakesBackTheLastTurnWhileTheCountdownRunsOn) {
    StartLevel(3, true, 300);
    Engine::GameObject* button = HudObject("ButtonUndo");
    ASSERT_NE(button, nullptr);
    // In the bottom-left corner, level with the show/hide button in the bottom-right one.
    const Engine::Rect undoRect = button->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect eyeRect =
        HudObject("ButtonShowHide")->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(undoRect.Center().y, eyeRect.Center().y, 1.0f);
    EXPECT_NEAR(undoRect.Center().x - 0, 1080 - eyeRect.Center().x, 1.0f);

    // Faint until there is a turn to take back.
    Engine::Image* icon = FindDeep(button, "Icon")->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(icon->color.a, BoardHistory::FaintAlpha);
    const auto before = Facing(kStraight);
    TapCell(kStraight);  // breaks the blue crystal
    EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
    ASSERT_EQ(CrystalsLeft(), 2);
    TargetController* target = TargetController::Instance();
    ASSERT_TRUE(target->IsCountingDown());
    const int time = target->TimeCountDown();

    PressButton(button);
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    EXPECT_EQ(Facing(kStraight), before);
    EXPECT_EQ(CrystalsLeft(), 3);
    EXPECT_EQ(BoardHistory::Instance()->UndosTaken(), 1);
    EXPECT_FLOAT_EQ(icon->color.a, BoardHistory::FaintAlpha);  // the only turn taken back
    StepSeconds(2);
    EXPECT_TRUE(target->IsCountingDown());
    EXPECT_LT(target->TimeCountDown(), time);

    // The show/hide button hides it with the top bar.
    PressButton(HudObject("ButtonShowHide"));
    EXPECT_FALSE(button->ActiveInHierarchy());
}

// An undo and a redo each cost what a press costs where stars count the taps, so taking a turn
// back never improves them.
TEST_F(UndoInGameTest, EachStepCountsAsATapForTheStars) {
    Stars::StarsFeature::Install();
    StartLevel(3, true, 300);
    TapCell(kStraight);
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 1);
    ASSERT_TRUE(BoardHistory::Instance()->Undo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 2);
    ASSERT_TRUE(BoardHistory::Instance()->Redo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 3);
    // A refused step costs nothing.
    EXPECT_FALSE(BoardHistory::Instance()->Redo());
    EXPECT_EQ(Stars::StarAttempt::Current().Taps(), 3);
    Stars::StarsFeature::Uninstall();
}

// A test build's controls along the bottom-left edge make room for the button.
TEST_F(UndoInGameTest, TheTestControlsOfATestBuildStayClearOfTheButton) {
    StartLevel(3, true, 300, nullptr, true, Data::RunningMode::Test);
    const Engine::Rect undo =
        HudObject("ButtonUndo")->GetComponent<Engine::RectTransform>()->ScreenRect();
    for (const char* name : {"ButtonTestWin", "ButtonTestLose", "ButtonAddCoins"}) {
        Engine::GameObject* control = HudObject(name);
        ASSERT_NE(control, nullptr) << name;
        const Engine::Rect r = control->GetComponent<Engine::RectTransform>()->ScreenRect();
        const bool apart = r.x >= undo.x + undo.w || undo.x >= r.x + r.w ||
                           r.y >= undo.y + undo.h || undo.y >= r.y + r.h;
        EXPECT_TRUE(apart) << name;
        EXPECT_GE(r.y, 0) << name;
    }
}

// A block takes a press while the board is still being built (the gates and walls come a second
// after the blocks): that turn is in the history like any other.
TEST_F(UndoInGameTest, ATurnMadeWhileTheBoardIsBuiltIsTakenBackToo) {
    StartLevel(3, true, 300, nullptr, false);
    ASSERT_TRUE(StepUntil(
        [] {
            BoardController* board = BoardController::Instance();
            if (board == nullptr) return false;
            Controller::BlockBase* block = board->GetBlock(kOneSided.x, kOneSided.y);
            return block != nullptr && block->transform().LocalScale().x >= 1.0f;
        },
        5));
    ASSERT_FALSE(BoardController::Instance()->IsBuilt());
    const auto before = Facing(kOneSided);
    TapWorld(BoardController::Instance()->GetPositionInTileGrid(kOneSided.x, kOneSided.y));
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    ASSERT_NE(Facing(kOneSided), before);
    EXPECT_EQ(BoardHistory::Instance()->UndoSteps(), 1);
    ASSERT_TRUE(BoardHistory::Instance()->Undo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    EXPECT_EQ(Facing(kOneSided), before);
}

// Undo and redo change nothing stored: what a closed app keeps is what the store had.
TEST_F(UndoInGameTest, StepsWriteNothingToTheStore) {
    auto store = std::make_unique<TestSupport::CommitCountingStore>();
    TestSupport::CommitCountingStore* counted = store.get();
    StartLevel(3, true, 300, std::move(store));
    TapCell(kOneSided);
    TapCell(kStraight);
    const size_t before = counted->Commits().size();
    BoardHistory* history = BoardHistory::Instance();
    ASSERT_TRUE(history->Undo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    ASSERT_TRUE(history->Undo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    ASSERT_TRUE(history->Redo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    EXPECT_TRUE(counted->CommitsSince(before).empty());
}

// The app closed with steps taken: the next start finds the store as it was and the level on
// its first position, with no history.
TEST_F(UndoInGameTest, AClosedAppStartsTheLevelAfreshFromWhatTheStoreHad) {
    TestSupport::TempFolder folder("undo-quit");
    StartLevel(3, true, 300, std::make_unique<Engine::Platform::SqlitePrefsStore>(folder.Path()));
    const Undo::BoardSnapshot first = Undo::BoardSnapshot::Take(*BoardController::Instance());
    const std::string record = Engine::Prefs::GetString(Data::Keys::UserDataKey, "");
    TapCell(kOneSided);
    TapCell(kStraight);
    ASSERT_TRUE(BoardHistory::Instance()->Undo());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    ASSERT_FALSE(Undo::BoardSnapshot::Take(*BoardController::Instance()) == first);
    app->NotifyQuit();
    app.reset();
    ResetStatics();
    {
        Engine::Platform::SqlitePrefsStore store(folder.Path());
        EXPECT_EQ(store.GetString(Data::Keys::UserDataKey).value_or(""), record);
    }

    StartLevel(3, true, 300, std::make_unique<Engine::Platform::SqlitePrefsStore>(folder.Path()));
    EXPECT_TRUE(Undo::BoardSnapshot::Take(*BoardController::Instance()) == first);
    EXPECT_EQ(BoardHistory::Instance()->UndoSteps(), 0);
    EXPECT_EQ(BoardHistory::Instance()->RedoSteps(), 0);
    EXPECT_EQ(CrystalsLeft(), 3);
}

TEST_F(UndoInGameTest, RefusedDuringALessonsGuidedStep) {
    StartLevel(0, false);
    ASSERT_TRUE(TapWhereTheHandPoints());
    ASSERT_TRUE(StepUntil([] { return BoardController::IsSettled(); }, 5));
    ASSERT_TRUE(Data::GameData::IsTutorialShowing());
    ASSERT_TRUE(Data::GameData::IsTutorialTapLimited());
    ExpectEveryUndoRefused("a lesson");
    EXPECT_FLOAT_EQ(
        FindDeep(HudObject("ButtonUndo"), "Icon")->GetComponent<Engine::Image>()->color.a,
        BoardHistory::FaintAlpha);
}

TEST_F(UndoInGameTest, RefusedWhileTheSettingsPopupIsOpen) {
    StartLevel(3, true, 300);
    TapCell(kOneSided);
    PressButton(HudObject("ButtonSettings"));
    ASSERT_TRUE(StepUntil([] { return UI::UIGamePlay::Instance()->IsSettingsShowing(); }, 2));
    StepSeconds(1);
    ExpectEveryUndoRefused("the settings popup");
}

TEST_F(UndoInGameTest, RefusedOnceTheTimeRanOut) {
    StartLevel(3, true, 3);
    TapCell(kOneSided);
    ASSERT_TRUE(
        StepUntil([] { return UI::UIGamePlay::Instance()->CurrentLosePopup() != nullptr; }, 6));
    StepSeconds(1);
    ExpectEveryUndoRefused("the loss");
}

}  // namespace
}  // namespace Tolvar::Tests
