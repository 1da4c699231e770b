/*
 * Runs a real level's countdown to its end and watches the clock's colour, its pulse and the
 * recorded ticks over the last ten seconds. StartCountdown has to come first, since it launches
 * the level, starts the clock with a tap and fills in the haptics pointer; RunTo then steps to a
 * chosen second. One more step follows each RunTo, so the warning can react to the new second
 * before it is checked. Pausing, reviving and muting the sound are tried as ways to change or end
 * the warning.
 */
#include "UI/LowTimeWarning.h"

#include <gtest/gtest.h>

#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefs.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Support/GameTestWorld.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using Controller::TargetController;
using Haptic = Engine::Platform::RecordingHaptics::Call;

class LowTimeWarningTest : public GameTestWorld {
  protected:
    // Level id 3 (no tutorial), its countdown started by a tap on its first source.
    void StartCountdown(bool soundOn = true) {
        MakeApp();
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":3,"
                                 "\"maxLevelId\":2}");
        // Written before the launch, so the level starts with the sound already off.
        if (!soundOn) Engine::Prefs::SetInt(Data::Keys::SoundKey, 0);
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil(
            [] { return BoardController::Instance() && BoardController::Instance()->IsBuilt(); },
            5));
        StepSeconds(1.0);
        BoardController* board = BoardController::Instance();
        // An empty list would make front() below undefined.
        ASSERT_FALSE(board->ListSourceCoords().empty());
        const Engine::Int2 cell = board->ListSourceCoords().front();
        TapWorld(board->GetPositionInTileGrid(cell.x, cell.y));
        ASSERT_TRUE(Target()->IsCountingDown());
        // The cast gives null if the app has some other haptics. The pointer is kept in a field
        // because the ASSERT macros need a function that returns void.
        haptics = dynamic_cast<Engine::Platform::RecordingHaptics*>(app->Haptics());
        ASSERT_NE(haptics, nullptr);
    }

    static TargetController* Target() { return TargetController::Instance(); }
    // The HUD is searched again on each call and no pointer is kept. A missing timer gives null,
    // which a test can report instead of crashing.
    static UI::LowTimeWarning* Warning() {
        Engine::GameObject* timer = HudObject("Timer");
        return timer == nullptr ? nullptr : timer->GetComponent<UI::LowTimeWarning>();
    }
    static Engine::Text* TimeText() {
        Engine::GameObject* text = HudObject("TextTime");
        return text == nullptr ? nullptr : text->GetComponent<Engine::Text>();
    }
    static float TimerScale() { return HudObject("Timer")->transform().LocalScale().x; }
    // Loose limits, so the exact shade of red can change without breaking the tests.
    static bool IsRed(const Engine::Color& c) { return c.r > 0.9f && c.g < 0.4f && c.b < 0.4f; }

    // Steps until the display has just changed to `seconds`.
    void RunTo(int seconds) {
        // Compared with <=, so the wait also ends if a frame skips past the wanted second.
        ASSERT_TRUE(StepUntil([seconds] { return Target()->TimeCountDown() <= seconds; }, 400));
    }

    Engine::Platform::RecordingHaptics* haptics = nullptr;
};

TEST_F(LowTimeWarningTest, TheLastTenSecondsAreRedPulseAndTickOnceASecondWithoutVibration) {
    StartCountdown();
    ASSERT_NE(Warning(), nullptr);
    // 11 is the last second without a warning and 10 the first with one, so the two blocks pin the
    // limit from both sides.
    RunTo(11);
    Step();
    EXPECT_FALSE(Warning()->IsWarning());
    EXPECT_FALSE(IsRed(TimeText()->color));
    EXPECT_EQ(CountClips("low_time"), 0);
    // The tap that started the countdown may already have caused a vibration, so only the
    // difference from here on counts.
    const int vibrationsBefore = haptics->Count(Haptic::Pop) + haptics->Count(Haptic::Vibrate);

    RunTo(10);
    Step();
    EXPECT_TRUE(Warning()->IsWarning());
    EXPECT_EQ(TimeText()->text, "00:10");
    EXPECT_TRUE(IsRed(TimeText()->color));
    EXPECT_EQ(CountClips("low_time"), 1);
    StepSeconds(0.1);
    // The pulse is sampled twice within one second: above 1.08 after 0.1 s, and within 0.02 of
    // normal size after 0.6 s.
    EXPECT_GT(TimerScale(), 1.08f);  // the pulse at its height
    StepSeconds(0.5);
    EXPECT_NEAR(TimerScale(), 1.0f, 0.02f);  // back before the next second

    RunTo(1);
    Step();
    EXPECT_EQ(CountClips("low_time"), 10);  // 00:10 down to 00:01, one each
    RunTo(0);
    Step();
    EXPECT_EQ(CountClips("low_time"), 10);  // the lose popup's ticking follows instead
    EXPECT_TRUE(IsRed(TimeText()->color));
    EXPECT_EQ(haptics->Count(Haptic::Pop) + haptics->Count(Haptic::Vibrate), vibrationsBefore);
}

TEST_F(LowTimeWarningTest, WithSoundOffTheClockStillTurnsRedButMakesNoTick) {
    StartCountdown(false);
    RunTo(5);
    Step();
    EXPECT_TRUE(Warning()->IsWarning());
    EXPECT_EQ(CountClips("low_time"), 0);
}

TEST_F(LowTimeWarningTest, APausedCountdownShowsTheClockAsUsualAndResumesTheWarning) {
    StartCountdown();
    RunTo(5);
    Step();
    ASSERT_TRUE(Warning()->IsWarning());
    // Pausing must end the warning within one frame, and the colour and the scale must go back
    // too, even in the middle of a pulse.
    Target()->OnPauseGame();
    Step();
    EXPECT_FALSE(Warning()->IsWarning());
    EXPECT_FALSE(IsRed(TimeText()->color));
    EXPECT_NEAR(TimerScale(), 1.0f, 1e-4f);
    // Counted after the pause has taken effect, so a tick from the second before it is not held
    // against the paused clock.
    const int ticks = CountClips("low_time");
    StepSeconds(3);
    EXPECT_EQ(CountClips("low_time"), ticks);  // a paused clock does not tick
    Target()->OnResumeGame();
    Step();
    EXPECT_TRUE(Warning()->IsWarning());
    EXPECT_EQ(CountClips("low_time"), ticks + 1);  // the resumed second shows and ticks once
}

TEST_F(LowTimeWarningTest, ARevivesFortySecondsAreNotLowTime) {
    StartCountdown();
    RunTo(0);
    // The display reaches 0 before the countdown is sure to have stopped, so this waits for the
    // stop before reviving.
    ASSERT_TRUE(StepUntil([] { return !Target()->IsCountingDown(); }, 3));
    Target()->OnRevive(40);
    Step();
    // The new 40 seconds lie above the limit of 10, so the red left from 0 must be gone after one
    // frame.
    EXPECT_FALSE(Warning()->IsWarning());
    EXPECT_FALSE(IsRed(TimeText()->color));
}

}  // namespace
}  // namespace Tolvar::Tests
