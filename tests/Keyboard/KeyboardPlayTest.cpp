// The game played by keys alone: the arrows steer the focus ring to a block or a button, Enter or
// Space presses it, as a player without a pointer does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseControllers/GameManager.h"
#include "Data/BlockState.h"
#include "Data/DirectionType.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Data/GameState.h"
#include "Engine/App.h"
#include "Engine/Button.h"
#include "Engine/FocusRing.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Input.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Keyboard/FocusCandidates.h"
#include "Keyboard/KeyboardNavigator.h"
#include "Popup/LevelListPopup.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Support/HomeWorld.h"
#include "UI/UIGamePlay.h"
#include "UI/UILevelItem.h"
#include "Utils/DataUtils/LevelData.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;
using Controller::GameManager;
using Data::GameState;
using Engine::Key;
using Keyboard::KeyboardNavigator;

class KeyboardPlayTest : public HomeWorld {
  protected:
    void Press(Key key) {
        Engine::Input::InjectKey(key);
        Step(2);
    }

    static KeyboardNavigator* Navigator() { return KeyboardNavigator::Instance(); }

    static Engine::Rect ScreenOf(const Engine::GameObject* object) {
        const auto* ring = Navigator()->Ring();
        const Engine::Rect screen =
            ring->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        for (const auto& candidate : Keyboard::FocusCandidates::Collect(screen)) {
            if (candidate.object == object) return candidate.screenRect;
        }
        return {};
    }

    // Arrows towards `target` until the ring is on it, as a player steers by eye.
    ::testing::AssertionResult FocusOn(Engine::GameObject* target) {
        for (int keys = 0; keys < 40; ++keys) {
            Engine::GameObject* focused = Navigator()->Focused();
            if (focused == target) return ::testing::AssertionSuccess();
            if (focused == nullptr) {
                Press(Key::Down);  // the first arrow only shows the ring
                continue;
            }
            const Engine::Rect want = ScreenOf(target);
            if (want.w <= 0) return ::testing::AssertionFailure() << "target cannot take focus";
            const Engine::Vec2 d = want.Center() - Navigator()->Ring()->Target().Center();
            if (std::fabs(d.x) > std::fabs(d.y)) {
                Press(d.x > 0 ? Key::Right : Key::Left);
            } else {
                Press(d.y > 0 ? Key::Down : Key::Up);
            }
        }
        return ::testing::AssertionFailure() << "the ring never reached " << target->Name();
    }

    // Steers to the block at `cell` and presses it, then lets its turn end.
    void TurnByKeys(Engine::Int2 cell) {
        Controller::BlockBase* block = BoardController::Instance()->GetBlock(cell.x, cell.y);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(FocusOn(&block->gameObject()));
        const auto facing = block->CurrentDirection();
        Press(Key::Enter);
        // A press made while the block still turns (or the tutorial has not yet freed it) waits.
        EXPECT_TRUE(StepUntil([&] { return block->CurrentDirection() != facing; }, 2))
            << "cell " << cell.x << "," << cell.y;
        StepSeconds(0.3);
    }

    // The level's taps (the solver's), each by keys; then the win popup's NEXT by keys.
    void PlayLevelByKeys(const std::vector<Engine::Int2>& taps) {
        ASSERT_TRUE(WaitForBoard());
        StepSeconds(1.0);  // the blocks have grown in, the tutorial's hand shows
        for (Engine::Int2 cell : taps) {
            TurnByKeys(cell);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(
            StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }, 4))
            << "no win popup";
        auto* win = Engine::FindObjectOfType<UI::LevelWinPopup>();
        ASSERT_TRUE(StepUntil([&] { return win->buttonNext->interactable; }, 6));
        StepSeconds(0.6);  // the button has grown in
        ASSERT_TRUE(FocusOn(&win->buttonNext->gameObject()));
        Press(Key::Enter);
        ASSERT_TRUE(
            StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() == nullptr; }, 3));
    }
};

