/*
 * Presses the back key on the home screen and on what can stand over it, and checks which popup
 * opens or closes and that a press alone neither quits nor changes stored data. The fixture starts
 * from home and keeps a copy of the stored user data, which tests compare with the store at their
 * end. The first tests inject the key and step frames by hand. The parameterised suite first lets
 * the loop come to rest, then checks that the press itself brings the next frame and is handled in
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "BaseControllers/CoinManager.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Prefs.h"
#include "Engine/Time.h"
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
        // The baseline is taken only once home is reached, so whatever the start itself stores is
        // already part of it.
        StartAndGoHome(Record(4, 4));
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, 320);
        record = Engine::Prefs::GetString(Data::Keys::UserDataKey, "");
    }
    void Back() {
        Engine::Input::InjectKey(Engine::Key::Back);
        Step();
    }
    // Compares the whole stored text, so a change to one field is enough to fail. The default of
    // -1 differs from 320, so a deleted coin key fails as well.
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
    Back();  // keep playing
    // The popup need not vanish in the frame of the press; it has 0.4 s to be gone.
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

TEST_F(HomeBackKeyTest, BackHidesTheDropDownSettingsFirst) {
    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.7);
    UI::SettingPopup* settings = UI::UIHome::Instance()->DropDownSettings();
    ASSERT_NE(settings, nullptr);
    // Without this check the test could pass on a panel that never opened, since the closing check
    // below only asks for an inactive one.
    ASSERT_TRUE(settings->panelObject->ActiveSelf());
    Back();
    StepSeconds(0.5);
    // The same pointer is read after closing: the settings are hidden by deactivating their panel
    // and must not be destroyed.
    EXPECT_FALSE(settings->panelObject->ActiveSelf());
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
}

TEST_F(HomeBackKeyTest, BackCancelsTheDataResetDeletingNothing) {
    PressButton(HomeObject("ButtonClearData"));
    ASSERT_NE(UI::UIHome::Instance()->CurrentClearDataPopup(), nullptr);
    StepSeconds(0.6);
    Back();
    StepSeconds(0.5);
    EXPECT_EQ(UI::UIHome::Instance()->CurrentClearDataPopup(), nullptr);
    // One press does one thing: the key that cancels the reset must not also raise the quit
    // question.
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    ExpectNothingLost();
}

TEST_F(HomeBackKeyTest, BackClosesTheLevelList) {
    UI::LevelListPopup* list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    Back();
    // Looks the list up by type on each step instead of using the pointer from above, which must
    // not be followed once the popup is destroyed.
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelListPopup>() == nullptr; }, 2));
    EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
    ExpectNothingLost();
}

// The real-time loop steps no frame on a screen at rest until something calls for one: a press of
// the back key must be that call, and be taken in the frame it brings, with no tap after it.
struct RestingScreenCase {
    const char* name;
    // Selects what Open() has to bring up before the loop is left to settle.
    enum class Screen { Home, ResetConfirmation, LevelList } screen;
    // What the one press did, once the loop has nothing left to step.
    std::function<void()> expectAfter;
    // What it shows in the frame it arrived in (nothing more to check: null).
    std::function<void()> expectInThatFrame = nullptr;
};
// Found by googletest through its name; without it a failing case would be printed as raw bytes.
void PrintTo(const RestingScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class BackOnAResting : public HomeBackKeyTest,
                       public ::testing::WithParamInterface<RestingScreenCase> {
  protected:
    // Brings the case's screen up; true when it is.
    bool Open(RestingScreenCase::Screen screen) {
        switch (screen) {
            case RestingScreenCase::Screen::Home:
                return UI::UIHome::Instance() != nullptr;
            case RestingScreenCase::Screen::ResetConfirmation:
                PressButton(HomeObject("ButtonClearData"));
                return UI::UIHome::Instance()->CurrentClearDataPopup() != nullptr;
            case RestingScreenCase::Screen::LevelList:
                return OpenLevelList() != nullptr;
        }
        // Reached only by a value that is none of the enumerators, as each case above returns.
        return false;
    }
};

TEST_P(BackOnAResting, ScreenIsTakenInTheFrameItArrives) {
    ASSERT_TRUE(Open(GetParam().screen));
    // Settling has to come before the press: a frame still due for an opening screen could take
    // the key and hide that the press did not ask for one itself.
    ASSERT_TRUE(SettleAsTheLoop()) << "the screen comes to rest";
    ASSERT_FALSE(NextLoopFrame()) << "at rest the loop waits for input";
    const long framesBefore = Engine::Time::FrameCount();
    Engine::Input::InjectKey(Engine::Key::Back);
    EXPECT_EQ(app->SecondsUntilDue(), 0) << "the press calls for a frame at once";
    ASSERT_TRUE(NextLoopFrame());
    // Exactly one frame has run since the count was taken, so the check that follows sees the
    // state of the very frame that took the key.
    EXPECT_EQ(Engine::Time::FrameCount(), framesBefore + 1);
    // Calling an empty std::function throws, so a case without this check, such as LevelList, is
    // skipped here.
    if (GetParam().expectInThatFrame) GetParam().expectInThatFrame();
    ASSERT_TRUE(SettleAsTheLoop());
    GetParam().expectAfter();
    EXPECT_FALSE(app->QuitRequested());
    ExpectNothingLost();
}

// The fields are filled by position: the first lambda is expectAfter, run once the loop has
// settled again, and the second is expectInThatFrame, although it runs earlier.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackOnAResting,
    ::testing::Values(
        RestingScreenCase{"Home", RestingScreenCase::Screen::Home,
                          [] {
                              EXPECT_NE(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr)
                                  << "the quit question stays asked";
                          },
                          [] {
                              EXPECT_NE(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr)
                                  << "the quit question is asked";
                          }},
        RestingScreenCase{"ResetConfirmation", RestingScreenCase::Screen::ResetConfirmation,
                          [] {
                              EXPECT_EQ(UI::UIHome::Instance()->CurrentClearDataPopup(), nullptr)
                                  << "the reset is cancelled";
                              EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr)
                                  << "and nothing else is asked";
                          }},
        RestingScreenCase{"LevelList", RestingScreenCase::Screen::LevelList,
                          [] {
                              EXPECT_EQ(Engine::FindObjectOfType<UI::LevelListPopup>(), nullptr)
                                  << "the list closed";
                              EXPECT_EQ(UI::UIHome::Instance()->CurrentQuitPopup(), nullptr);
                          }}),
    [](const ::testing::TestParamInfo<RestingScreenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tolvar::Tests
