// One level attempt in simulated time: presses, crystal breaks, the colour's sources vanishing,
// the win 1.2 s after the last crystal, the loss 1 s after 00:00, pause, resume and revive.

#include "BaseControllers/GameManager.h"
#include "Core/LevelEndEvent.h"
#include "Core/Signals.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAnalytics.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Text.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "Support/BoardWorld.h"

namespace Tolvar::Tests {
namespace {

using Engine::Platform::RecordingHaptics;

// The tests drive a whole level attempt frame by frame on a board built from a text record. Play
// builds the board, Press turns a block and so redirects its beam, and stepping the app lets the
// turns, traces, crystal breaks and countdown run. The outcome is read from the game state, from
// the `ended` list with its results and times, and from the recorded sounds, haptics, analytics
// and saved data. The order matters: the countdown waits for the first accepted press, and a level
// end changes the state only while the game is being played.
Data::GameState State() {
    return Controller::GameManager::Instance()->GameState();
}

// Counts exact matches, so a clip that was not played gives 0.
int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class PlayFlow : public BoardWorld {
  protected:
    // Gives the target controller a text to write the remaining time into, so tests can read what
    // a player would see. It is called after Play and before the first press.
    Engine::Text* AttachTimeDisplay() {
        Engine::GameObject* object = Engine::CreateGameObject("TextTime");
        auto* text = object->AddComponent<Engine::Text>();
        Target()->textTime = text;
        return text;
    }
    // Steps single frames until `done`, at most `seconds`; the game time when it came true.
    double StepUntil(const std::function<bool()>& done, float seconds) {
        // A timeout fails the test but does not stop it: the current time is still returned, so
        // callers check `ended` before they index it.
        EXPECT_TRUE(app->StepUntil(done, seconds, Frame));
        return Engine::Time::GameTime();
    }
};

TEST_F(PlayFlow, CrystalBreaksAtTheNextFrameEndAndTheBeamThenPassesThrough) {
    // The fourth field is the time limit in seconds. Each block then reads row, column, kind,
    // facing, colour: `0,0,10,1,1` is a blue source at (0, 0) facing right. Cells lie 2 units
    // apart from x -5, y -4.85, and the right wall stands at x 6.
    Play("0|6|6|300|0,0,10,1,1;2,0,0,0,1;2,5,40,0,0||");
    BlockSource* source = Source(0, 0);
    BlockTarget* crystal = Crystal(2, 0);
    ExpectPoints(source->ListPoint(), {BeamPoint(-5, -4.85f, 0, 0), BeamPoint(6, -4.85f, 0, 1)});
    // Drops the sounds made so far, so the counts at the end cover just the three presses and the
    // break.
    Audio().Clear();

    Press(Int2(0, 0));  // Right -> Down
    // A press during a turn is refused, so each turn has to finish before the next press.
    ASSERT_TRUE(Settle());
    Press(Int2(0, 0));  // Down -> Left
    ASSERT_TRUE(Settle());
    Press(Int2(0, 0));  // Left -> Up: the beam reaches the crystal
    // The trace that reaches it draws the beam to its lower edge and marks it Complete.
    StepUntil([&] { return crystal->CurrentState() == BlockState::Complete; }, 1.0f);
    EXPECT_FALSE(crystal->IsBroken());
    EXPECT_FALSE(crystal->colliderTap2D->Enabled());
    // The crystal in row 2 is centred at -4.85 + 2 * 2 = -0.85, and the beam stops 0.6 below that,
    // at -1.45.
    ExpectPoints(source->ListPoint(), {BeamPoint(-5, -4.85f, 0, 0), BeamPoint(-5, -1.45f, 0, 0)});
    app->Step(Frame);
    EXPECT_TRUE(crystal->IsBroken());
    ASSERT_TRUE(Settle());
    // 0.1 s later every beam was traced again, through the crystal's empty cell.
    ExpectPoints(source->ListPoint(), {BeamPoint(-5, -4.85f, 0, 0), BeamPoint(-5, 6.15f, 0, 0)});
    EXPECT_FALSE(crystal->transformShape->gameObject().ActiveSelf());
    // These are the crystal's neighbours on the board; the fourth would lie in column -1. The
    // break clears the grass on them.
    for (Int2 cell : {Int2(1, 0), Int2(3, 0), Int2(2, 1)}) {
        ASSERT_NE(Board()->GrassBlockArr().At(cell), nullptr);
        EXPECT_FALSE(Board()->GrassBlockArr().At(cell)->gameObject().ActiveSelf());
    }
    EXPECT_EQ(Count(Audio().OneShotClips(), "break_two"), 1);
    EXPECT_EQ(Count(Audio().OneShotClips(), "tap"), 3);
}

TEST_F(PlayFlow, LastCrystalOfAColourTakesThatColoursSourcesAway) {
    // Two red sources and one blue: the red crystal is hit by the first trace; the blue one
    // stays behind a barrier.
    Play("0|6|6|300|0,0,10,0,0;0,5,10,0,0;0,2,10,0,1;3,0,0,0,0;5,2,0,0,1;4,2,40,0,0||");
    // Only the source at (0, 0) has the red crystal in its column. The one at (0, 5) hits nothing
    // and still goes, because sources are removed by colour and not by which beam did the work.
    for (Int2 cell : {Int2(0, 0), Int2(0, 5)}) {
        EXPECT_EQ(Source(cell.x, cell.y)->CurrentState(), BlockState::Complete);
        EXPECT_FALSE(Source(cell.x, cell.y)->gameObject().ActiveSelf());
        for (const auto& line : Source(cell.x, cell.y)->ListLaserLines()) EXPECT_FALSE(line);
    }
    EXPECT_EQ(Source(0, 2)->CurrentState(), BlockState::Idle);
    // The barrier in row 4 is centred at -4.85 + 8 = 3.15, so the beam ends at its lower edge,
    // 2.55.
    ExpectPoints(Source(0, 2)->ListPoint(),
                 {BeamPoint(-1, -4.85f, 0, 0), BeamPoint(-1, 2.55f, 0, 0)});
    // The counter holds the crystals still to break, over all colours: two at the start, one left.
    EXPECT_EQ(Target()->GoalAchieveCounter(), 1);
    EXPECT_EQ(Target()->CountByColor()[0], 0);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(State(), Data::GameState::Playing);
}

TEST_F(PlayFlow, WinComesOnePointTwoSecondsAfterTheLastCrystal) {
    Play("0|6|6|300|0,0,10,0,1;0,3,0,0,1;2,2,40,0,0|1,0");
    Press(Int2(0, 0));
    // One press turns the source from up to right, along row 0 to the crystal at (0, 3). The
    // counter reaching 0 marks the start of the 1.2 s wait.
    const double goal = StepUntil([&] { return Target()->GoalAchieveCounter() == 0; }, 2.0f);
    // The clock stops with the last crystal and not with the win, so time cannot run out during
    // the wait.
    EXPECT_FALSE(Target()->IsCountingDown());
    EXPECT_FALSE(Data::GameData::IsPlaying());
    StepUntil([&] { return !ended.empty(); }, 2.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].result, LevelResult::Win);
    // Both moments fall on frames, so the gap may be off by about one frame.
    EXPECT_NEAR(ended[0].time - goal, 1.2, 1.5 * Frame);
    EXPECT_EQ(State(), Data::GameState::Win);

