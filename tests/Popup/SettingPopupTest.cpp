/*
 * Runs the drop-down settings panel in simulated time: its rows slide in from the side one after
 * another over a dimmed background, and a press on that background sends them out again. The
 * fixture creates the panel and notes the time, so that tests can check the slides at exact
 * moments. The switch tests wait until the pressed row has arrived, press it by its index and
 * compare the stored value, the overlay that marks "off", and the recorded sound or vibration. A
 * row rests at x = 65 when shown and at 250 when out.
 */
#include "Popup/SettingPopup.h"

#include <gtest/gtest.h>

#include "App/MotionRow.h"
#include "BaseControllers/SoundController.h"
#include "Data/GameSettings.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/RecordingAudio.h"
#include "Engine/Platform/RecordingHaptics.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "Engine/Time.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

using Engine::Platform::RecordingAudio;
using Engine::Platform::RecordingHaptics;

class SettingPopupTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        MakeCoinManager(0);
        // Has to come before the panel is created, so that the panel is built with the fifth row
        // that is asserted below.
        Lumora::MotionRow::List();  // as the program lists it
        root = Engine::Instantiate(Prefabs::PopupPrefabs::SettingPanel(), MakeCanvas());
        popup = root->GetComponent<UI::SettingPopup>();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
        // popup and index its five rows without checking again.
        ASSERT_NE(popup, nullptr);
        // Sound, music, vibration, colour symbols, reduced motion.
        ASSERT_EQ(popup->listRectItems.size(), 5u);
        // Taken before the first step, so the time that step uses counts as part of the slide-in.
        start = Engine::Time::GameTime();
        Step();
        audio->Clear();
    }

    // The index is the row's place from the top: 0 sound, 1 music, 2 vibration, 3 colour symbols,
    // 4 reduced motion.
    Engine::Button* Row(int i) { return popup->listRectItems[i]->GetComponent<Engine::Button>(); }
    Engine::Button* Background() { return popup->imageBg->GetComponent<Engine::Button>(); }

    Engine::GameObject* root = nullptr;
    UI::SettingPopup* popup = nullptr;
    double start = 0;
};

// Each row starts 0.1 s after the one before it and slides for 0.3 s. Row 0 is home at 0.3 s; row
// 4 starts at 0.4 s and arrives at 0.7 s.
TEST_F(SettingPopupTest, RowsSlideInOneAfterAnotherAndShowEndsAfterSevenTenthsOfASecond) {
    EXPECT_TRUE(popup->panelObject->ActiveSelf());
    // The fifth and last row starts 0.4 s late and slides for 0.3 s.
    StepSeconds(0.4 - (Engine::Time::GameTime() - start));
    EXPECT_NEAR(popup->listRectItems[0]->anchoredPosition.x, 65, 0.01f);
    EXPECT_GT(std::abs(popup->listRectItems[4]->anchoredPosition.x - 65), 1.0f);
    // About 0.6 s and two frames in, the last row still has to be on its way; the next 0.1 s takes
    // it past 0.7 s.
    StepSeconds(0.2 + 2 * kFrame);
    EXPECT_GT(std::abs(popup->listRectItems[4]->anchoredPosition.x - 65), 1.0f);
    StepSeconds(0.1);
    for (Engine::RectTransform* row : popup->listRectItems) {
        EXPECT_FLOAT_EQ(row->anchoredPosition.x, 65);
    }
    EXPECT_NEAR(popup->imageBg->color.a, 0.3f, 1e-4f);
}

TEST_F(SettingPopupTest, RowsKeepTheirHeightWhileSliding) {
    // Read while the row is still off to the side. It slides from 0.1 s to 0.4 s, so after the 0.6
    // s below it is at rest.
    const float y0 = popup->listRectItems[1]->anchoredPosition.y;
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(popup->listRectItems[1]->anchoredPosition.y, y0);
}

TEST_F(SettingPopupTest, PressOnTheBackgroundSlidesTheRowsOutAndHidesThePanel) {
    StepSeconds(0.6);
    Press(Background());
    // The panel is hidden 0.4 s after the press: it has to be active still at 0.3 s and gone two
    // frames after 0.4 s.
    StepSeconds(0.3);
    EXPECT_TRUE(popup->panelObject->ActiveSelf());
    StepSeconds(0.1 + 2 * kFrame);
    EXPECT_FALSE(popup->panelObject->ActiveSelf());
    EXPECT_FALSE(popup->imageBg->gameObject().ActiveSelf());
    // The first row is out by then; the last, which started 0.4 s later, still slides.
    EXPECT_GT(popup->listRectItems[0]->anchoredPosition.x, 240);
    // The slides go on although the panel is already inactive, and all rows have to reach 250,
    // which gives the next Show a known starting place.
    StepSeconds(0.3);
    for (Engine::RectTransform* row : popup->listRectItems) {
        EXPECT_FLOAT_EQ(row->anchoredPosition.x, 250);
    }
    // The component stays: the panel can be shown again.
    popup->Show();
    // The third row starts at 0.2 s and arrives at 0.5 s, so it is home by now, while the last row
    // would need 0.7 s.
    StepSeconds(0.55);
    EXPECT_TRUE(popup->panelObject->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->listRectItems[2]->anchoredPosition.x, 65);
}

