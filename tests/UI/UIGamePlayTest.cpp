/*
 * Checks the in-level screen in two ways: the camera size as a plain calculation, and everything
 * else in a launched app with a loaded level. StartLevel stores the progress, picks the running
 * mode, launches and waits; the tests then reach the screen through UIGamePlay::Instance() and its
 * buttons by name. Some tests send a real press, which can land on whatever covers the button,
 * while others call the handler directly. Popups whose closing is checked are held in an
 * Engine::Ref, which turns false once its object is destroyed, so no dead pointer is read.
 */
#include "UI/UIGamePlay.h"

#include <gtest/gtest.h>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Support/CaseName.h"
#include "Support/GameTestWorld.h"
#include "UI/SafeArea.h"

namespace Tolvar::Tests {
namespace {

using UI::UIGamePlay;

// `size` is half the visible height, so a camera shows 2 * size units in height and 2 * size *
// aspect in width.
struct FitCase {
    float aspect;
    Engine::Int2 mapSize;  // columns, rows
    float size;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, TheCameraGrowsJustEnoughForTheBoard) {
    const FitCase c = GetParam();
    EXPECT_NEAR(UIGamePlay::FitCameraSize(14.3f, c.aspect, c.mapSize), c.size, 1e-3f);
}

// The last two rows sit on either side of the width rule. At 0.3 a size of 14.3 shows only 8.58 of
// the 14 units needed, so the size is scaled up by 14 / 8.58. At 0.5625 it shows 16.09, just over
// the 16 that seven columns need.
INSTANTIATE_TEST_SUITE_P(
    Boards, CameraFit,
    ::testing::Values(FitCase{0.5f, {6, 6}, 14.3f},   // needs 14 x 20: fits as it is
                      FitCase{0.5f, {8, 8}, 18.0f},   // needs a width of 18
                      FitCase{0.5f, {6, 12}, 16.0f},  // needs a height of 32
                      FitCase{0.5f, {8, 12}, 18.0f},  // widened to 36 tall, tall enough
                      FitCase{0.3f, {6, 6}, 14.3f * 14 / (28.6f * 0.3f)},
                      FitCase{0.5625f, {7, 7}, 14.3f}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        const FitCase& c = info.param;
        return "Aspect" + TestSupport::NumberName(c.aspect) + "_Board" +
               std::to_string(c.mapSize.x) + "x" + std::to_string(c.mapSize.y);
    });

// A 4 x 4 board needs just 10 x 16 units, far less than the 20 x 40 on view, yet the size stays at
// 20.
TEST(CameraFitEdge, TheCameraNeverShrinksBelowItsSceneSize) {
    EXPECT_FLOAT_EQ(UIGamePlay::FitCameraSize(20, 0.5f, {4, 4}), 20.0f);
}

// With an aspect of 0 the width rule would divide by zero, so only the height counts: 2 * 12 + 8 =
// 32, which is a size of 16.
TEST(CameraFitEdge, AScreenOfNoWidthOnlyAppliesTheHeightRule) {
    EXPECT_NEAR(UIGamePlay::FitCameraSize(14.3f, 0, {6, 12}), 16.0f, 1e-4f);
}

class UIGamePlayTest : public GameTestWorld {
  protected:
    // Level 0 writes no record and starts from an empty store. A higher id gets a record in which
    // the level before it is the highest one, for example current 4 and maximum 3.
    void StartLevel(int levelId, Data::RunningMode mode = Data::RunningMode::Production) {
        MakeApp({1080, 1920}, false, mode);
        if (levelId > 0) {
            Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                     "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" +
                                         std::to_string(levelId) +
                                         ",\"maxLevelId\":" + std::to_string(levelId - 1) + "}");
        }
        // The launch comes last, because the level to load is taken from the record stored above.
        LaunchAndWaitForLevel();
    }
};

TEST_F(UIGamePlayTest, TheCaptionShowsTheLevelNumberOneAboveItsId) {
    for (int id : {0, 4}) {
        SCOPED_TRACE(id);
        StartLevel(id);
        ASSERT_NE(UIGamePlay::Instance(), nullptr);
        EXPECT_EQ(UIGamePlay::Instance()->textLevelIdNormal->text,
                  "Level " + std::to_string(id + 1));
        // The loop launches a second app within one test, so the first app and the static state it
        // left behind must go before the next StartLevel.
        app.reset();
        ResetStatics();
    }
}

// Applies the same width and height rules as CameraFit, this time to the live camera and the map
// of the loaded level. The small margins absorb float rounding.
TEST_F(UIGamePlayTest, TheGameplayCameraFitsTheBoardOfTheLevel) {
    StartLevel(0);
    UIGamePlay* hud = UIGamePlay::Instance();
    ASSERT_NE(hud->mainCamera, nullptr);
    const Engine::Int2 map = Data::GameData::CurrentLevelData()->MapSize();
    const float k = hud->mainCamera->Aspect();
    const float size = hud->mainCamera->orthographicSize;
    EXPECT_GE(2 * size * k, 2.0f * static_cast<float>(map.x) + 2 - 1e-3f);
    EXPECT_GE(2 * size, 2.0f * static_cast<float>(map.y) + 8 - 1e-3f);
    EXPECT_GE(size, 14.3f - 1e-4f);
}

TEST_F(UIGamePlayTest, APlayersBuildHasNoTestControlsFromTheFirstFrame) {
    StartLevel(0, Data::RunningMode::Production);
    EXPECT_EQ(UIGamePlay::Instance()->buttonTests, nullptr);
    EXPECT_EQ(HudObject("ButtonTests"), nullptr);
    EXPECT_EQ(HudObject("ButtonTestWin"), nullptr);
}

TEST_F(UIGamePlayTest, TheTestBuildKeepsItsControlsAndTheyWork) {
    StartLevel(0, Data::RunningMode::Test);
    Engine::GameObject* group = HudObject("ButtonTests");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->ActiveInHierarchy());
    EXPECT_EQ(UIGamePlay::Instance()->buttonTests, group);

