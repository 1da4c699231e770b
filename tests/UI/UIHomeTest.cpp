// The home screen: reached from the gameplay screen, PLAY starts the current level, the settings
// button drops the switches down, the demonstration exists in test builds only, and the data
// reset asks first, then deletes every stored value and reloads the screen.

#include <gtest/gtest.h>

#include "BaseControllers/CoinManager.h"
#include "BaseControllers/GameManager.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/GameState.h"
#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Engine/GameObject.h"
#include "Engine/Prefs.h"
#include "Engine/Ref.h"
#include "Engine/SceneManager.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/DemoAdsPopup.h"
#include "Popup/LevelListPopup.h"
#include "Popup/SettingPopup.h"
#include "Support/HomeWorld.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {
namespace {

using Controller::GameManager;
using Data::GameData;
using Data::Keys;

TEST_F(HomeWorld, TheHomeButtonGoesHomeWherePlayStartsTheCurrentLevel) {
    MakeApp();
    // The record is stored between MakeApp and the launch, so the app starts on level id 6, which
    // the screen shows as "Level 7".
    Engine::Prefs::SetString(Keys::UserDataKey, Record(6, 6));
    LaunchAndWaitForLevel();
    GameData::SetLevelIdRandom(12);  // a replay's choice the way home forgets
    GoHome();
    // -1 stands for no replay choice. If the 12 survived, PLAY could start that level in place of
    // the current one.
    EXPECT_EQ(GameData::LevelIdRandom(), -1);
    EXPECT_EQ(GameManager::Instance()->GameState(), Data::GameState::Home);
    EXPECT_EQ(UI::UIHome::Instance()->textPlayLevel->text, "Level 7");
    EXPECT_EQ(UI::UIGamePlay::Instance(), nullptr);

    PressButton(HomeObject("ButtonPlay"));
    ASSERT_TRUE(WaitForLevel());
    Step(2);  // the attempt starts in the scene's first frame
    EXPECT_EQ(UI::UIHome::Instance(), nullptr);
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 7");
    // The caption and the loaded data are checked separately, since a right caption alone would
    // not prove that level 6 was loaded.
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 6);
}

TEST_F(HomeWorld, TheSettingsButtonDropsTheSwitchesDownAndAgainHidesThem) {
    StartAndGoHome();
    UI::SettingPopup* panel = UI::UIHome::Instance()->DropDownSettings();
    ASSERT_NE(panel, nullptr);
    // The panel exists from the start and is only inactive, which is why the pointer can be taken
    // before the first press.
    EXPECT_FALSE(panel->gameObject().ActiveInHierarchy());

    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.6);  // three rows slide in within 0.5 s
    ASSERT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->panelObject->ActiveInHierarchy());
    const bool sound = Data::GameSettings::SoundEnabled();
    Engine::GameObject* row = FindDeep(&panel->gameObject(), "RowSound");
    PressUi(row);
    EXPECT_EQ(Data::GameSettings::SoundEnabled(), !sound);
    // The switch stores 1 for on and 0 for off. The default of -1 keeps a missing key from passing
    // as "off".
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::SoundKey, -1), sound ? 0 : 1);

    PressButton(HomeObject("ButtonSettings"));
    // IsShown changes with the press itself, whereas the panel object is only expected to be
    // inactive after the closing time below.
    EXPECT_FALSE(panel->IsShown());
    StepSeconds(0.5);
    EXPECT_FALSE(panel->panelObject->ActiveInHierarchy());
    PressButton(HomeObject("ButtonSettings"));
    EXPECT_TRUE(panel->IsShown());
    // Reopening activates the object right away, with no time to wait for.
    EXPECT_TRUE(panel->panelObject->ActiveInHierarchy());
}

class DemoButton : public HomeWorld, public ::testing::WithParamInterface<Data::RunningMode> {};

TEST_P(DemoButton, ExistsOnlyInTheTestModeAndOpensAScreenThatCloses) {
    const bool test = GetParam() == Data::RunningMode::Test;
    StartAndGoHome("", GetParam());
    Engine::GameObject* button = HomeObject("ButtonDemoAds");
    EXPECT_EQ(button != nullptr, test);
    // In the production mode the missing button is the whole result; the steps below need a button
    // to press.
    if (!test) return;
    PressButton(button);
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::DemoAdsPopup>() != nullptr; }, 2));
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::DemoAds));
    StepSeconds(0.6);
    PressButton(FindInScenes("ButtonClose"));
    ASSERT_TRUE(
        StepUntil([] { return !Engine::SceneManager::IsLoaded(Data::SceneName::DemoAds); }, 2));
    // The demonstration is loaded on top of the home screen, so closing it must leave the home
    // screen in place.
    EXPECT_NE(UI::UIHome::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RunningModes, DemoButton,
                         ::testing::Values(Data::RunningMode::Production, Data::RunningMode::Test),
                         [](const auto& info) {
                             return info.param == Data::RunningMode::Test ? "Test" : "Production";
                         });

// Starts each test from a store that holds a value of each kind the reset has to delete: progress,
// coins, two finished tutorials and the music switch.
class DataReset : public HomeWorld {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        // Comes first, because the coin manager used below exists only once the app is running.
        StartAndGoHome(Record(7, 7));
        Controller::CoinManager::Instance()->AddCoins(450, "test", false);
        GameData::SetTutorialCompleted(0);
        GameData::SetTutorialCompleted(5);
        // Changing the switch writes its key. Without a write there might be no music key for the
        // reset to delete.
        Data::GameSettings::ChangeMusic();
    }
    // Returns the popup after half a second, or null if none is open, so callers check the result
    // before using it.
    UI::ClearDataPopup* AskToReset() {
        PressButton(HomeObject("ButtonClearData"));
        StepSeconds(0.5);
        return UI::UIHome::Instance()->CurrentClearDataPopup();
    }
    // True only if every value from SetUp is still there. A single missing one makes it false, so
    // it proves that nothing was deleted but not that everything was.
    static bool StoreHoldsTheOldValues() {
        return Engine::Prefs::GetString(Keys::UserDataKey) == Record(7, 7) &&
               Engine::Prefs::GetInt(Keys::CoinNumKey) == 450 && GameData::GetTutorialComplete(0) &&
               GameData::GetTutorialComplete(5) && Engine::Prefs::HasKey(Keys::MusicKey);
    }
};

