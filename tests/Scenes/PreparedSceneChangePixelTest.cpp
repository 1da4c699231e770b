// Scene changes prepared over several frames (the pictures a frame needs made a little at a
// time, the large ones rasterised on threads, the screen keeping the last frame meanwhile) draw
// the very pixels of the plain drawing, in every frame that is drawn, at two phone sizes; and
// they were held at least once.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/FramePresenter.h"
#include "Engine/Prefs.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Support/BothRenderers.h"
#include "Support/GameTestWorld.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {
namespace {

// So short that every preparation makes one picture or text and stops: the most frames held.
constexpr double kTinyBudget = 1e-9;

struct Change {
    const char* name;
    // From the first level on screen (true: it got there), then the change itself.
    std::function<bool(Engine::App&)> before;
    std::function<void()> start;
    int frames;
};

struct Case {
    Change change;
    Engine::Int2 size;
};

bool BoardSettled() {
    auto* board = Controller::BoardController::Instance();
    return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
}

bool HomeUp() {
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    return UI::UIHome::Instance() != nullptr && active != nullptr &&
           active->Name() == Data::SceneName::Home &&
           !Engine::SceneManager::IsLoaded(Data::SceneName::GamePlay);
}

bool GoHome(Engine::App& app) {
    UI::UIGamePlay::Instance()->OnButtonHomeClicked();
    if (!app.StepUntil(&HomeUp, 5, 0.1f)) return false;
    app.StepSeconds(0.5, 0.1f);  // home settled
    return true;
}

// As the real-time loop: the gameplay scene's popups queued to be made ahead while it loads, and
// made a slice at a time between the frames; then the board settled.
bool PlayWithPicturesMadeBetweenFrames(Engine::App& app) {
    if (!GoHome(app)) return false;
    Engine::FramePresenter& frames = app.Frames();
    frames.SetPrepareBudget(kTinyBudget);
    UI::UIHome::Instance()->OnButtonPlayClicked();
    bool queued = false;
    for (int i = 0; i < 2000 && !(BoardSettled() && queued && !frames.PrewarmPending()); ++i) {
        app.Step(1.0f / 60);
        queued = queued || frames.PrewarmPending();
        frames.PrewarmSome(*app.Renderer(), kTinyBudget);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // threads get on
    }
    frames.SetPrepareBudget(0);
    return queued && BoardSettled() && !frames.PrewarmPending();
}

const Change kChanges[] = {
    {"GoingHome", [](Engine::App&) { return true; },
     [] { UI::UIGamePlay::Instance()->OnButtonHomeClicked(); }, 60},
    {"OpeningTheLevelList", &GoHome, [] { UI::UIHome::Instance()->OnButtonLevelListClicked(); },
     60},
    {"Play", &GoHome, [] { UI::UIHome::Instance()->OnButtonPlayClicked(); }, 90},
    {"WinPopupAppearing", [](Engine::App&) { return true; },
     [] { UI::UIGamePlay::Instance()->OnButtonTestWinClicked(); }, 45},
    {"WinPopupMadeAheadBetweenFrames", &PlayWithPicturesMadeBetweenFrames,
     [] { UI::UIGamePlay::Instance()->OnButtonTestWinClicked(); }, 45},
    // The board kept under the dim layer, and the clock rocking over it (turned triangles).
    {"LosePopupAppearing", [](Engine::App&) { return true; },
     [] { UI::UIGamePlay::Instance()->OnButtonTestLoseClicked(); }, 45},
};

class PreparedSceneChangePixelTest : public GameTestWorld,
                                     public ::testing::WithParamInterface<Case> {};

TEST_P(PreparedSceneChangePixelTest, EveryFrameDrawnEqualsThePlainDrawing) {
    const Case& c = GetParam();
    frameTime = 0.1f;
    auto renderers = std::make_unique<BothRenderers>(c.size);
    BothRenderers* both = renderers.get();
    MakeAppDrawingWith(c.size, std::move(renderers));
    Engine::Prefs::SetString(Data::Keys::UserDataKey,
                             "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":40,"
                             "\"maxLevelId\":40}");
    Launch();
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(app->StepUntil(&BoardSettled, 10, 0.1f));
    ASSERT_TRUE(c.change.before(*app)) << "the change's start never came";
    frameTime = kFrame;
    Step(3);
    Engine::FramePresenter& frames = app->Frames();
    frames.SetPrepareBudget(kTinyBudget);
    const long heldAtStart = frames.FramesHeld();
    c.change.start();
    long drawn = 0;
    for (int i = 0; i < c.change.frames; ++i) {
        const long before = frames.FramesDrawn();
        const long heldBefore = frames.FramesHeld();
        Step();
        if (frames.FramesHeld() != heldBefore) {
            // Held: a large picture is being rasterised on a thread. Frames come at 60 a
            // second in the game: time for it to get on.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (frames.FramesDrawn() == before) continue;  // nothing changed
        ++drawn;
        const std::vector<std::uint32_t> shown = both->fast.Pixels();
        const std::vector<std::uint32_t> reference = both->plain.Pixels();
        ASSERT_EQ(shown.size(), reference.size());
        std::size_t differing = 0;
        std::size_t at = 0;
        for (std::size_t p = 0; p < shown.size(); ++p) {
            if (shown[p] != reference[p] && differing++ == 0) at = p;
        }
        EXPECT_EQ(differing, 0u) << "frame " << i + 1 << ", first at ("
                                 << at % static_cast<std::size_t>(c.size.x) << ", "
                                 << at / static_cast<std::size_t>(c.size.x) << ")";
    }
    EXPECT_GT(frames.FramesHeld(), heldAtStart) << "no frame waited for its pictures";
    EXPECT_GT(drawn, 0);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Engine::Int2 size : {Engine::Int2{1080, 1920}, Engine::Int2{720, 1280}}) {
        for (const Change& change : kChanges) cases.push_back({change, size});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, PreparedSceneChangePixelTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.change.name) + "At" +
                                    std::to_string(info.param.size.x) + "x" +
                                    std::to_string(info.param.size.y);
                         });

}  // namespace
}  // namespace Tolvar::Tests