    // Every block and both gates shrank away; walls stay.
    for (Int2 cell : {Int2(0, 0), Int2(0, 3), Int2(2, 2)}) {
        EXPECT_EQ(Block(cell.x, cell.y)->CurrentState(), BlockState::Complete);
        EXPECT_FALSE(Block(cell.x, cell.y)->gameObject().ActiveSelf());
    }
    EXPECT_EQ(Board()->ListTeleportGroups()[0]->teleportItemOne->transform().LocalScale(),
              Engine::Vec3::Zero());
    EXPECT_TRUE(Board()->ListWalls()[0]->ActiveSelf());

    // The progress was saved before any popup could open.
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 1);
    // Reads the stored text itself, since the value in memory would be right even if nothing had
    // been written.
    EXPECT_NE(Engine::Prefs::GetString("Data").find("\"currentLevelId\":1"), std::string::npos);
    const auto& clips = Audio().OneShotClips();
    EXPECT_EQ(Count(clips, "small_win"), 1);
    EXPECT_EQ(Count(clips, "firework"), 1);
    EXPECT_EQ(Haptics().Count(RecordingHaptics::Call::Pop), 3);  // break, last crystal, win
    // front() and back() must not be called on an empty list, hence the fatal check.
    ASSERT_GE(Analytics().events.size(), 2u);
    EXPECT_EQ(Analytics().events.front().name, "game_start");
    EXPECT_EQ(Analytics().events.front().parameters["level"], 1);
    EXPECT_EQ(Analytics().events.back().name, "game_end");
    // Comparing the dumped text also fixes the key order and rules out extra keys. The level is 1
    // as in the start event, although CurrentLevelId has moved on by now.
    EXPECT_EQ(Analytics().events.back().parameters.dump(),
              R"({"completed":true,"score":0,"level":1})");
}