    auto* coins = Controller::CoinManager::Instance();
    ASSERT_NE(coins, nullptr);
    const int before = coins->Coin();
    PressButton(HudObject("ButtonAddCoins"));
    EXPECT_EQ(coins->Coin(), before + 100);
    // The stored number is compared too, so the button goes through the normal saving path and
    // does not just change the number in memory.
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey), before + 100);

    // The lose button is pressed last, because its popup covers the other buttons from then on.
    PressButton(HudObject("ButtonTestLose"));
    EXPECT_EQ(Controller::GameManager::Instance()->GameState(), Data::GameState::Lose);
    EXPECT_NE(UIGamePlay::Instance()->CurrentLosePopup(), nullptr);
}

TEST_F(UIGamePlayTest, TheTestWinButtonWinsAtOnceWithTheNormalWinHandling) {
    StartLevel(0, Data::RunningMode::Test);
    PressButton(HudObject("ButtonTestWin"));
    EXPECT_EQ(Controller::GameManager::Instance()->GameState(), Data::GameState::Win);
    // Winning level 0 moves the stored progress on to level 1.
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 1);  // saved before the popup opened
    EXPECT_NE(HudObject("LevelWinPopup"), nullptr);
}

TEST_F(UIGamePlayTest, SettingsPressedTwiceOpensThenClosesAndRestoresTheDrawLayer) {
    StartLevel(0);
    UIGamePlay* hud = UIGamePlay::Instance();
    Engine::GameObject* button = HudObject("ButtonSettings");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(hud->canvasButtonSettings, nullptr);
    EXPECT_EQ(hud->canvasButtonSettings->sortingLayerName, "Default");

    PressButton(button);
    EXPECT_TRUE(hud->IsSettingsShowing());
    // Held as a Ref because the second press destroys the popup, and the check after that press
    // needs to see it gone.
    Engine::Ref<UI::SettingBoxPopup> popup = hud->CurrentSettingsPopup();
    ASSERT_TRUE(popup);
    // The button's canvas moves to the popup layer while the settings are open. Without that the
    // popup would cover the button and the second press could not reach it.
    EXPECT_EQ(hud->canvasButtonSettings->sortingLayerName, "Popup");
    EXPECT_FALSE(Data::GameData::IsPlaying());  // the countdown is paused

    StepSeconds(0.6);  // the popup has grown in; the button is still on top and pressable
    PressButton(button);
    EXPECT_FALSE(hud->IsSettingsShowing());
    EXPECT_FALSE(popup);
    EXPECT_EQ(hud->CurrentSettingsPopup(), nullptr);
    EXPECT_EQ(hud->canvasButtonSettings->sortingLayerName, "Default");
    EXPECT_TRUE(Data::GameData::IsPlaying());

    // A third press makes a fresh popup.
    PressButton(button);
    EXPECT_TRUE(hud->IsSettingsShowing());
    EXPECT_NE(hud->CurrentSettingsPopup(), nullptr);
}

