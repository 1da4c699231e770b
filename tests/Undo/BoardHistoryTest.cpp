#include "Undo/BoardHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Core/Handler.h"
#include "Core/Signals.h"
#include "Data/GameData.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/BoardRuleState.h"
#include "Support/BoardWorld.h"
#include "Undo/HistoryStepEvent.h"
#include "Undo/UndoHud.h"

namespace Tolvar::Tests {
namespace {

using Undo::BoardHistory;

// A blue source below a straight block that, turned, lets it up to the blue crystal; a red
// source that, turned up, reaches its crystal only through the gate pair of column 2; a green
// source and crystal that stay apart, so the level is never won; and a one-sided block that
// changes nothing. Floor tiles lie beside the crystals.
const char* const kLevel =
    "3|6|6|300|0,5,10,0,1;2,5,3,1,-1;5,5,0,0,1;3,2,10,3,0;1,2,0,0,0;0,0,10,3,2;5,0,0,0,2;"
    "4,4,1,0,-1|0,3";
const Int2 kStraight{2, 5};
const Int2 kRedSource{3, 2};
const Int2 kOneSided{4, 4};

// Everything of the board a player sees or the rules read, to compare two moments.
struct LiveBoard {
    ::BeamModel::State rules;
    int crystalsLeft = 0;
    std::array<int, 8> leftByColour{};
    std::vector<int> floorDark;    // every floor tile's dark value, -1 where none lies
    std::vector<bool> shown;       // crystals, their floors, floor tiles, sources, colliders
    std::vector<float> rotations;  // every turnable block's drawn rotation
    std::vector<int> linesShown;   // per source, the beam segments on screen
    std::vector<std::vector<Controller::BeamPoint>> beams;  // per source, as drawn
    friend bool operator==(const LiveBoard& a, const LiveBoard& b) {
        return a.rules == b.rules && a.crystalsLeft == b.crystalsLeft &&
               a.leftByColour == b.leftByColour && a.floorDark == b.floorDark &&
               a.shown == b.shown && a.rotations == b.rotations && a.linesShown == b.linesShown;
    }
};

class BoardHistoryTest : public BoardWorld {
  protected:
    void SetUp() override {
        BoardWorld::SetUp();
        Undo::UndoHud::Install();
        Core::Signals::Get<Undo::HistoryStepEvent>()->AddListener(
            Core::Handler<bool>::Keyed(this, [this](bool redo) { steps.push_back(redo); }));
    }
    void TearDown() override {
        Core::Signals::Get<Undo::HistoryStepEvent>()->RemoveListener(
            Core::Handler<bool>::Keyed(this, nullptr));
        BoardWorld::TearDown();
    }

    static BoardHistory* History() { return BoardHistory::Instance(); }

    LiveBoard Read() {
        LiveBoard live;
        std::optional<Controller::BoardRuleState> rules =
            Controller::BoardRuleState::Read(*Board());
        EXPECT_TRUE(rules.has_value()) << "the board is not at rest";
        if (rules) live.rules = rules->State();
        live.crystalsLeft = Target()->GoalAchieveCounter();
        live.leftByColour = Target()->CountByColor();
        const Int2 size = Board()->Size();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                Controller::BlockGrass* tile = Board()->GrassBlockArr().At(x, y);
                live.floorDark.push_back(tile != nullptr ? tile->DarkValue() : -1);
                if (tile == nullptr) continue;
                live.shown.push_back(tile->gameObject().ActiveSelf());
                live.shown.push_back(tile->spriteGrass->color.a > 0.5f);
            }
        }
        for (Controller::BlockTarget* crystal : Board()->ListTargetBlocks()) {
            live.shown.push_back(crystal->transformShape->gameObject().ActiveSelf());
            live.shown.push_back(crystal->transformShape->LocalScale().x > 0.5f);
            live.shown.push_back(crystal->spriteGrass->color.a > 0.5f);
            live.shown.push_back(crystal->colliderTap2D->Enabled());
        }
        for (const Int2& cell : Board()->ListSourceCoords()) {
            BlockSource* source = Source(cell.x, cell.y);
            live.shown.push_back(source->gameObject().ActiveSelf());
            live.shown.push_back(source->transform().LocalScale().x > 0.5f);
            live.shown.push_back(source->colliderTap2D->Enabled());
            live.rotations.push_back(source->rotateTransform->LocalRotationZ());
            std::vector<Controller::BeamPoint> drawn;
            if (source->gameObject().ActiveSelf()) drawn = source->ListPoint();
            live.beams.push_back(drawn);
            int linesShown = 0;
            for (const auto& line : source->ListLaserLines()) {
                if (line.Get() != nullptr && line.Get()->gameObject().ActiveSelf()) ++linesShown;
            }
            live.linesShown.push_back(linesShown);
        }
        for (Controller::BlockBounce* block : Board()->ListBounceBlocks())
            live.rotations.push_back(block->rotateTransform->LocalRotationZ());
        return live;
    }