TEST_F(KeyboardPlayTest, TheFirstTwoLevelsTheirTutorialsAndNextByKeysAlone) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_EQ(Data::GameData::CurrentLevelData()->Id(), 0);
    const int pointerPresses = Engine::Input::PointerPressCount();

    PlayLevelByKeys({{4, 2}, {2, 2}, {2, 1}});
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Data::GameData::CurrentLevelData()->Id(), 1);

    PlayLevelByKeys({{2, 2}, {2, 2}});
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Data::GameData::CurrentLevelData()->Id(), 2);
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 2);
    // Not one press came from a pointer.
    EXPECT_EQ(Engine::Input::PointerPressCount(), pointerPresses);
}

// The ring shows at the first arrow, not before; a pointer press hides it; the next arrow shows
// it again where it was.
TEST_F(KeyboardPlayTest, TheRingShowsAtTheFirstArrowAndHidesAtAPointerPress) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    EXPECT_FALSE(Navigator()->Ring()->Shown());
    EXPECT_EQ(Navigator()->Focused(), nullptr);
    Press(Key::Right);
    ASSERT_TRUE(Navigator()->Ring()->Shown());
    Engine::GameObject* first = Navigator()->Focused();
    ASSERT_NE(first, nullptr);
    // The ring stands around what it names.
    const Engine::Rect ring = Navigator()->Ring()->Target();
    EXPECT_EQ(ring, ScreenOf(first));

    PressAt({5, 960});  // a pointer, on nothing in particular
    Step(2);
    EXPECT_FALSE(Navigator()->Ring()->Shown());
    EXPECT_EQ(Navigator()->Focused(), nullptr);
    Press(Key::Up);
    EXPECT_EQ(Navigator()->Focused(), first);
}

// Enter pressed again while the block still turns from the first press acts once the turn is
// over: two presses, two quarter turns, never three, and none lost.
TEST_F(KeyboardPlayTest, APressDuringATurnActsOnceItEnds) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    // The tutorial's two guided turns; then every block is free.
    TurnByKeys({4, 2});
    TurnByKeys({2, 2});
    StepSeconds(1.0);
    Controller::BlockBase* block = BoardController::Instance()->GetBlock(4, 2);
    ASSERT_TRUE(FocusOn(&block->gameObject()));
    const auto facing = block->CurrentDirection();
    Engine::Input::InjectKey(Key::Enter);
    // The press is made once the ring's block has stood still a moment; the turn begins.
    ASSERT_TRUE(StepUntil([&] { return block->CurrentDirection() != facing; }, 0.3f));
    ASSERT_EQ(block->CurrentDirection(), Data::TurnClockwise(facing));
    ASSERT_EQ(block->CurrentState(), Data::BlockState::Busy);
    Engine::Input::InjectKey(Key::Space);
    Step(1);
    EXPECT_EQ(block->CurrentDirection(), Data::TurnClockwise(facing)) << "pressed mid-turn";
    StepSeconds(2.0);
    EXPECT_EQ(block->CurrentDirection(), Data::TurnClockwise(Data::TurnClockwise(facing)));
    EXPECT_EQ(block->CurrentState(), Data::BlockState::Idle);
}

