// The renderer's fast paths (the dim layer blended four pixels at a time, the steady part of the
// screen kept and copied back under what changes above it) draw the very pixels of its plain
// paths, frame by frame through the game's animations that use them, at two phone sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/FramePresenter.h"
#include "Engine/Platform/Renderer2D.h"
#include "Engine/Platform/SdlDisplay.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/TutorialBase.h"
#include "Popup/LevelListPopup.h"
#include "Support/BothRenderers.h"
#include "Support/GameTestWorld.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {
namespace {

// Runs one game animation per test case with two renderers behind the same app, and compares their
// pixels after each frame. A table gives each animation a level, a way to reach its start and a
// trigger, and every entry is paired with both screen sizes. The test stores a save record,
// launches, steps coarsely to the start, then triggers the animation and steps at 60 frames a
// second. The order matters: the record must be stored before the launch that reads it.
struct Animation {
    const char* name;
    int levelId;
    // Brings the game from its level on screen to the animation's start (in frames of 0.1 s).
    std::function<bool(Engine::App&)> prepare;
    // Starts the animation; its frames follow.
    std::function<void()> start;
    // Compared frames, each 1/60 s long: 90 of them cover 1.5 s.
    int frames;
};

struct Case {
    Animation animation;
    Engine::Int2 size;
};

std::string Record(int levelId) {
    return "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" + std::to_string(levelId) +
           ",\"maxLevelId\":" + std::to_string(levelId) + "}";
}

// Polled once per step, so it has to accept a board that does not exist yet. A built board still
// counts as unsettled while work is pending.
bool BoardSettled() {
    auto* board = Controller::BoardController::Instance();
    return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
}

// Home being the active scene is not enough: the gameplay scene must also be unloaded, or its
// remains could still be on screen.
bool HomeUp() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return UI::UIHome::Instance() != nullptr && active != nullptr &&
           active->Name() == Data::SceneName::Home &&
           !Engine::SceneManager::IsLoaded(Data::SceneName::GamePlay);
}

UI::LevelListPopup* List() {
    return Engine::FindObjectOfType<UI::LevelListPopup>();
}

bool ListSettled() {
    UI::LevelListPopup* list = List();
    return list != nullptr && list->IsInitiated() &&
           std::abs(list->scrollRect->VerticalNormalizedPosition() - list->OpeningPosition()) <
               1e-3f;
}

// The lesson entry has nothing to prepare or trigger: it starts by itself with level 5, so its
// frames are simply the ones after the level comes up.
const Animation kAnimations[] = {
    {"LosePopupOverTheBoard", 40,
     [](Engine::App& w) { return w.StepUntil(&BoardSettled, 10, 0.1f); },
     [] { UI::UIGamePlay::Instance()->OnButtonTestLoseClicked(); }, 24},
    {"WinPopupGrowingWithFireworks", 40,
     [](Engine::App& w) { return w.StepUntil(&BoardSettled, 10, 0.1f); },
     [] { UI::UIGamePlay::Instance()->OnButtonTestWinClicked(); }, 45},
    {"SettingsOverTheBoard", 40,
     [](Engine::App& w) { return w.StepUntil(&BoardSettled, 10, 0.1f); },
     [] { UI::UIGamePlay::Instance()->OnButtonSettingsClicked(); }, 30},
    {"LessonDimmingItsBoard", 5, [](Engine::App&) { return true; }, [] {}, 90},
    {"LevelListClosingOverHome", 40,
     [](Engine::App& w) {
         if (!w.StepUntil(&BoardSettled, 10, 0.1f)) return false;
         UI::UIGamePlay::Instance()->OnButtonHomeClicked();
         // The home screen's instance is used on the next line, so a timeout must leave here.
         if (!w.StepUntil(&HomeUp, 5, 0.1f)) return false;
         UI::UIHome::Instance()->OnButtonLevelListClicked();
         return w.StepUntil(&ListSettled, 5, 0.1f);
     },
     [] { List()->OnButtonCloseClicked(); }, 30},
};

class FastDrawingPixelTest : public GameTestWorld, public ::testing::WithParamInterface<Case> {};

TEST_P(FastDrawingPixelTest, EveryFrameEqualsThePlainDrawing) {
    const Case& c = GetParam();
    frameTime = 0.1f;  // quick to the level; the animation itself at 60 frames a second
    auto renderers = std::make_unique<BothRenderers>(c.size);
    // Ownership moves into the app below; this pointer keeps both pictures within reach.
    BothRenderers* both = renderers.get();
    MakeAppDrawingWith(c.size, std::move(renderers));
    Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(c.animation.levelId));
    Launch();
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(c.animation.prepare(*app)) << "the animation's start never came";
    frameTime = kFrame;
    Step(3);
    c.animation.start();
    int keptBelow = 0;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> last;
    for (int i = 0; i < c.animation.frames; ++i) {
        Step();
        last = both->fast.Pixels();
        const std::vector<std::uint32_t> reference = both->plain.Pixels();
        // Stops the test on a mismatch, because the loop below indexes both pictures by one size.
        ASSERT_EQ(last.size(), reference.size());
        std::size_t differing = 0;
        std::size_t at = 0;
        for (std::size_t p = 0; p < last.size(); ++p) {
            // The counter rises only on a mismatch, so `at` keeps the first one. At width 1080,
            // index 2165 is reported as (5, 2).
            if (last[p] != reference[p] && differing++ == 0) at = p;
        }
        EXPECT_EQ(differing, 0u) << "frame " << i + 1 << ", first at ("
                                 << at % static_cast<std::size_t>(c.size.x) << ", "
                                 << at / static_cast<std::size_t>(c.size.x) << ")";
        if (first.empty()) first = last;
        // The maximum over the run: single frames may keep nothing, but at least one must.
        keptBelow = std::max(keptBelow, both->fast.LastFrame().keptBelow);
    }
    // The frames are not all one picture: the animation ran, over a screen kept below it.
    EXPECT_NE(first, last);
    EXPECT_GT(keptBelow, 0) << "no frame copied the steady part back";
}

// Two sizes times five animations give ten cases.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Engine::Int2 size : {Engine::Int2{1080, 1920}, Engine::Int2{720, 1280}}) {
        for (const Animation& animation : kAnimations) cases.push_back({animation, size});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Animations, FastDrawingPixelTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names must be unique, hence the size:
                             // "LosePopupOverTheBoardAt720x1280".
                             return std::string(info.param.animation.name) + "At" +
                                    std::to_string(info.param.size.x) + "x" +
                                    std::to_string(info.param.size.y);
                         });

}  // namespace
}  // namespace Tolvar::Tests
