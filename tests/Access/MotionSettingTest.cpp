// The "Reduced motion" switch: its default, its store, its rows in both settings panels, and
// what it calms on screen.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Access/MotionSetting.h"
#include "App/MotionRow.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Prefs.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/LineController.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Support/GameTestWorld.h"
#include "UI/LowTimeWarning.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"
#include "Utils/DataUtils/LevelData.h"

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
    Lumora::MotionRow::List();  // as the program lists it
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

namespace Tolvar::Tests {
namespace {

// What a player sees and keeps of the first level won, frame by frame.
struct WinRecord {
    std::vector<std::string> counter;  // each number the coin counter showed, in order
    bool popupGrew = false;            // a frame showed the win popup's panel below its size
    bool coinsFlew = false;            // a frame showed a flying coin
    bool fireworks = false;            // a frame showed the win's fireworks
    bool clockPulsed = false;          // the clock was drawn at another size than its own
    int coins = 0;
    std::string stored;
};

class ReducedMotionPlayTest : public GameTestWorld {
  protected:
    WinRecord PlayFirstLevel(bool reduced) {
        WinRecord record;
        MakeApp();
        if (reduced) Engine::Prefs::SetInt(Access::MotionSetting::Key, 1);
        LaunchAndWaitForLevel();
        StepSeconds(1.0);
        EXPECT_EQ(Engine::ReducedMotion::On(), reduced);
        EXPECT_TRUE(TapWhereTheHandPoints());
        EXPECT_TRUE(TapWhereTheHandPoints());
        auto* board = Controller::BoardController::Instance();
        TapWorld(board->GetPositionInTileGrid(2, 1));
        for (int frame = 0; frame < 360; ++frame) {
            Step();
            if (auto* popup = Engine::FindObjectOfType<UI::LevelWinPopup>()) {
                if (popup->popupPanelGO->transform().LocalScale().x < 0.999f)
                    record.popupGrew = true;
                // Its next button grows in too, unless motion is reduced.
                const float next = popup->buttonNext->transform().LocalScale().x;
                if (popup->buttonNext->gameObject().ActiveInHierarchy() && next > 0.01f &&
                    std::fabs(next - 1.0f) > 0.001f)
                    record.popupGrew = true;
            }
            for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
                for (Engine::GameObject* object : scene->AllObjects()) {
                    if (!object->ActiveInHierarchy()) continue;
                    const std::string& name = object->Name();
                    if (name.rfind("FlyCoin", 0) == 0 && object->transform().LocalScale().x > 0.01f)
                        record.coinsFlew = true;
                    if (name.rfind("Firework", 0) == 0) record.fireworks = true;
                }
            }
            auto* counter = Engine::FindObjectOfType<UI::UICoin>();
            if (counter != nullptr && counter->textCoin != nullptr &&
                (record.counter.empty() || record.counter.back() != counter->textCoin->text))
                record.counter.push_back(counter->textCoin->text);
        }
        record.coins = Engine::Prefs::GetInt(Data::Keys::CoinNumKey);
        record.stored = Engine::Prefs::GetString(Data::Keys::UserDataKey);
        return record;
    }
};

// The same taps win the same reward, stored the same and counted up on the same frames; only
// the growing, flying and fireworks are gone.
TEST_F(ReducedMotionPlayTest, TheWinIsTheSameWithoutGrowthFlightOrFireworks) {
    const WinRecord moving = PlayFirstLevel(false);
    TearDown();
    SetUp();
    const WinRecord still = PlayFirstLevel(true);

    EXPECT_TRUE(moving.popupGrew);
    EXPECT_TRUE(moving.coinsFlew);
    EXPECT_TRUE(moving.fireworks);
    EXPECT_FALSE(still.popupGrew);
    EXPECT_FALSE(still.coinsFlew);
    EXPECT_FALSE(still.fireworks);

    EXPECT_EQ(still.coins, 100);
    EXPECT_EQ(still.coins, moving.coins);
    EXPECT_EQ(still.stored, moving.stored);
    EXPECT_EQ(still.counter, moving.counter);
    EXPECT_EQ(still.counter.back(), "100");
}

// The low-time clock turns red either way; it pulses only without reduced motion. The beams'
// texture moves only without it.
TEST_F(ReducedMotionPlayTest, TheClockTurnsRedWithoutPulsingAndTheBeamsStandStill) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "moving");
        if (reduced) {
            TearDown();
            SetUp();
        }
        MakeApp();
        if (reduced) Engine::Prefs::SetInt(Access::MotionSetting::Key, 1);
        LaunchAndWaitForLevel();
        StepSeconds(1.0);
        ASSERT_TRUE(TapWhereTheHandPoints());  // starts the countdown
        auto* warning = Engine::FindObjectOfType<UI::LowTimeWarning>();
        ASSERT_NE(warning, nullptr);
        std::set<int> beamSteps;
        bool pulsed = false;
        bool red = false;
        const int limit = Data::GameData::CurrentLevelData()->Timer();
        for (double t = 0; t < limit - 3; t += kFrame) {
            Step();
            for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
                for (Engine::GameObject* object : scene->AllObjects()) {
                    auto* line = object->GetComponent<LineController>();
                    if (line != nullptr && object->ActiveInHierarchy())
                        beamSteps.insert(line->animationStep);
                }
            }
            red = red || warning->IsWarning();
            if (warning->pulseTransform != nullptr &&
                std::fabs(warning->pulseTransform->LocalScale().x - 1.0f) > 1e-3f)
                pulsed = true;
        }
        EXPECT_TRUE(red);
        EXPECT_EQ(pulsed, !reduced);
        if (reduced) {
            EXPECT_EQ(beamSteps, (std::set<int>{0}));
        } else {
            EXPECT_GT(beamSteps.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace Tolvar::Tests
