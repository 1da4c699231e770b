// The "Reduced motion" switch: its default, its store, its rows in both settings panels, and
// what it calms on screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Access/MotionSetting.h"
#include "Engine/App.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Prefs.h"
#include "Engine/ReducedMotion.h"
#include "Popup/SettingBoxPopup.h"
#include "Support/GameTestWorld.h"
#include "UI/UIGamePlay.h"

namespace Tolvar::Tests {
namespace {

class MotionSettingTest : public GameTestWorld {};

struct DefaultCase {
    std::string name;
    bool systemPrefers;
    std::optional<int> stored;
    bool expected;
};

class MotionSettingDefaultTest : public GameTestWorld,
                                 public ::testing::WithParamInterface<DefaultCase> {};

// The system's preference decides until the player has chosen; the choice then holds either way.
TEST_P(MotionSettingDefaultTest, FollowsTheSystemUntilThePlayerChooses) {
    const DefaultCase& c = GetParam();
    MakeApp();
    Engine::ReducedMotion::SetSystemPrefers(c.systemPrefers);
    if (c.stored) Engine::Prefs::SetInt(Access::MotionSetting::Key, *c.stored);
    LaunchAndWaitForLevel();
    EXPECT_EQ(Engine::ReducedMotion::On(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotionSettingDefaultTest,
    ::testing::Values(DefaultCase{"DesktopFreshStore", false, std::nullopt, false},
                      DefaultCase{"SystemAsksFreshStore", true, std::nullopt, true},
                      DefaultCase{"SystemAsksPlayerTurnedItOff", true, 0, false},
                      DefaultCase{"PlayerTurnedItOn", false, 1, true}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

// The row of the in-game settings popup flips, stores and shows the switch; the popup itself
// then opens at its full size at once instead of growing.
TEST_F(MotionSettingTest, TheSettingsRowFlipsStoresAndCalmsThePopups) {
    MakeApp();
    LaunchAndWaitForLevel();
    StepSeconds(1.0);
    EXPECT_FALSE(Engine::Prefs::HasKey(Access::MotionSetting::Key));
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    Step(2);
    auto* popup = UI::UIGamePlay::Instance()->CurrentSettingsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(popup->popupPanelGO->transform().LocalScale().x, 0.9f) << "grows by default";
    StepSeconds(1.0);
    Engine::GameObject* row = FindDeep(&popup->gameObject(), "RowReducedMotion");
    ASSERT_NE(row, nullptr);
    PressButton(row);
    EXPECT_TRUE(Engine::ReducedMotion::On());
    EXPECT_EQ(Engine::Prefs::GetInt(Access::MotionSetting::Key, -1), 1);

    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();  // closes it
    StepSeconds(1.0);
    ASSERT_EQ(UI::UIGamePlay::Instance()->CurrentSettingsPopup(), nullptr);
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    Step(1);
    popup = UI::UIGamePlay::Instance()->CurrentSettingsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->popupPanelGO->transform().LocalScale().x, 1.0f);
    // Pressed again: off, stored as off.
    StepSeconds(0.5);
    PressButton(FindDeep(&popup->gameObject(), "RowReducedMotion"));
    EXPECT_FALSE(Engine::ReducedMotion::On());
    EXPECT_EQ(Engine::Prefs::GetInt(Access::MotionSetting::Key, -1), 0);
}

}  // namespace
}  // namespace Tolvar::Tests
