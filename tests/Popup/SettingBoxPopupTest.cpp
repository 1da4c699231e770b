/*
 * Runs the in-level settings box in a simulated world whose audio and haptics are recorded, and
 * compares what the popup reports, what is stored and where the knobs end up. The fixture puts a
 * TargetController into the world because opening and closing the box also pauses and resumes the
 * level countdown. OpenPopup creates the box and starts its opening; tests that press a row first
 * step time past the growth from half to full size. Others call the click handlers directly, to
 * see what happens within the call itself.
 */
#include "Popup/SettingBoxPopup.h"

#include <gtest/gtest.h>

#include "BaseControllers/SoundController.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "Engine/Time.h"

#include <string>

#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/CaseName.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

using Engine::Platform::RecordingHaptics;

class SettingBoxPopupTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        MakeCoinManager(0);
        Engine::GameObject* controllers = Engine::CreateGameObject("Controllers");
        target = controllers->AddComponent<Controller::TargetController>();
        canvas = MakeCanvas();
        // The step comes before the clear, so that whatever the new components play in it is
        // dropped and does not count in a test.
        Step();
        audio->Clear();
    }

    UI::SettingBoxPopup* OpenPopup() {
        Engine::GameObject* root =
            Engine::Instantiate(Prefabs::PopupPrefabs::SettingBoxPopup(), canvas);
        auto* popup = root->GetComponent<UI::SettingBoxPopup>();
        // OnOpen is called by hand right after the prefab is created, and no frame runs in
        // between. A test can therefore still read the starting scale of 0.5 on return.
        popup->OnOpen();
        return popup;
    }

    Engine::Button* Row(UI::SettingBoxPopup* popup, const std::string& name) {
        // The name has to be that of an object under the popup, as the result is used at once to
        // fetch its Button.
        return FindDeep(&popup->gameObject(), name)->GetComponent<Engine::Button>();
    }

    Controller::TargetController* target = nullptr;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(SettingBoxPopupTest, OpenShowsTheStoredSwitchesAndGrowsIn) {
    // Flipped before the popup exists: music alone is off, so a popup that showed defaults instead
    // of the stored values would fail below.
    Data::GameSettings::ChangeMusic();
    UI::SettingBoxPopup* popup = OpenPopup();
    EXPECT_TRUE(popup->SoundEnabled());
    EXPECT_FALSE(popup->MusicEnabled());
    EXPECT_TRUE(popup->VibrateEnabled());
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3(0.5f, 0.5f, 0.5f));
    // The growth is over by 0.55 s and has to land on exactly 1. A knob rests at x = 27.8 with an
    // opaque "on" image when its switch is on, and at -27.8 with a transparent one when it is off.
    StepSeconds(0.55);
    EXPECT_EQ(popup->popupPanelGO->transform().LocalScale(), Engine::Vec3::One());
    EXPECT_FLOAT_EQ(popup->soundItem->rectSlide->anchoredPosition.x, 27.8f);
    EXPECT_FLOAT_EQ(popup->musicItem->rectSlide->anchoredPosition.x, -27.8f);
    EXPECT_FLOAT_EQ(popup->musicItem->imageSlideOn->color.a, 0.0f);
    EXPECT_FLOAT_EQ(popup->vibrateItem->imageSlideOn->color.a, 1.0f);
}

// Pairs the name of a row's object with the preference key that a press on that row has to write.
struct SwitchCase {
    std::string row;
    std::string key;
};

class SettingBoxSwitchTest : public SettingBoxPopupTest,
                             public ::testing::WithParamInterface<SwitchCase> {};