    void ExpectSame(const LiveBoard& actual, const LiveBoard& expected, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(actual == expected);
        EXPECT_EQ(actual.rules.facings, expected.rules.facings);
        EXPECT_EQ(actual.rules.broken, expected.rules.broken);
        EXPECT_EQ(actual.crystalsLeft, expected.crystalsLeft);
        EXPECT_EQ(actual.leftByColour, expected.leftByColour);
        EXPECT_EQ(actual.floorDark, expected.floorDark);
        EXPECT_EQ(actual.shown, expected.shown);
        EXPECT_EQ(actual.rotations, expected.rotations);
        EXPECT_EQ(actual.linesShown, expected.linesShown);
        ASSERT_EQ(actual.beams.size(), expected.beams.size());
        for (size_t i = 0; i < actual.beams.size(); ++i)
            ExpectPoints(actual.beams[i], expected.beams[i]);
    }

    std::vector<bool> steps;
};

// Five turns that break the blue crystal (its source goes), the red one through the gates
// (its source goes too) and turn a block that changes nothing; then every undo gives back the
// board before each turn, and every redo the board after it, as the rule model says it is.
TEST_F(BoardHistoryTest, UndoAndRedoGiveBackEveryEarlierBoardExactly) {
    Play(kLevel);
    ASSERT_NE(History(), nullptr);
    const std::vector<Int2> turns = {kOneSided, kStraight, kOneSided, kRedSource, kOneSided};

    std::optional<Controller::BoardRuleState> start = Controller::BoardRuleState::Read(*Board());
    ASSERT_TRUE(start.has_value());
    const ::BeamModel& model = start->Model();
    std::vector<LiveBoard> boards = {Read()};
    uint32_t seen = 0;
    for (const Int2& cell : turns) {
        Tap(cell);
        const int slot = model.TapAt(cell.x, cell.y);
        ASSERT_GE(slot, 0);
        const ::BeamModel::SettleResult settled =
            model.Settle(model.Turned(boards.back().rules, slot));
        seen |= settled.events;
        boards.push_back(Read());
        EXPECT_EQ(boards.back().rules, settled.state)
            << "after turning " << cell.x << "," << cell.y;
        EXPECT_FALSE(settled.won);
    }
    // The sequence does what it is here for.
    EXPECT_NE(seen & ::BeamModel::EventTeleport, 0u);
    EXPECT_EQ(Target()->GoalAchieveCounter(), 1);
    EXPECT_FALSE(Source(kRedSource.x, kRedSource.y)->gameObject().ActiveSelf());
    EXPECT_FALSE(Source(0, 5)->gameObject().ActiveSelf());
    EXPECT_EQ(History()->UndoSteps(), 5);

    for (size_t k = turns.size(); k > 0; --k) {
        ASSERT_TRUE(History()->Undo()) << "undo " << k;
        ASSERT_TRUE(Settle());
        ExpectSame(Read(), boards[k - 1], "after undoing turn " + std::to_string(k));
    }
    EXPECT_FALSE(History()->Undo());  // nothing older than the level's start
    EXPECT_EQ(History()->RedoSteps(), 5);
    for (size_t k = 1; k <= turns.size(); ++k) {
        ASSERT_TRUE(History()->Redo()) << "redo " << k;
        ASSERT_TRUE(Settle());
        ExpectSame(Read(), boards[k], "after redoing turn " + std::to_string(k));
    }
    EXPECT_FALSE(History()->Redo());
    EXPECT_EQ(History()->UndosTaken(), 5);
    EXPECT_EQ(History()->RedosTaken(), 5);
    EXPECT_EQ(steps,
              (std::vector<bool>{false, false, false, false, false, true, true, true, true, true}));
    EXPECT_TRUE(ended.empty());

    // Tapped again after the undone board, the level still plays to its win.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(History()->Undo() && Settle());
    Tap({0, 0});  // green up its column to its crystal: the last one
    StepSeconds(2);
    ASSERT_EQ(ended.size(), 0u) << "blue and red stand again, so no win yet";
    for (const Int2& cell : {kStraight, kRedSource}) Tap(cell);
    StepSeconds(2);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].result, LevelResult::Win);
}