TEST_F(PlayFlow, VibrationOffMakesNoPop) {
    Data::GameSettings::LoadSettings();
    // ChangeVibrate is a toggle, so it is called only when vibration is on; otherwise it would
    // switch it on.
    if (Data::GameSettings::VibrateEnabled()) Data::GameSettings::ChangeVibrate();
    Play("0|6|6|300|0,0,10,0,1;0,3,0,0,1||");
    // Checked again so that the press runs with vibration off, whatever Play left set.
    if (Data::GameSettings::VibrateEnabled()) Data::GameSettings::ChangeVibrate();
    Press(Int2(0, 0));
    StepUntil([&] { return !ended.empty(); }, 3.0f);
    EXPECT_EQ(Haptics().Count(RecordingHaptics::Call::Pop), 0);
    EXPECT_EQ(ended.at(0).result, LevelResult::Win);
}

TEST_F(PlayFlow, LossComesOneSecondAfterTheDisplayShowsZero) {
    // The limit is 2 s, and the crystal at (3, 3) lies off the beam's path along row 0, so the
    // level can only be lost.
    Play("0|6|6|2|0,0,10,0,1;3,3,0,0,1||");
    Engine::Text* text = AttachTimeDisplay();
    EXPECT_FALSE(Target()->TimerStarted());
    // Taken before the press, because the press itself starts the countdown.
    const double pressed = Engine::Time::GameTime();
    Press(Int2(0, 0));
    EXPECT_TRUE(Target()->TimerStarted());
    const double zero = StepUntil([&] { return text->text == "00:00"; }, 5.0f);
    StepUntil([&] { return !ended.empty(); }, 3.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].result, LevelResult::Lose);
    EXPECT_NEAR(ended[0].time - zero, 1.0, 1.5 * Frame);
    // 2 s of limit and 1 s at 00:00 make 3 s.
    EXPECT_NEAR(ended[0].time - pressed, 3.0, 4 * Frame);
    EXPECT_EQ(State(), Data::GameState::Lose);
}

TEST_F(PlayFlow, ReviveRunsTheGrantedSecondsThenLosesAgain) {
    Play("0|6|6|1|0,0,10,0,1;3,3,0,0,1||");
    Engine::Text* text = AttachTimeDisplay();
    Press(Int2(0, 0));
    StepUntil([&] { return !ended.empty(); }, 5.0f);
    // Revive starts the countdown at once, without waiting for another press.
    Target()->OnRevive(40);
    EXPECT_EQ(Data::GameData::UsedReviveCounter(), 1);
    EXPECT_EQ(State(), Data::GameState::Playing);
    EXPECT_TRUE(Data::GameData::IsPlaying());
    EXPECT_EQ(text->text, "00:40");
    const double revived = Engine::Time::GameTime();
    StepUntil([&] { return ended.size() == 2; }, 45.0f);
    // 40 granted seconds and the 1 s at 00:00 make 41.
    EXPECT_NEAR(ended[1].time - revived, 41.0, 4 * Frame);
    EXPECT_EQ(ended[1].result, LevelResult::Lose);
}