TEST_F(UIGamePlayTest, UnderAnotherPopupTheSettingsButtonIsCoveredLikeTheRestOfTheHud) {
    StartLevel(0, Data::RunningMode::Test);
    UIGamePlay* hud = UIGamePlay::Instance();
    // Calls the handler directly, so this test depends on a real press only for the settings
    // button.
    hud->OnButtonTestLoseClicked();
    ASSERT_NE(hud->CurrentLosePopup(), nullptr);
    StepSeconds(0.2);
    // The press lands on the lose popup's backdrop, not on the button beneath it.
    PressButton(HudObject("ButtonSettings"));
    EXPECT_FALSE(hud->IsSettingsShowing());
    EXPECT_EQ(hud->CurrentSettingsPopup(), nullptr);
    // The button is lifted above popups only for its own settings popup, so its canvas must not
    // override sorting here.
    EXPECT_FALSE(hud->canvasButtonSettings->overrideSorting);
}

TEST_F(UIGamePlayTest, ASettingsPopupThatVanishedIsReplacedByTheNextPress) {
    StartLevel(0);
    UIGamePlay* hud = UIGamePlay::Instance();
    hud->OnButtonSettingsClicked();
    UI::SettingBoxPopup* first = hud->CurrentSettingsPopup();
    ASSERT_NE(first, nullptr);
    Engine::Destroy(&first->gameObject());  // gone without its close step
    // Gives the engine a frame to carry out the destruction; `first` must not be used from here
    // on.
    Step();
    // The screen has to notice that its popup no longer exists. If it went by a remembered open
    // state, this press would close nothing instead of opening a new popup.
    hud->OnButtonSettingsClicked();
    EXPECT_TRUE(hud->IsSettingsShowing());
    Engine::Ref<UI::SettingBoxPopup> second = hud->CurrentSettingsPopup();
    ASSERT_TRUE(second);
    EXPECT_EQ(hud->canvasButtonSettings->sortingLayerName, "Popup");
    hud->OnButtonSettingsClicked();
    EXPECT_FALSE(hud->IsSettingsShowing());
    EXPECT_FALSE(second);
}

TEST_F(UIGamePlayTest, TheHudStaysInsideTheSafeAreaOfAPhoneWithANotch) {
    // 1080 x 1920 with 96 px taken by a notch at the top and 64 px by a home bar below.
    UI::SafeArea::SetSafeAreaOverride(Engine::Rect{0, 64, 1080, 1920 - 96 - 64});
    // The launch follows the override, so the screen is laid out with the insets already in place.
    StartLevel(0);
    Engine::GameObject* safe = HudObject("SafeArea");
    ASSERT_NE(safe, nullptr);
    auto* rect = safe->GetComponent<Engine::RectTransform>();
    // Anchors are fractions measured from the bottom: 64 / 1920 is about 0.033 for the lower edge
    // and 1824 / 1920 = 0.95 for the upper one.
    EXPECT_NEAR(rect->anchorMin.y, 64.0f / 1920, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.y, (1920.0f - 96) / 1920, 1e-5f);
    for (const char* name : {"ButtonHome", "ButtonSettings", "TextLevel"}) {
        SCOPED_TRACE(name);
        const Engine::Rect r = HudObject(name)->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.y, 96.0f - 0.5f);  // screen rectangles run top down
    }
    const Engine::Rect eye =
        HudObject("ButtonShowHide")->GetComponent<Engine::RectTransform>()->ScreenRect();
    // In top-down coordinates the home bar begins at 1920 - 64 = 1856, and the lower edge of the
    // button may not pass it by more than half a pixel.
    EXPECT_LE(eye.y + eye.h, 1920.0f - 64 + 0.5f);
}