TEST_F(BoardHistoryTest, ANewTurnEndsTheRedo) {
    Play(kLevel);
    Tap(kStraight);
    Tap(kOneSided);
    ASSERT_TRUE(History()->Undo());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History()->RedoSteps(), 1);
    Tap(kOneSided);
    EXPECT_EQ(History()->RedoSteps(), 0);
    EXPECT_FALSE(History()->Redo());
    EXPECT_EQ(History()->UndoSteps(), 2);
}

// Moments of the board itself: while a block turns, while a broken crystal's beams are traced
// again, and once the last crystal broke with the win waiting to be declared.
TEST_F(BoardHistoryTest, AStepIsRefusedWhileTheBoardMovesAndOnceTheLevelIsWon) {
    Play(kLevel);
    Tap(kOneSided);
    const LiveBoard before = Read();
    Press(kStraight);  // the straight block turns; its crystal breaks after
    const int undos = History()->UndosTaken();
    int refused = 0;
    while (!Controller::BoardController::IsSettled()) {
        EXPECT_FALSE(History()->Undo());
        ++refused;
        app->Step(Frame);
    }
    EXPECT_GT(refused, 5);
    EXPECT_EQ(History()->UndosTaken(), undos);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Target()->GoalAchieveCounter(), 2);

    ASSERT_TRUE(History()->Undo());
    ASSERT_TRUE(Settle());
    ExpectSame(Read(), before, "after the refused tries, one undo");

    Tap(kStraight);
    Tap(kRedSource);
    Press({0, 0});  // the last crystal
    ASSERT_TRUE(app->StepUntil([&] { return Target()->IsWinPending(); }, 3.0f, Frame));
    EXPECT_FALSE(History()->Undo());
    EXPECT_FALSE(History()->Redo());
    StepSeconds(2);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].result, LevelResult::Win);
    EXPECT_FALSE(History()->Undo());
}

// The keys reach the history through the engine's input; one pressed while the board moves is
// dropped, never kept to act later or twice.
TEST_F(BoardHistoryTest, KeysActOnceWhenTheBoardIsAtRestAndNeverLater) {
    Play(kLevel);
    Tap(kOneSided);
    Press(kOneSided);  // turning
    Engine::Input::InjectKey(Engine::Key::Undo);
    ASSERT_TRUE(Settle());
    StepSeconds(1);
    EXPECT_EQ(History()->UndosTaken(), 0) << "a key pressed during a turn acted later";
    EXPECT_EQ(History()->UndoSteps(), 2);

    // Two presses before one frame are seen in two frames: the first turns a block back, so
    // the second finds the board moving.
    Engine::Input::InjectKey(Engine::Key::Undo);
    Engine::Input::InjectKey(Engine::Key::Undo);
    ASSERT_TRUE(Settle());
    StepSeconds(1);
    EXPECT_EQ(History()->UndosTaken(), 1);
    EXPECT_EQ(History()->UndoSteps(), 1);

    Engine::Input::InjectKey(Engine::Key::Redo);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(History()->RedosTaken(), 1);
    EXPECT_EQ(History()->UndoSteps(), 2);
    EXPECT_EQ(steps, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Tolvar::Tests