// Hide leaves work for later: the panel goes inactive 0.4 s after the call. Show comes after 0.1 s
// and has to cancel that, or the panel would vanish during the second stepped below.
TEST_F(SettingPopupTest, ShowRightAfterHideEndsShown) {
    StepSeconds(0.6);
    popup->Hide();
    StepSeconds(0.1);
    popup->Show();
    StepSeconds(1.0);
    EXPECT_TRUE(popup->panelObject->ActiveSelf());
    EXPECT_TRUE(popup->imageBg->gameObject().ActiveSelf());
    EXPECT_NEAR(popup->imageBg->color.a, 0.3f, 1e-4f);
    for (Engine::RectTransform* row : popup->listRectItems) {
        EXPECT_FLOAT_EQ(row->anchoredPosition.x, 65);
    }
}

TEST_F(SettingPopupTest, SoundSwitchStoresTheValueShowsTheOverlayAndClicksOnlyWhenTurnedOn) {
    StepSeconds(0.6);
    Engine::GameObject* overlay = popup->soundItem->disableObject;
    // The overlay is the reverse of the switch: active means off. The checks after each press
    // follow the same rule.
    EXPECT_FALSE(overlay->ActiveSelf());

    Press(Row(0));
    EXPECT_FALSE(popup->SoundEnabled());
    EXPECT_FALSE(Data::GameSettings::SoundEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("SoundEnable", -1), 0);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(CountClips("button_click"), 0);

    StepSeconds(0.2);
    Press(Row(0));
    EXPECT_TRUE(popup->SoundEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("SoundEnable", -1), 1);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(CountClips("button_click"), 1);
}

// Automatic on a fresh install (shown as on, with its badge); a press turns it on, the next off
// (the veil), the next back to automatic.
TEST_F(SettingPopupTest, ColorSymbolsRowStartsAutomaticThenOnOffAndAutomaticAgain) {
    // The row starts at 0.3 s and arrives at 0.6 s, so it is at rest before the first press.
    StepSeconds(0.8);
    ASSERT_EQ(popup->listRectItems[3]->GetComponent<UI::UISettingsItem>(), popup->colorSymbolsItem);
    Engine::GameObject* overlay = popup->colorSymbolsItem->disableObject;
    Engine::GameObject* badge = popup->colorSymbolsAutoBadge;
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(popup->ColorSymbols(), Data::GameSettings::ColorSymbolsMode::Auto);
    Press(Row(3));
    EXPECT_TRUE(Data::GameSettings::ColorSymbolsEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("ColorSymbolsEnable", -1), 1);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());
    StepSeconds(0.2);
    Press(Row(3));
    EXPECT_FALSE(popup->ColorSymbolsEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("ColorSymbolsEnable", -1), 0);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FALSE(badge->ActiveSelf());
    StepSeconds(0.2);
    Press(Row(3));
    EXPECT_EQ(popup->ColorSymbols(), Data::GameSettings::ColorSymbolsMode::Auto);
    // Going back to automatic stores a value of its own, 2, so the full cycle of the key is 1, 0,
    // 2. Overlay and badge tell the states apart: neither for on, the overlay for off, the badge
    // for automatic.
    EXPECT_EQ(Engine::Prefs::GetInt("ColorSymbolsEnable", -1), 2);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(SettingPopupTest, MusicSwitchStopsAndRestartsTheMusic) {
    Controller::SoundController::Instance()->StartPlayBgMusic();
    // Without music playing beforehand, the check that the switch stops it would prove nothing.
    ASSERT_TRUE(audio->IsMusicPlaying());
    StepSeconds(0.6);
    Press(Row(1));
    EXPECT_EQ(Engine::Prefs::GetInt("MusicEnable", -1), 0);
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_TRUE(popup->musicItem->disableObject->ActiveSelf());
    StepSeconds(0.2);
    Press(Row(1));
    EXPECT_EQ(Engine::Prefs::GetInt("MusicEnable", -1), 1);
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(SettingPopupTest, VibrationSwitchVibratesOnlyWhenTurnedOn) {
    StepSeconds(0.6);
    Press(Row(2));
    EXPECT_EQ(Engine::Prefs::GetInt("VibrateEnable", -1), 0);
    // Turning vibration off has to stay silent, so the count reaches 1 only with the second press,
    // which makes calls.back() below the call of that press.
    EXPECT_EQ(haptics->Count(RecordingHaptics::Call::Vibrate), 0);
    StepSeconds(0.2);
    Press(Row(2));
    EXPECT_EQ(Engine::Prefs::GetInt("VibrateEnable", -1), 1);
    ASSERT_EQ(haptics->Count(RecordingHaptics::Call::Vibrate), 1);
    EXPECT_EQ(haptics->calls.back().milliseconds, 90);
}

TEST_F(SettingPopupTest, RowsShowTheStoredSwitchesWhenFirstShown) {
    Data::GameSettings::ChangeMusic();
    // The fixture's panel was created before music was turned off, so a second one is needed to
    // see what a panel reads from the stored settings when it is first shown.
    Engine::GameObject* second =
        Engine::Instantiate(Prefabs::PopupPrefabs::SettingPanel(), MakeCanvas());
    Step(2);
    auto* other = second->GetComponent<UI::SettingPopup>();
    EXPECT_FALSE(other->MusicEnabled());
    EXPECT_TRUE(other->musicItem->disableObject->ActiveSelf());
    EXPECT_FALSE(other->soundItem->disableObject->ActiveSelf());
    EXPECT_FALSE(other->vibrateItem->disableObject->ActiveSelf());
}

}  // namespace
}  // namespace Tolvar::Tests