// In a popup the arrows go between its buttons only, and Enter presses the focused one; R and H
// do nothing while the popup covers their buttons.
TEST_F(KeyboardPlayTest, InAPopupTheArrowsStayOnItsButtons) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    Press(Key::Back);  // the settings popup
    StepSeconds(1.0);
    ASSERT_TRUE(UI::UIGamePlay::Instance()->IsSettingsShowing());
    Engine::GameObject* popup = &UI::UIGamePlay::Instance()->CurrentSettingsPopup()->gameObject();
    // The settings button stands above its popup (pressed again, it closes it): a finger can
    // press it too.
    auto inside = [&](Engine::GameObject* object) {
        if (object->Name() == "ButtonSettings") return true;
        for (Engine::GameObject* o = object; o != nullptr; o = o->Parent()) {
            if (o == popup) return true;
        }
        return false;
    };
    std::vector<Engine::GameObject*> visited;
    for (Key key : {Key::Down, Key::Down, Key::Down, Key::Up, Key::Left, Key::Right, Key::Up,
                    Key::Up, Key::Up, Key::Up, Key::Down, Key::Down, Key::Down, Key::Down}) {
        Press(key);
        ASSERT_NE(Navigator()->Focused(), nullptr);
        EXPECT_TRUE(inside(Navigator()->Focused())) << Navigator()->Focused()->Name();
        visited.push_back(Navigator()->Focused());
    }
    std::sort(visited.begin(), visited.end());
    EXPECT_GE(std::unique(visited.begin(), visited.end()) - visited.begin(), 3);

    Engine::Ref<BoardController> board(BoardController::Instance());
    Press(Key::R);
    StepSeconds(1.0);
    EXPECT_TRUE(board);  // no reload under the popup
    EXPECT_TRUE(UI::UIGamePlay::Instance()->IsSettingsShowing());

    Press(Key::Back);  // closes it
    StepSeconds(1.0);
    ASSERT_FALSE(UI::UIGamePlay::Instance()->IsSettingsShowing());
    Press(Key::R);
    EXPECT_TRUE(StepUntil([&] { return !board; }, 3)) << "R reloads on the board";
}

// The ring drawn at 1080 x 1920 on a block and on the win popup's NEXT, kept under screenshots/
// in the build folder for people to look at: its light band shows outside the element.
TEST_F(KeyboardPlayTest, TheRingIsDrawnAroundABlockAndAPopupButton) {
    MakeApp({1080, 1920}, true);
    frameTime = 0.05f;
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    const std::filesystem::path folder = std::filesystem::path(LUMORA_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    auto expectRingDrawn = [&](const char* name) {
        const Engine::Rect ring = Navigator()->Ring()->Target();
        const float band = Navigator()->Ring()->BandWidth();
        // The middle of the light band, above the element's top edge.
        const Engine::Color c = app->Renderer()->ReadPixel(static_cast<int>(ring.x + ring.w * 0.5f),
                                                           static_cast<int>(ring.y - 2.0f * band));
        EXPECT_NEAR(c.r, 1.0f, 0.05f) << name;
        EXPECT_NEAR(c.g, 0.84f, 0.05f) << name;
        EXPECT_NEAR(c.b, 0.2f, 0.05f) << name;
        EXPECT_TRUE(app->Renderer()->SaveScreenshot((folder / name).string()));
    };
    Controller::BlockBase* block = BoardController::Instance()->GetBlock(4, 2);
    ASSERT_TRUE(FocusOn(&block->gameObject()));
    Step(2);
    expectRingDrawn("keyboard_focus_block.png");

    for (Engine::Int2 cell : std::vector<Engine::Int2>{{4, 2}, {2, 2}, {2, 1}}) TurnByKeys(cell);
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelWinPopup>() != nullptr; }, 4));
    auto* win = Engine::FindObjectOfType<UI::LevelWinPopup>();
    ASSERT_TRUE(StepUntil([&] { return win->buttonNext->interactable; }, 6));
    StepSeconds(0.6);
    ASSERT_TRUE(FocusOn(&win->buttonNext->gameObject()));
    Step(2);
    expectRingDrawn("keyboard_focus_next.png");
}

// From home, by keys alone: the level list opened, scrolled by the arrows past what first shows,
// a level far down picked, and its board up.
TEST_F(KeyboardPlayTest, HomeTheLevelListScrolledByArrowsAndALevelPickedByKeys) {
    StartAndGoHome(Record(60, 60));  // a finger on the HUD's home button
    const int pointerPresses = Engine::Input::PointerPressCount();
    ASSERT_TRUE(FocusOn(HomeObject("ButtonLevelList")));
    Press(Key::Enter);
    UI::LevelListPopup* list = WaitForLevelList();
    ASSERT_NE(list, nullptr);
    const float opened = list->scrollRect->VerticalNormalizedPosition();

    constexpr int kWanted = 55;
    UI::UILevelItem* wanted = nullptr;
    for (UI::UILevelItem* item :
         list->gameObject().GetComponentsInChildren<UI::UILevelItem>(true)) {
        if (item->LevelId() == kWanted) wanted = item;
    }
    ASSERT_NE(wanted, nullptr);
    EXPECT_EQ(ScreenOf(&wanted->gameObject()).w, 0) << "it shows before any scrolling";
    // Down, entry by entry, until it shows; then steer onto it.
    for (int keys = 0; keys < 80 && ScreenOf(&wanted->gameObject()).w <= 0; ++keys) {
        Press(Key::Down);
        Step(10);
        ASSERT_NE(Navigator()->Focused(), nullptr);
    }
    EXPECT_LT(list->scrollRect->VerticalNormalizedPosition(), opened);
    ASSERT_TRUE(FocusOn(&wanted->gameObject()));
    Step(10);
    Press(Key::Enter);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(Data::GameData::CurrentLevelId(), kWanted);
    EXPECT_EQ(Engine::Input::PointerPressCount(), pointerPresses) << "a press not the keyboard's";
}

