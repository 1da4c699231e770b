// The level list, opened from the home screen as a player opens it: which entries are locked,
// in progress or done for a given record and configuration, the opening scroll, the refused
// presses on locked entries, a chosen entry's level, and scrolling by drag and by wheel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Configs/GameConfigSO.h"
#include "Data/GameData.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Popup/LevelListPopup.h"
#include "Support/HomeWorld.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "UI/UILevelItem.h"

namespace Tolvar::Tests {
namespace {

using Data::GameData;
using UI::LevelItemStatus;
using UI::UILevelItem;

constexpr LevelItemStatus L = LevelItemStatus::Locked;
constexpr LevelItemStatus P = LevelItemStatus::InProcess;
constexpr LevelItemStatus D = LevelItemStatus::Done;

class LevelListWorld : public HomeWorld {
  protected:
    UI::LevelListPopup* StartWithList(int currentLevelId, int maxLevelId, int numOfLevels = 40,
                                      bool unlockAll = false) {
        StartAndGoHome(Record(currentLevelId, maxLevelId), Data::RunningMode::Production,
                       [&](Config::GameConfigSO& config) {
                           config.numOfLevels = numOfLevels;
                           config.unlockAllLevels = unlockAll;
                       });
        return OpenLevelList();
    }
    static std::vector<LevelItemStatus> Statuses(const UI::LevelListPopup& list) {
        std::vector<LevelItemStatus> statuses;
        for (const UILevelItem* item : list.ListLevelItem()) statuses.push_back(item->Status());
        return statuses;
    }
    // The look an entry shows and whether its number is shown agree with its status.
    static void ExpectLook(const UILevelItem& item) {
        SCOPED_TRACE("entry " + UILevelItem::NumberText(item.LevelId()));
        const LevelItemStatus s = item.Status();
        EXPECT_EQ(item.lockedGO->ActiveSelf(), s == L);
        EXPECT_EQ(item.inProgressGO->ActiveSelf(), s == P);
        EXPECT_EQ(item.doneGO->ActiveSelf(), s == D);
        EXPECT_EQ(item.textLevelNum->gameObject().ActiveSelf(), s != L);
        EXPECT_EQ(item.textLevelNum->text, UILevelItem::NumberText(item.LevelId()));
        EXPECT_EQ(item.IsLocked(), s == L);
    }
    static Engine::Rect ScreenRectOf(const UILevelItem& item) {
        return item.GetComponent<Engine::RectTransform>()->ScreenRect();
    }
    // Scrolls until the entry is inside the viewport, then taps its middle.
    void TapEntry(UI::LevelListPopup& list, int levelId) {
        UILevelItem* item = list.ListLevelItem().at(static_cast<std::size_t>(levelId));
        const Engine::Rect view =
            list.scrollRect->GetComponent<Engine::RectTransform>()->ScreenRect();
        const float wanted = view.y + view.h / 2;
        for (int i = 0; i < 40 && std::abs(ScreenRectOf(*item).Center().y - wanted) > view.h / 3;
             ++i) {
            const bool below = ScreenRectOf(*item).Center().y > wanted;
            Engine::Input::InjectScroll({view.Center(), {0, below ? -1.0f : 1.0f}});
            Step();
        }
        PressAt(ScreenRectOf(*item).Center());
    }
};

// The record and configuration of each case of the level list and the status every entry
// shows; "rest" is the status of every entry after those listed.
struct ListCase {
    const char* name;
    int currentLevelId;
    int maxLevelId;
    int numOfLevels;
    bool unlockAll;
    int entries;
    std::vector<LevelItemStatus> first;
    LevelItemStatus rest;
    int inProgress;  // -1: none
};

class ListCases : public LevelListWorld, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListCases, EveryEntryShowsItsStatus) {
    const ListCase& c = GetParam();
    UI::LevelListPopup* list =
        StartWithList(c.currentLevelId, c.maxLevelId, c.numOfLevels, c.unlockAll);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(static_cast<int>(list->ListLevelItem().size()), c.entries);
    EXPECT_EQ(list->TotalLevelNum(), c.entries);
    const std::vector<LevelItemStatus> statuses = Statuses(*list);
    for (int id = 0; id < c.entries; ++id) {
        SCOPED_TRACE("entry " + UILevelItem::NumberText(id));
        const auto i = static_cast<std::size_t>(id);
        LevelItemStatus expected = i < c.first.size() ? c.first[i] : c.rest;
        if (id == c.inProgress) expected = P;
        EXPECT_EQ(statuses[i], expected);
        EXPECT_EQ(list->ListLevelItem()[i]->LevelId(), id);
        ExpectLook(*list->ListLevelItem()[i]);
    }
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), P), c.inProgress >= 0 ? 1 : 0);
}

