/*
 * Sends the Back key on the home screen and checks that it closes the popup on show, or asks about
 * quitting when there is none. SetUp brings the app to the home screen and keeps the stored record
 * as the baseline, which ExpectNothingLost compares once a test has closed or confirmed something.
 * The tests that close another popup also check that the same press did not bring up the quit
 * question.
 */
#include <gtest/gtest.h>

#include "BaseControllers/CoinManager.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Prefs.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/LevelListPopup.h"
#include "Popup/QuitPopup.h"
#include "Popup/SettingPopup.h"
#include "Support/HomeWorld.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {
namespace {

class HomeBackKeyTest : public HomeWorld {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        StartAndGoHome(Record(4, 4));
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, 320);
        // Read after the start, so whatever launching the app writes to the record is part of the
        // baseline.
        record = Engine::Prefs::GetString(Data::Keys::UserDataKey, "");
    }
    void Back() {
        Engine::Input::InjectKey(Engine::Key::Back);
        Step();
    }
    // The fallbacks, an empty text and -1, make a deleted coin value fail as well as a changed
    // one.
    void ExpectNothingLost() {
        EXPECT_EQ(Engine::Prefs::GetString(Data::Keys::UserDataKey, ""), record);
        EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey, -1), 320);
    }
    std::string record;
};

TEST_F(HomeBackKeyTest, BackAsksBeforeQuittingAndBackAgainStays) {
    Back();
    UI::QuitPopup* ask = UI::UIHome::Instance()->CurrentQuitPopup();
    ASSERT_NE(ask, nullptr);
    // The second press answers the question with no. The popup is looked for only after 0.4 s,
    // which gives it time to close.
    Back();  // keep playing
    StepSeconds(0.4);
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    EXPECT_FALSE(app->QuitRequested());
    // It can be asked again.
    Back();
    EXPECT_NE(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    ExpectNothingLost();
}

TEST_F(HomeBackKeyTest, QuitEndsTheAppWithEverythingStored) {
    Back();
    ASSERT_NE(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    StepSeconds(0.6);
    PressButton(FindDeep(&UI::UIHome::Instance()->CurrentQuitPopup()->gameObject(), "ButtonQuit"));
    EXPECT_TRUE(app->QuitRequested());
    ExpectNothingLost();
}

// These settings are hidden, not destroyed: the same popup pointer is read again after Back, and
// only its panel is inactive.
TEST_F(HomeBackKeyTest, BackHidesTheDropDownSettingsFirst) {
    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.7);
    UI::SettingPopup* settings = UI::UIHome::Instance()->DropDownSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->panelObject->ActiveSelf());
    Back();
    StepSeconds(0.5);
    EXPECT_FALSE(settings->panelObject->ActiveSelf());
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
}

// Back counts as a refusal here, so the popup goes away and both the record and the coins stay.
TEST_F(HomeBackKeyTest, BackCancelsTheDataResetDeletingNothing) {
    PressButton(HomeObject("ButtonClearData"));
    ASSERT_NE(UI::UIHome::Instance()->CurrentClearDataPopup(), nullptr);
    StepSeconds(0.6);
    Back();
    StepSeconds(0.5);
    EXPECT_EQ(UI::UIHome::Instance()->CurrentClearDataPopup(), nullptr);
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    ExpectNothingLost();
}

TEST_F(HomeBackKeyTest, BackClosesTheLevelList) {
    UI::LevelListPopup* list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    Back();
    // The list may take a while to go, so this waits until none can be found, up to the limit of
    // 2.
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelListPopup>() == nullptr; }, 2));
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    ExpectNothingLost();
}

}  // namespace
}  // namespace Tolvar::Tests