// A level lost by keys: the clock runs out, the lose popup's offer refused and the retry taken,
// all by arrows and Enter, and a fresh board of the same level comes up.
TEST_F(KeyboardPlayTest, ALossItsOfferAndTheRetryByKeys) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    TurnByKeys({4, 2});  // the countdown runs from the first turn
    StepSeconds(Data::GameData::CurrentLevelData()->Timer() + 1);
    auto* lose = Engine::FindObjectOfType<UI::LevelLosePopup>();
    ASSERT_NE(lose, nullptr);
    Engine::Ref<BoardController> board(BoardController::Instance());
    // Whichever the popup offers first (a revive it cannot sell without coins, or the retry),
    // the keys take the way to the retry.
    if (StepUntil([&] { return lose->revivePanelObject->ActiveInHierarchy(); }, 3)) {
        StepSeconds(1.0);
        Engine::GameObject* noThanks = FindDeep(&lose->gameObject(), "ButtonNoThanks");
        ASSERT_NE(noThanks, nullptr);
        ASSERT_TRUE(FocusOn(noThanks));
        Press(Key::Enter);
    }
    ASSERT_TRUE(StepUntil([&] { return lose->retryPanelObject->ActiveInHierarchy(); }, 5));
    StepSeconds(1.0);
    Engine::GameObject* retry = FindDeep(&lose->gameObject(), "ButtonRetry");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(FocusOn(retry));
    Press(Key::Space);
    ASSERT_TRUE(StepUntil([&] { return !board; }, 3));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Data::GameData::CurrentLevelId(), 0);
}

// Enter pressed while a popup still grows is made once the popup stands at its size: the row's
// switch flips once, not before and never twice.
TEST_F(KeyboardPlayTest, APressDuringAPopupsGrowthActsOnceItIsReady) {
    MakeApp();
    LaunchAndWaitForLevel();
    ASSERT_TRUE(WaitForBoard());
    StepSeconds(1.0);
    Press(Key::Back);  // the settings popup grows in over half a second
    auto* popup = UI::UIGamePlay::Instance()->CurrentSettingsPopup();
    ASSERT_NE(popup, nullptr);
    Engine::GameObject* sound = FindDeep(&popup->gameObject(), "RowSound");
    ASSERT_NE(sound, nullptr);
    // The ring onto the sound row while the panel grows (steering by its growing rectangle).
    ASSERT_TRUE(FocusOn(sound));
    const float scaleAtPress = popup->popupPanelGO->transform().LocalScale().x;
    ASSERT_LT(scaleAtPress, 0.98f) << "the popup had already grown";
    const bool before = Data::GameSettings::SoundEnabled();
    Engine::Input::InjectKey(Key::Enter);
    int flips = 0;
    bool last = before;
    float scaleAtFlip = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        if (Data::GameSettings::SoundEnabled() != last) {
            last = Data::GameSettings::SoundEnabled();
            ++flips;
            scaleAtFlip = popup->popupPanelGO->transform().LocalScale().x;
        }
    }
    EXPECT_EQ(flips, 1);
    EXPECT_NEAR(scaleAtFlip, 1.0f, 0.01f) << "pressed before the popup was ready";
}

}  // namespace
}  // namespace Tolvar::Tests