// Compares the edges from left to right: reload button, caption, hint button, settings button.
// Each one must end before the next begins.
TEST_F(UIGamePlayTest, TheLevelCaptionSitsBetweenTheTopButtonsWithoutTouchingThem) {
    StartLevel(0);
    const auto rectOf = [](const char* name) {
        return HudObject(name)->GetComponent<Engine::RectTransform>()->ScreenRect();
    };
    const Engine::Rect caption = rectOf("TextLevel");
    EXPECT_GE(caption.x, rectOf("ButtonReload").x + rectOf("ButtonReload").w);
    EXPECT_LE(caption.x + caption.w, rectOf("ButtonHint").x);
    EXPECT_LE(rectOf("ButtonHint").x + rectOf("ButtonHint").w, rectOf("ButtonSettings").x);
}

TEST_F(UIGamePlayTest, ShowHideHidesTheInterfaceAtOnceAndGrowsItBackInHalfASecond) {
    StartLevel(0);
    UIGamePlay* hud = UIGamePlay::Instance();
    // An empty list would let every loop below pass without checking a thing.
    ASSERT_FALSE(hud->listUIObjects.empty());
    Engine::GameObject* eye = HudObject("ButtonShowHide");
    ASSERT_NE(eye, nullptr);

    hud->OnButtonShowHideUIClicked();
    for (Engine::GameObject* go : hud->listUIObjects) EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(eye->ActiveInHierarchy());  // the way back stays on screen

    hud->OnButtonShowHideUIClicked();
    for (Engine::GameObject* go : hud->listUIObjects) {
        EXPECT_TRUE(go->ActiveSelf());
        // The objects are active again at once but start close to zero scale, so the growth is
        // what makes them appear.
        EXPECT_LT(go->transform().LocalScale().x, 0.1f);
    }
    StepSeconds(0.25);
    for (Engine::GameObject* go : hud->listUIObjects) {
        EXPECT_GT(go->transform().LocalScale().x, 0.3f);
        EXPECT_LT(go->transform().LocalScale().x, 1.0f);
    }
    // Together with the 0.25 s before, this makes 0.55 s, just past the half second of growth, so
    // the scale must be exactly 1 again.
    StepSeconds(0.3);
    for (Engine::GameObject* go : hud->listUIObjects) {
        EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 1.0f);
    }

    // The same through a real press of the eye button.
    PressButton(eye);
    for (Engine::GameObject* go : hud->listUIObjects) EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(UIGamePlayTest, ReloadStartsTheLevelAgainWithAFreshScreen) {
    StartLevel(0);
    Engine::Ref<UIGamePlay> first = UIGamePlay::Instance();
    PressButton(HudObject("ButtonReload"));
    // Waits for both halves of the change: the old screen destroyed and a new one registered.
    // Checking Instance() alone could be satisfied by the old screen.
    ASSERT_TRUE(StepUntil([&] { return !first && UIGamePlay::Instance() != nullptr; }, 3));
    ASSERT_TRUE(WaitForLevel(2));
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 0);
    EXPECT_EQ(UIGamePlay::Instance()->textLevelIdNormal->text, "Level 1");
    EXPECT_EQ(Controller::GameManager::Instance()->GameState(), Data::GameState::Playing);
    EXPECT_EQ(HudObject("ButtonTests"), nullptr);  // a player's build, again
}

TEST_F(UIGamePlayTest, HidingALosePopupThatIsNotThereIsHarmless) {
    StartLevel(0);
    UIGamePlay* hud = UIGamePlay::Instance();
    // No popup has been shown yet, so this call has nothing to hide and must leave the state as it
    // was.
    hud->HideLosePopup();
    EXPECT_EQ(hud->CurrentLosePopup(), nullptr);
    hud->ShowLosePopup();
    Engine::Ref<UI::LevelLosePopup> popup = hud->CurrentLosePopup();
    ASSERT_TRUE(popup);
    // A second loss while the popup is up reuses it.
    hud->ShowLosePopup();
    // The same object, and not merely some popup: a second one would leave the first on screen
    // with nothing pointing to it.
    EXPECT_EQ(hud->CurrentLosePopup(), popup.Get());
    hud->HideLosePopup();
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace Tolvar::Tests