TEST_F(PlayFlow, PauseHoldsTheCountdownAndResumeGoesOnFromTheSameSecond) {
    Play("0|6|6|300|0,0,10,0,1;3,3,0,0,1||");
    Engine::Text* text = AttachTimeDisplay();
    // Before the first press, pause and resume leave the countdown waiting.
    Target()->OnPauseGame();
    Target()->OnResumeGame();
    EXPECT_FALSE(Target()->TimerStarted());
    EXPECT_FALSE(Target()->IsCountingDown());

    Press(Int2(0, 0));
    StepSeconds(2.5f);
    // Two full seconds are gone after 2.5 s: 300 - 2 = 298, shown as 04:58.
    EXPECT_EQ(text->text, "04:58");
    Target()->OnPauseGame();
    EXPECT_FALSE(Data::GameData::IsPlaying());
    StepSeconds(5);
    EXPECT_EQ(text->text, "04:58");
    Target()->OnResumeGame();
    EXPECT_TRUE(Data::GameData::IsPlaying());
    EXPECT_EQ(text->text, "04:58");
    // The extra 0.02 s is a little more than one frame, so the tick at the full second falls
    // inside the span.
    StepSeconds(1.02f);
    EXPECT_EQ(text->text, "04:57");
    // Resuming twice never runs two countdowns at once.
    Target()->OnResumeGame();
    // One countdown takes 297 to 295, or 04:55; two running together would show 04:53.
    StepSeconds(2.02f);
    EXPECT_EQ(text->text, "04:55");
}

TEST_F(PlayFlow, ResumeAfterTheWinLeavesTheTimeStopped) {
    Play("0|6|6|300|0,0,10,0,1;0,3,0,0,1||");
    Engine::Text* text = AttachTimeDisplay();
    Press(Int2(0, 0));
    StepUntil([&] { return !ended.empty(); }, 3.0f);
    // A copy, because the text on display could still change.
    const std::string shown = text->text;
    Target()->OnPauseGame();
    Target()->OnResumeGame();
    // Long enough for a restarted countdown to change the text.
    StepSeconds(3);
    EXPECT_EQ(text->text, shown);
    EXPECT_FALSE(Target()->IsCountingDown());
}

TEST_F(PlayFlow, LevelEndIsIgnoredUnlessPlaying) {
    Play("0|6|6|300|0,0,10,0,1;3,3,0,0,1||");
    // Sent directly, so the loss needs neither a press nor the clock.
    Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(LevelResult::Lose);
    EXPECT_EQ(State(), Data::GameState::Lose);
    // Removes the events of the loss, so the one counted below belongs to the refused win.
    Analytics().Clear();
    Core::Signals::Get<Core::LevelEndEvent>()->Dispatch(LevelResult::Win);
    EXPECT_EQ(State(), Data::GameState::Lose);
    // A refused win must not move the player on to the next level.
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 0);
    // The win is still reported.
    ASSERT_EQ(Analytics().events.size(), 1u);
    EXPECT_EQ(Analytics().events[0].name, "game_end");
}

TEST(FormatTime, MinutesAndSecondsWithTwoDigits) {
    EXPECT_EQ(TargetController::FormatTime(300), "05:00");
    EXPECT_EQ(TargetController::FormatTime(45), "00:45");
    EXPECT_EQ(TargetController::FormatTime(0), "00:00");
    // 6001 = 100 * 60 + 1: minutes run past 59 without turning into hours and may take three
    // digits.
    EXPECT_EQ(TargetController::FormatTime(6001), "100:01");
    // Negative time is shown as zero.
    EXPECT_EQ(TargetController::FormatTime(-3), "00:00");
}

}  // namespace
}  // namespace Tolvar::Tests