TEST_F(DataReset, AsksFirstAndCancelKeepsEverything) {
    UI::ClearDataPopup* popup = AskToReset();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->popupPanelGO->ActiveInHierarchy());
    EXPECT_NE(FindDeep(&popup->gameObject(), "ButtonCancel"), nullptr);
    EXPECT_TRUE(StoreHoldsTheOldValues());  // the press alone deletes nothing
    PressButton(FindDeep(&popup->gameObject(), "ButtonCancel"));
    StepSeconds(0.4);
    EXPECT_EQ(UI::UIHome::Instance()->CurrentClearDataPopup(), nullptr);
    // The flag is what marks the screen as busy during a reset, so cancelling has to leave it
    // false.
    EXPECT_FALSE(UI::UIHome::Instance()->ButtonClicked());
    EXPECT_TRUE(StoreHoldsTheOldValues());
    EXPECT_EQ(GameData::CurrentLevelId(), 7);
    // Asking again opens it again.
    EXPECT_NE(AskToReset(), nullptr);
}

TEST_F(DataReset, ConfirmedItDeletesEveryKeyAtOnceAndReloadsHomeAFifthOfASecondLater) {
    UI::ClearDataPopup* popup = AskToReset();
    ASSERT_NE(popup, nullptr);
    // Follows the old screen through the reload: it stays valid during the wait and turns false
    // when the scene is replaced.
    Engine::Ref<UI::UIHome> before = UI::UIHome::Instance();
    PressUi(FindDeep(&popup->gameObject(), "ButtonDelete"));
    StepSeconds(0.1);  // the button's press animation; the reset runs when it ends
    // Proves that the old screen is still up, so the keys checked next were deleted before the
    // reload and not by it.
    ASSERT_TRUE(before->ButtonClicked());
    for (const std::string& key : {std::string(Keys::UserDataKey), std::string(Keys::CoinNumKey),
                                   Keys::TutorialCompletedKey(0), Keys::TutorialCompletedKey(5),
                                   std::string(Keys::MusicKey)}) {
        EXPECT_FALSE(Engine::Prefs::HasKey(key)) << key;
    }
    // The progress held in memory is reset too; otherwise the next save could bring level 7 back.
    EXPECT_EQ(GameData::CurrentLevelId(), 0);
    // A second confirmation during the wait changes nothing.
    before->OnClearDataConfirmed();

    ASSERT_TRUE(StepUntil([&] { return !before && UI::UIHome::Instance() != nullptr; },
                          UI::UIHome::ReloadDelay + 1));
    ASSERT_TRUE(WaitForHome());
    // The reloaded screen has written a fresh record: level 0 as the current one and -1 as the
    // highest.
    EXPECT_EQ(Engine::Prefs::GetString(Keys::UserDataKey), Record(0, -1));
    // The default of -1 tells a stored 0 from a key that is still missing.
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::CoinNumKey, -1), 0);
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 0);
    EXPECT_FALSE(GameData::GetTutorialComplete(0));
    EXPECT_EQ(UI::UIHome::Instance()->textPlayLevel->text, "Level 1");
    StepSeconds(0.5);
    auto* counter = Engine::FindObjectOfType<UI::UICoin>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->textCoin->text, "0");
    // The next play is the first level, with its tutorial again.
    PressButton(HomeObject("ButtonPlay"));
    ASSERT_TRUE(WaitForLevel());
    Step(2);
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 1");
    EXPECT_TRUE(GameData::IsTutorialShowing());
}

TEST_F(DataReset, PlayPressedDuringTheResetWaitsForItToFinish) {
    UI::ClearDataPopup* popup = AskToReset();
    ASSERT_NE(popup, nullptr);
    // Calls the handler directly, so the reset begins at once without the button's press
    // animation.
    popup->OnButtonConfirmClicked();
    // The player hurries on at once; the screen reloads first, with nothing of the old data.
    UI::UIHome::Instance()->OnButtonPlayClicked();
    UI::UIHome::Instance()->OnButtonLevelListClicked();
    // The reset deleted this key, so its return shows that the reload has started and new data has
    // been stored.
    ASSERT_TRUE(StepUntil([] { return Engine::Prefs::HasKey(Keys::UserDataKey); }, 1));
    ASSERT_TRUE(WaitForHome());
    // The level list was asked for during the wait as well, and that request must not open its
    // popup.
    EXPECT_FALSE(Engine::SceneManager::IsLoaded(Data::SceneName::LevelListPopup));
    EXPECT_EQ(Controller::CoinManager::Instance()->Coin(), 0);
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::CoinNumKey, -1), 0);
    EXPECT_EQ(Engine::Prefs::GetString(Keys::UserDataKey), Record(0, -1));
    // A win now pays from nothing.
    Controller::CoinManager::Instance()->AddCoins(100, "win", false);
    // 100 and not 550: the old 450 coins must not survive in the manager's memory and be saved
    // again with the next gain.
    EXPECT_EQ(Engine::Prefs::GetInt(Keys::CoinNumKey, -1), 100);
}

}  // namespace
}  // namespace Tolvar::Tests