// Runs once for each row. The switches start on, so the first press has to store 0 and the second
// 1, with the knob following to the matching end each time.
TEST_P(SettingBoxSwitchTest, PressFlipsStoresAndSlides) {
    const SwitchCase c = GetParam();
    UI::SettingBoxPopup* popup = OpenPopup();
    StepSeconds(0.6);
    Engine::Button* row = Row(popup, c.row);
    auto* item = row->GetComponent<UI::UISettingsSlideItem>();
    ASSERT_NE(item, nullptr);

    Press(row);
    // The default of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(Engine::Prefs::GetInt(c.key, -1), 0);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, -27.8f);
    EXPECT_FLOAT_EQ(item->imageSlideOn->color.a, 0.0f);

    Press(row);
    EXPECT_EQ(Engine::Prefs::GetInt(c.key, -1), 1);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, 27.8f);
    EXPECT_FLOAT_EQ(item->imageSlideOn->color.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingBoxSwitchTest,
                         ::testing::Values(SwitchCase{"RowSound", "SoundEnable"},
                                           SwitchCase{"RowMusic", "MusicEnable"},
                                           SwitchCase{"RowVibrate", "VibrateEnable"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             // gtest needs a different suffix for each case of a suite; the three
                             // row names differ, so they can serve.
                             return TestSupport::CaseName(info.param.row);
                         });

// The clip count has to be 0 after the press that turns sound off and 1, not 2, after the press
// that turns it on. Clearing the audio after the opening keeps earlier sounds out of that count.
TEST_F(SettingBoxPopupTest, SoundClicksOnlyWhenTurnedOn) {
    UI::SettingBoxPopup* popup = OpenPopup();
    StepSeconds(0.6);
    audio->Clear();
    Press(Row(popup, "RowSound"));
    StepSeconds(0.2);
    EXPECT_FALSE(Data::GameSettings::SoundEnabled());
    EXPECT_EQ(CountClips("button_click"), 0);
    Press(Row(popup, "RowSound"));
    StepSeconds(0.2);
    EXPECT_TRUE(Data::GameSettings::SoundEnabled());
    EXPECT_EQ(CountClips("button_click"), 1);
}

// No time is stepped between the handler calls and the checks, so the music has to stop and start
// inside the call, not after a fade or on a later frame.
TEST_F(SettingBoxPopupTest, MusicStopsAtOnceAndStartsAgain) {
    Controller::SoundController::Instance()->StartPlayBgMusic();
    ASSERT_TRUE(audio->IsMusicPlaying());
    UI::SettingBoxPopup* popup = OpenPopup();
    popup->OnButtonMusicClicked();
    EXPECT_FALSE(audio->IsMusicPlaying());
    popup->OnButtonMusicClicked();
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(SettingBoxPopupTest, VibrationOnVibratesNinetyMillisecondsOffDoesNot) {
    UI::SettingBoxPopup* popup = OpenPopup();
    popup->OnButtonVibrateClicked();
    EXPECT_EQ(haptics->Count(RecordingHaptics::Call::Vibrate), 0);
    popup->OnButtonVibrateClicked();
    // An ASSERT rather than an EXPECT: calls.back() below needs at least one recorded call.
    ASSERT_EQ(haptics->Count(RecordingHaptics::Call::Vibrate), 1);
    EXPECT_EQ(haptics->calls.back().milliseconds, 90);
}

// This switch has a third, automatic state that looks like "on" apart from its badge. The first
// press therefore leaves the knob at 27.8 and only removes the badge; the second moves it to
// -27.8.
TEST_F(SettingBoxPopupTest, ColorSymbolsStartAutomaticTurnOnOffStoredAndNeverBuzz) {
    UI::SettingBoxPopup* popup = OpenPopup();
    StepSeconds(0.6);
    Engine::Button* row = Row(popup, "RowColorSymbols");
    auto* item = row->GetComponent<UI::UISettingsSlideItem>();
    ASSERT_EQ(item, popup->colorSymbolsItem);
    ASSERT_NE(popup->colorSymbolsAutoBadge, nullptr);
    // Automatic on a fresh install: the knob at the "on" end, "AUTO" on the track.
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, 27.8f);
    EXPECT_TRUE(popup->colorSymbolsAutoBadge->ActiveSelf());
    EXPECT_EQ(Data::GameSettings::ColorSymbols(), Data::GameSettings::ColorSymbolsMode::Auto);

    Press(row);  // on
    EXPECT_TRUE(popup->ColorSymbolsEnabled());
    EXPECT_TRUE(Data::GameSettings::ColorSymbolsEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("ColorSymbolsEnable", -1), 1);
    EXPECT_FALSE(popup->colorSymbolsAutoBadge->ActiveSelf());
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, 27.8f);

    Press(row);  // off
    EXPECT_EQ(Engine::Prefs::GetInt("ColorSymbolsEnable", -1), 0);
    EXPECT_FALSE(Data::GameSettings::ColorSymbolsEnabled());
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, -27.8f);
    // One of the two presses turned the switch on, yet nothing may vibrate; that answer belongs to
    // the vibration row.
    EXPECT_EQ(haptics->Count(RecordingHaptics::Call::Vibrate), 0);
    // The three other switches are as they were.
    EXPECT_TRUE(popup->SoundEnabled() && popup->MusicEnabled() && popup->VibrateEnabled());
}