std::vector<LevelItemStatus> Repeat(LevelItemStatus status, int n) {
    return std::vector<LevelItemStatus>(static_cast<std::size_t>(n), status);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ListCases,
    ::testing::Values(
        // 40 authored levels fill up to 80 entries; a fresh player is on 01.
        ListCase{"FreshInstall", 0, -1, 40, false, 80, {P}, L, 0},
        ListCase{"AfterTwoWins", 2, 2, 40, false, 80, {D, D, P}, L, 2},
        // Came back to 01: 02 and 03 stay reached.
        ListCase{"BackOnTheFirstAfterTwoWins", 0, 2, 40, false, 80, {P, D, D}, L, 0},
        // Replays past the 40 authored levels: those are done, 46 is the current one.
        ListCase{"ReplayingLevel46", 45, 39, 40, false, 80, Repeat(D, 40), L, 45},
        ListCase{"ReplayingPastTheList", 85, 39, 40, false, 80, Repeat(D, 40), L, -1},
        ListCase{"HundredTwentyLevels", 3, 10, 120, false, 120, Repeat(D, 11), L, 3},
        // Unlock-all raises the furthest level to max(levels, 80): everything but the current
        // entry is done.
        ListCase{"UnlockAll", 4, 4, 40, true, 80, {}, D, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelItemNumber, IsTheLevelNumberWithAtLeastTwoDigits) {
    EXPECT_EQ(UILevelItem::NumberText(0), "01");
    EXPECT_EQ(UILevelItem::NumberText(8), "09");
    EXPECT_EQ(UILevelItem::NumberText(79), "80");
    EXPECT_EQ(UILevelItem::NumberText(99), "100");
}

TEST_F(LevelListWorld, OpensScrolledToOneRowBelowTheTopOfItsRows) {
    UI::LevelListPopup* list = StartWithList(0, -1);
    ASSERT_NE(list, nullptr);
    // 80 entries in 4 columns: 20 rows, 1 - 1/20.
    EXPECT_NEAR(list->OpeningPosition(), 0.95f, 1e-6);
    EXPECT_NEAR(list->scrollRect->VerticalNormalizedPosition(), 0.95f, 1e-3);
    // The first row, a fresh player's only choice, is still wholly in view.
    const Engine::Rect view = list->scrollRect->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect first = ScreenRectOf(*list->ListLevelItem().at(0));
    EXPECT_GE(first.y, view.y);
    EXPECT_LE(first.y + first.h, view.y + view.h);
}

TEST_F(LevelListWorld, ALockedEntryRefusesItsPressAndAReachedOnePlaysItsLevel) {
    UI::LevelListPopup* list = StartWithList(2, 2);
    ASSERT_NE(list, nullptr);
    const int clicks = CountClips("button_click");
    TapEntry(*list, 5);  // locked
    StepSeconds(0.3);
    EXPECT_EQ(CountClips("button_click"), clicks);
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::LevelListPopup));
    EXPECT_EQ(GameData::CurrentLevelId(), 2);

    TapEntry(*list, 1);  // done: replayed
    EXPECT_EQ(CountClips("button_click"), clicks + 1);
    ASSERT_TRUE(WaitForLevel());
    Step(2);  // the attempt starts in the scene's first frame
    EXPECT_FALSE(Engine::SceneManager::IsLoaded(Data::SceneName::LevelListPopup));
    EXPECT_FALSE(Engine::SceneManager::IsLoaded(Data::SceneName::Home));
    EXPECT_EQ(GameData::CurrentLevelId(), 1);
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 1);
    EXPECT_EQ(UI::UIGamePlay::Instance()->textLevelIdNormal->text, "Level 2");
}

TEST_F(LevelListWorld, PickingTheFirstEntryAfterTwoWinsThenComingBackShowsItInProgress) {
    UI::LevelListPopup* list = StartWithList(2, 2);
    ASSERT_NE(list, nullptr);
    TapEntry(*list, 0);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(GameData::CurrentLevelData()->Id(), 0);
    GoHome();
    list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    const std::vector<LevelItemStatus> statuses = Statuses(*list);
    EXPECT_EQ(std::vector<LevelItemStatus>(statuses.begin(), statuses.begin() + 4),
              (std::vector<LevelItemStatus>{P, D, D, L}));
}

TEST_F(LevelListWorld, TheCloseButtonUnloadsTheListAndLeavesHome) {
    UI::LevelListPopup* list = StartWithList(0, -1);
    ASSERT_NE(list, nullptr);
    PressButton(FindDeep(&list->gameObject(), "ButtonClose"));
    ASSERT_TRUE(StepUntil(
        [] { return !Engine::SceneManager::IsLoaded(Data::SceneName::LevelListPopup); }, 2));
    EXPECT_NE(UI::UIHome::Instance(), nullptr);
}

// A finger (pointer 1) or the mouse (pointer 0) dragging the list up shows what is below; a
// drag that starts on an entry does not choose it.
class ListDrag : public LevelListWorld, public ::testing::WithParamInterface<int> {};

TEST_P(ListDrag, ScrollsTheListWithoutChoosingTheEntryItStartedOn) {
    const int pointer = GetParam();
    UI::LevelListPopup* list = StartWithList(40, 79, 80);
    ASSERT_NE(list, nullptr);
    const float before = list->scrollRect->VerticalNormalizedPosition();
    const int clicks = CountClips("button_click");
    UILevelItem* entry = list->ListLevelItem().at(4);
    const Engine::Vec2 start = ScreenRectOf(*entry).Center();
    Engine::Input::Inject({pointer, start, Engine::PointerPhase::Down});
    Step();
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::Inject({pointer, start - Engine::Vec2{0, 40.0f * static_cast<float>(i)},
                               Engine::PointerPhase::Move});
        Step();
    }
    Engine::Input::Inject({pointer, start - Engine::Vec2{0, 400}, Engine::PointerPhase::Up});
    StepSeconds(0.3);
    const float after = list->scrollRect->VerticalNormalizedPosition();
    // 400 px on a 1920-pixel screen of a list about 5000 pixels taller than its viewport.
    EXPECT_LT(after, before - 0.05f);
    EXPECT_TRUE(Engine::SceneManager::IsLoaded(Data::SceneName::LevelListPopup));
    EXPECT_EQ(GameData::CurrentLevelId(), 40);
    EXPECT_EQ(CountClips("button_click"), clicks);
}

INSTANTIATE_TEST_SUITE_P(Pointers, ListDrag, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Mouse" : "Finger"; });

TEST_F(LevelListWorld, TheMouseWheelScrollsTheListBothWaysWithinItsEnds) {
    UI::LevelListPopup* list = StartWithList(0, -1);
    ASSERT_NE(list, nullptr);
    const Engine::Vec2 middle =
        list->scrollRect->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    const float start = list->scrollRect->VerticalNormalizedPosition();
    Engine::Input::InjectScroll({middle, {0, -3}});
    Step();
    const float down = list->scrollRect->VerticalNormalizedPosition();
    EXPECT_LT(down, start);
    Engine::Input::InjectScroll({middle, {0, 100}});
    Step();
    EXPECT_NEAR(list->scrollRect->VerticalNormalizedPosition(), 1, 1e-4);
    Engine::Input::InjectScroll({middle, {0, -1000}});
    Step();
    EXPECT_NEAR(list->scrollRect->VerticalNormalizedPosition(), 0, 1e-4);
}

// At rest the real-time loop steps no frame until input calls for one: a wheel notch is such a
// call, and the list moves in the frame it brings, with no click after it.
TEST_F(LevelListWorld, AWheelNotchOnAListAtRestMovesItInTheFrameItArrives) {
    UI::LevelListPopup* list = StartWithList(0, -1);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(SettleAsTheLoop()) << "the list comes to rest";
    ASSERT_FALSE(NextLoopFrame()) << "at rest the loop waits for input";
    const Engine::Vec2 middle =
        list->scrollRect->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    const float start = list->scrollRect->VerticalNormalizedPosition();
    Engine::Input::InjectScroll({middle, {0, -1}});
    EXPECT_EQ(app->SecondsUntilDue(), 0) << "the notch calls for a frame at once";
    ASSERT_TRUE(NextLoopFrame());
    EXPECT_LT(list->scrollRect->VerticalNormalizedPosition(), start) << "moved in that frame";
}

}  // namespace
}  // namespace Tolvar::Tests