TEST_F(SettingBoxPopupTest, SlideFlippedTwiceQuicklyEndsAtTheLastState) {
    UI::SettingBoxPopup* popup = OpenPopup();
    StepSeconds(0.6);
    UI::UISettingsSlideItem* item = popup->soundItem;
    // Refresh is called on the item itself, so only the knob moves and no setting is changed. The
    // second call comes 0.08 s into the first slide; if both slides kept running, the first would
    // pull x back down between the two readings.
    item->Refresh(false);
    StepSeconds(0.08);
    item->Refresh(true);
    StepSeconds(0.05);
    // No jump back towards the abandoned end while the second slide runs.
    const float mid = item->rectSlide->anchoredPosition.x;
    StepSeconds(0.05);
    EXPECT_GE(item->rectSlide->anchoredPosition.x, mid);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, 27.8f);
    EXPECT_FLOAT_EQ(item->imageSlideOn->color.a, 1.0f);
}

TEST_F(SettingBoxPopupTest, CountdownStandsStillWhileTheSettingsAreOpen) {
    // A level of 300 s, opened 10 s before the time runs out (coarse frames to get there).
    ASSERT_EQ(target->TimeCountDownStarter(), 300);
    target->StartTimer();
    const double start = Engine::Time::GameTime();
    while (Engine::Time::GameTime() - start < 290.5) app->Step(0.25f);
    const int left = target->TimeCountDown();
    EXPECT_EQ(left, 10);

    UI::SettingBoxPopup* popup = OpenPopup();
    EXPECT_FALSE(Data::GameData::IsPlaying());
    // 3600 frames of 1/60 s are 60 s, six times what is left, so a countdown that kept running
    // would be used up.
    app->StepFrames(3600, 1.0f / 60.0f);
    EXPECT_EQ(target->TimeCountDown(), left);

    Press(Row(popup, "ButtonClose"));
    EXPECT_TRUE(Data::GameData::IsPlaying());
    EXPECT_EQ(target->TimeCountDown(), left);
    // One second plus a small margin for frame rounding, so exactly one more second is counted
    // off: 10 becomes 9.
    StepSeconds(1.05);
    EXPECT_EQ(target->TimeCountDown(), left - 1);
}

TEST_F(SettingBoxPopupTest, CloseDestroysThePopupAndResumesOnceEvenWhenAskedTwice) {
    target->StartTimer();
    StepSeconds(0.5);
    UI::SettingBoxPopup* popup = OpenPopup();
    // Unlike the raw pointer, the Ref can be asked after the close whether the popup still exists.
    Engine::Ref<UI::SettingBoxPopup> ref(popup);
    StepSeconds(2.0);
    popup->OnButtonCloseClicked();
    popup->OnButtonCloseClicked();
    EXPECT_FALSE(ref);
    const int left = target->TimeCountDown();
    // Were the countdown resumed by both closes, two timers would take about 8 from it in these 4
    // s instead of 4.
    StepSeconds(4.02);
    // One countdown runs, not two.
    EXPECT_EQ(target->TimeCountDown(), left - 4);
}

// StartTimer is not called here, so closing may only resume a countdown that was running; it must
// not start one that still waits for the player.
TEST_F(SettingBoxPopupTest, OpeningAndClosingBeforeTheFirstTapLeavesTheCountdownWaiting) {
    UI::SettingBoxPopup* popup = OpenPopup();
    StepSeconds(1.0);
    popup->OnButtonCloseClicked();
    StepSeconds(3.0);
    EXPECT_FALSE(target->TimerStarted());
}

}  // namespace
}  // namespace Tolvar::Tests
