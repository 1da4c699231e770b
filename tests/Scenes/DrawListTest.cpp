// The frame's draw list on the catalogue's busiest level: its order is the order the scene graph
// has always been drawn in (world by sorting layer, order and hierarchy with sorting groups,
// then canvases by sorting layer and order, their UI in hierarchy order), with each popup on top.
// What each frame draws again (through the recording backend), and that a frame drawn where it
// changed equals the same list drawn whole, pixel for pixel, over a level played to its win.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "BaseControllers/SceneLoaderManager.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/DirtyRegion.h"
#include "Engine/DrawList.h"
#include "Engine/DrawListBuilder.h"
#include "Engine/EngineCore.h"
#include "Engine/FramePresenter.h"
#include "Engine/GameObject.h"
#include "Engine/Graphic.h"
#include "Engine/Layers.h"
#include "Engine/LineRenderer.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Platform/RecordingRenderer.h"
#include "Engine/Platform/Renderer2D.h"
#include "Engine/Platform/SpriteCache.h"
#include "Engine/Platform/TextCache.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/Random.h"
#include "Engine/Renderer.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BlockSource.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/LineController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/PointingHand.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/Popup.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/CaseName.h"
#include "Support/GameTestWorld.h"
#include "Support/HomeWorld.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;

// The level with the most blocks (a teleport pair counts as two), a 10 x 10 board of the
// seventeenth pack.
constexpr int kBusiestLevel = 162;

// The order the scene graph was drawn in before there was a draw list, written out on its own:
// the components that draw, world first, then canvases.
class SceneGraphOrder {
  public:
    std::vector<const Engine::Component*> Walk() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            if (scene == nullptr || !scene->IsActivated()) continue;
            for (Engine::GameObject* root : scene->RootObjects()) {
                if (root != nullptr) Collect(*root, 0, 0, 0, false, false);
            }
        }
        std::stable_sort(world_.begin(), world_.end(), [](const World& a, const World& b) {
            return std::tie(a.layer, a.order, a.anchor, a.innerLayer, a.innerOrder, a.index) <
                   std::tie(b.layer, b.order, b.anchor, b.innerLayer, b.innerOrder, b.index);
        });
        std::vector<const Engine::Component*> out;
        for (const World& item : world_) out.push_back(item.renderer);
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canv& a, const Canv& b) {
            return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
        });
        for (const Canv& item : canvases_) {
            float alpha = 1;
            for (Engine::GameObject* up = item.canvas->gameObject().Parent(); up != nullptr;
                 up = up->Parent()) {
                if (auto* group = up->GetComponent<Engine::CanvasGroup>();
                    group != nullptr && group->Enabled())
                    alpha *= group->alpha;
            }
            if (alpha > 0) Ui(item.canvas->gameObject(), alpha, true, out);
        }
        return out;
    }

  private:
    struct World {
        int layer, order, anchor, innerLayer, innerOrder, index;
        const Engine::Renderer* renderer;
    };
    struct Canv {
        int layer, order, index;
        const Engine::Canvas* canvas;
    };

    void Collect(Engine::GameObject& object, int groupLayer, int groupOrder, int groupIndex,
                 bool grouped, bool insideCanvas) {
        if (object.IsDestroyed() || !object.ActiveSelf()) return;
        const int index = next_++;
        if (auto* group = object.GetComponent<Engine::SortingGroup>();
            group != nullptr && group->Enabled()) {
            grouped = true;
            groupLayer = Engine::Layers::SortingLayerIndex(group->sortingLayerName);
            groupOrder = group->sortingOrder;
            groupIndex = index;
        }
        for (const auto& component : object.Components()) {
            if (!component->IsAlive() || !component->Enabled()) continue;
            if (auto* renderer = dynamic_cast<const Engine::Renderer*>(component.get())) {
                const int layer = Engine::Layers::SortingLayerIndex(renderer->sortingLayerName);
                world_.push_back(
                    grouped ? World{groupLayer, groupOrder, groupIndex, layer,
                                    renderer->sortingOrder, index, renderer}
                            : World{layer, renderer->sortingOrder, index, 0, 0, index, renderer});
            } else if (auto* canvas = dynamic_cast<const Engine::Canvas*>(component.get())) {
                if (!insideCanvas || canvas->overrideSorting) {
                    canvases_.push_back(
                        {Engine::Layers::SortingLayerIndex(canvas->sortingLayerName),
                         canvas->sortingOrder, index, canvas});
                }
                insideCanvas = true;
            }
        }
        for (Engine::GameObject* child : object.Children()) {
            if (child != nullptr)
                Collect(*child, groupLayer, groupOrder, groupIndex, grouped, insideCanvas);
        }
    }

    void Ui(Engine::GameObject& object, float alpha, bool root,
            std::vector<const Engine::Component*>& out) {
        if (object.IsDestroyed() || !object.ActiveSelf()) return;
        if (!root) {
            if (auto* canvas = object.GetComponent<Engine::Canvas>();
                canvas != nullptr && canvas->Enabled() && canvas->overrideSorting)
                return;
        }
        if (auto* group = object.GetComponent<Engine::CanvasGroup>();
            group != nullptr && group->Enabled())
            alpha *= group->alpha;
        if (alpha <= 0) return;
        for (const auto& component : object.Components()) {
            if (!component->IsAlive() || !component->Enabled()) continue;
            if (dynamic_cast<const Engine::Graphic*>(component.get()) != nullptr)
                out.push_back(component.get());
        }
        for (Engine::GameObject* child : object.Children()) {
            if (child != nullptr) Ui(*child, alpha, false, out);
        }
    }

    int next_ = 0;
    std::vector<World> world_;
    std::vector<Canv> canvases_;
};

struct PopupCase {
    const char* name;
    // Opens the popup on the busiest level's board (or home); empty: the board (home) alone.
    std::function<void()> open;
    // An object of the popup that must be drawn (by name), or the text it shows.
    const char* drawnObject;
    // Reached through the HUD's home button.
    bool atHome = false;
    // The level played.
    int level = kBusiestLevel;
};

void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawListOrderTest : public HomeWorld, public ::testing::WithParamInterface<PopupCase> {
  protected:
    void StartLevel(int level) {
        MakeApp({1080, 1920});
        Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(level, level));
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil(
            [] {
                BoardController* board = BoardController::Instance();
                return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
            },
            5));
        StepSeconds(0.5);
    }
};

TEST(DrawListBusiestLevel, NoLevelHasMoreBlocks) {
    LevelsData catalogue;
    std::ifstream file(std::string(LUMORA_SOURCE_DIR) + "/assets/lumora_levels.txt");
    std::stringstream text;
    text << file.rdbuf();
    catalogue.LoadFromText(text.str());
    auto blocks = [](const LevelData& level) {
        return level.ListBlockInputs().size() + 2 * level.ListTeleportGroups().size();
    };
    const auto& levels = catalogue.ListLevelData();
    auto busiest = std::find_if(levels.begin(), levels.end(),
                                [](const LevelData& level) { return level.Id() == kBusiestLevel; });
    ASSERT_NE(busiest, levels.end());
    for (const LevelData& level : levels)
        EXPECT_LE(blocks(level), blocks(*busiest)) << "level " << level.Id();
}

TEST_P(DrawListOrderTest, FollowsTheSceneGraphsDrawingOrder) {
    StartLevel(GetParam().level);
    if (GetParam().atHome) GoHome();
    if (GetParam().open) {
        GetParam().open();
        StepSeconds(1.0);
    }
    Engine::DrawList list;
    Engine::DrawListBuilder builder;
    builder.Build(list, app->ScreenSize());

    // The drawing components in list order (a component drawing several parts counts once).
    std::vector<std::uint64_t> listed;
    for (const Engine::DrawCommand& command : list.commands) {
        const std::uint64_t serial = command.id >> 4;
        if (listed.empty() || listed.back() != serial) listed.push_back(serial);
    }
    // The scene graph's order, of those components that drew something.
    std::vector<std::uint64_t> walked;
    for (const Engine::Component* component : SceneGraphOrder().Walk()) {
        const std::uint64_t serial = Engine::EngineCore::Serial(*component);
        if (std::find(listed.begin(), listed.end(), serial) != listed.end())
            walked.push_back(serial);
    }
    EXPECT_EQ(listed, walked);
    if (!GetParam().atHome && GetParam().level == kBusiestLevel) {
        EXPECT_GT(list.commands.size(), 100u) << "the busiest board and its HUD";
    }

    // World first, then canvases; the popup's own parts are in the list.
    auto firstUi = std::find_if(list.commands.begin(), list.commands.end(),
                                [](const Engine::DrawCommand& c) { return !c.world; });
    EXPECT_TRUE(std::all_of(firstUi, list.commands.end(),
                            [](const Engine::DrawCommand& c) { return !c.world; }));
    if (const char* wanted = GetParam().drawnObject) {
        Engine::GameObject* object = FindInScenes(wanted);
        const bool drawn = std::any_of(
            list.commands.begin(), list.commands.end(), [&](const Engine::DrawCommand& c) {
                if (c.kind == Engine::DrawKind::Text && c.name == wanted) return true;
                if (object == nullptr) return false;
                for (const auto& component : object->Components()) {
                    if (Engine::EngineCore::Serial(*component) == (c.id >> 4)) return true;
                }
                return false;
            });
        EXPECT_TRUE(drawn) << wanted;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Popups, DrawListOrderTest,
    ::testing::Values(
        PopupCase{"BoardAlone", nullptr, nullptr},
        PopupCase{"WinPopup", [] { UI::UIGamePlay::Instance()->ShowWinPopup(); }, "Ribbon"},
        PopupCase{"LosePopup", [] { UI::UIGamePlay::Instance()->ShowLosePopup(); }, "Clock"},
        PopupCase{"SettingsPopup", [] { UI::UIGamePlay::Instance()->OnButtonSettingsClicked(); },
                  "SETTINGS"},
        PopupCase{"ComingSoonPopup",
                  [] { Controller::SceneLoaderManager::Instance()->ShowComingSoonPopup(); },
                  "Trophy"},
        PopupCase{"HintNoWinPopup",
                  [] {
                      Engine::GameObject* popup =
                          Engine::Instantiate(Prefabs::PopupPrefabs::HintNoWinPopup(),
                                              &UI::UIGamePlay::Instance()->gameObject());
                      popup->GetComponent<UI::Popup>()->OnOpen();
                  },
                  "Message"},
        // A lesson: the dimmed board, two bright blocks and the pointing hand.
        PopupCase{"TutorialLesson", [] {}, "Overlay", false, 5},
        PopupCase{"Home", nullptr, "PLAY", true},
        PopupCase{"LevelList", [] { UI::UIHome::Instance()->OnButtonLevelListClicked(); }, "Number",
                  true},
        PopupCase{"ClearDataPopup", [] { UI::UIHome::Instance()->OnButtonClearDataClicked(); },
                  "Delete all progress?", true},
        PopupCase{"QuitPopup", [] { UI::UIHome::Instance()->OnBackKey(); }, "Leave Lumora?", true}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return info.param.name; });

// The busiest level drawn by the recording backend: what each frame draws again.
class DirtyFrameTest : public GameTestWorld {
  protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        UseAssets();
        Engine::Random::Seed(11);
        Engine::AppBackends backends = Engine::Platform::CreateHeadlessTestBackends({1080, 1920});
        auto owned =
            std::make_unique<Engine::Platform::RecordingRenderer>(Engine::Int2{1080, 1920});
        recorder = owned.get();
        backends.renderer = std::move(owned);
        app = std::make_unique<Engine::App>(std::move(backends));
        const std::string id = std::to_string(kBusiestLevel);
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" + id +
                                     ",\"maxLevelId\":" + id + "}");
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil(
            [] {
                BoardController* board = BoardController::Instance();
                return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
            },
            5));
        // The hit sparks of the first trace die down.
        StepSeconds(1.0);
    }

    // Drawn since the count was taken, and what.
    long Drawn() const { return recorder->FrameCount(); }
    const Engine::DirtyRegion& LastRegion() const { return recorder->Last().region; }

    // The bounds of the visible beams in the last list.
    std::vector<Engine::IntRect> BeamBounds() const {
        std::vector<Engine::IntRect> beams;
        for (const Engine::DrawCommand& c : app->Frames().LastList().commands) {
            if (c.kind == Engine::DrawKind::Line) beams.push_back(c.bounds);
        }
        return beams;
    }
    static bool InsideAny(const Engine::IntRect& rect, const std::vector<Engine::IntRect>& areas) {
        Engine::DirtyRegion region;
        for (const Engine::IntRect& area : areas) region.Add(area);
        return region.Covers(rect);
    }
    // The beams stop changing their texture (for tests of something else).
    static void FreezeBeams() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (auto* line = object->GetComponent<LineController>()) line->fps = 0;
            }
        }
    }
    Engine::IntRect ScreenCell(Engine::Int2 cell, float halfUnits) const {
        Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vec3 centre =
            BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y);
        const Engine::Vec2 a =
            camera->WorldToScreen(centre + Engine::Vec3(-halfUnits, halfUnits, 0));
        const Engine::Vec2 b =
            camera->WorldToScreen(centre + Engine::Vec3(halfUnits, -halfUnits, 0));
        return Engine::IntRect::Covering(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                         std::max(a.y, b.y));
    }

    Engine::Platform::RecordingRenderer* recorder = nullptr;
};

TEST_F(DirtyFrameTest, AWaitingBoardRedrawsOnlyItsBeamsAndOnlyWhenTheirTextureMoves) {
    int beamFrames = 0;
    int cleanFrames = 0;
    for (int i = 0; i < 30; ++i) {
        const long before = Drawn();
        Step();
        if (Drawn() == before) {
            ++cleanFrames;  // no texture frame in this one: a static board draws nothing
            EXPECT_TRUE(app->Frames().LastRegion().IsEmpty());
            continue;
        }
        ++beamFrames;
        const std::vector<Engine::IntRect> beams = BeamBounds();
        ASSERT_FALSE(beams.empty());
        const Engine::DirtyRegion& region = LastRegion();
        EXPECT_FALSE(region.IsFull());
        for (const Engine::IntRect& rect : region.Rects())
            EXPECT_TRUE(InsideAny(rect, beams)) << "frame " << i << ": a rectangle off the beams";
        for (const Engine::IntRect& beam : beams) EXPECT_TRUE(region.Covers(beam)) << "frame " << i;
    }
    // At 60 frames a second the beams' texture changes in every other frame.
    EXPECT_GE(beamFrames, 10);
    EXPECT_GE(cleanFrames, 10);
}

TEST_F(DirtyFrameTest, ATurningBlockRedrawsOnlyItsCell) {
    FreezeBeams();
    Step(3);
    BoardController* board = BoardController::Instance();
    ASSERT_FALSE(board->ListBounceBlocks().empty());
    Controller::BlockBase* block = board->ListBounceBlocks().front();
    const Engine::Int2 cell = block->CurrentCoord();
    // The cell, and the corners of the block that stick out of it as it turns (1.8 units
    // across, so 1.27 from its centre at 45 degrees); a neighbour's middle stays untouched.
    // A dirty rectangle carries a pixel of margin for smoothed edges, which on a 10 x 10 board's
    // smaller cells the 0.03 units to spare no longer cover.
    const Engine::IntRect tight = ScreenCell(cell, 1.3f);
    const Engine::IntRect reach{tight.x - 1, tight.y - 1, tight.w + 2, tight.h + 2};
    const Engine::IntRect neighbour = ScreenCell({cell.x, cell.y + 1}, 0.6f);
    TapWorld(board->GetPositionInTileGrid(cell.x, cell.y));
    int turning = 0;
    for (int i = 0; i < 20 && block->CurrentState() == Data::BlockState::Busy; ++i) {
        const long before = Drawn();
        Step();
        if (Drawn() == before || block->CurrentState() != Data::BlockState::Busy) continue;
        ++turning;
        for (const Engine::IntRect& rect : LastRegion().Rects())
            EXPECT_TRUE(reach.Contains(rect)) << "turn frame " << turning;
        EXPECT_FALSE(LastRegion().Touches(neighbour));
    }
    EXPECT_GE(turning, 3) << "the quarter turn takes 0.1 s";
}

TEST_F(DirtyFrameTest, OpeningAPopupRedrawsTheWholeScreen) {
    UI::UIGamePlay::Instance()->ShowWinPopup();
    Step();
    EXPECT_TRUE(LastRegion().IsFull()) << "the dim layer covers the board";
}

// The real-time loop's turns, in simulated time (App::StepToNextDue): how often a waiting level
// needs a frame.
class WaitingFramesTest : public DirtyFrameTest {
  protected:
    // Turns of the loop over `seconds` of game time, with the texture frames of one beam.
    struct Count {
        int frames = 0;
        int textureFrames = 0;
    };
    Count Run(double seconds) {
        Count count;
        LineController* line = AnyVisibleLine();
        int step = line != nullptr ? line->animationStep : 0;
        const double end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end - 1e-9) {
            app->StepToNextDue(end - Engine::Time::GameTime());
            ++count.frames;
            if (line != nullptr && line->animationStep != step) {
                ++count.textureFrames;
                step = line->animationStep;
            }
        }
        return count;
    }
    static LineController* AnyVisibleLine() {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* object : scene->AllObjects()) {
                if (auto* line = object->GetComponent<LineController>();
                    line != nullptr && object->ActiveInHierarchy())
                    return line;
            }
        }
        return nullptr;
    }
};

TEST_F(WaitingFramesTest, AWaitingLevelWakesForItsBeamsAndTheCountdownOnly) {
    // Before the first tap: the beams' 30 texture frames a second, nothing else.
    Run(0.5);
    Count idle = Run(2.0);
    // Two seconds hold at most 61 beats of the 30 a second.
    EXPECT_LE(idle.frames, 2 * 30 + 1);
    EXPECT_GE(idle.textureFrames, 2 * 30 - 1);

    // The countdown runs after a tap; a turn and its refresh come at the frame rate, then the
    // level waits again: 30 beam frames and the countdown's second.
    BoardController* board = BoardController::Instance();
    const Engine::Int2 cell = board->ListBounceBlocks().front()->CurrentCoord();
    TapWorld(board->GetPositionInTileGrid(cell.x, cell.y));
    ASSERT_TRUE(Controller::TargetController::Instance()->TimerStarted());
    Run(1.0);
    const std::string before = Controller::TargetController::Instance()->textTime->text;
    Count counting = Run(3.0);
    EXPECT_LE(counting.frames, 3 * 31 + 1);
    EXPECT_GE(counting.textureFrames, 3 * 30 - 1);
    EXPECT_NE(Controller::TargetController::Instance()->textTime->text, before);
    EXPECT_EQ(Controller::TargetController::Instance()->TimeCountDown(),
              Controller::TargetController::Instance()->TimeCountDownStarter() - 4);
}

TEST_F(WaitingFramesTest, APopupOverABoardWithNoBeamAsksForNoFrameOnceSettled) {
    // The win: every block shrinks away with its beams, then the popup's panel, unlock
    // progress, reward and coin count-up play out.
    BoardController::Instance()->ZoomOutAllBlock();
    UI::UIGamePlay::Instance()->ShowWinPopup();
    Count opening = Run(6.0);
    EXPECT_GT(opening.frames, 60) << "the animations ran at the frame rate";
    EXPECT_EQ(AnyVisibleLine(), nullptr);
    EXPECT_GE(app->SecondsUntilDue(), Engine::App::kForever) << "nothing left to wait for";
    const long drawn = Drawn();
    EXPECT_EQ(Run(10.0).frames, 1) << "ten seconds, one turn";
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(WaitingFramesTest, TheLosePopupStopsRockingItsClockWhenItHidesIt) {
    UI::UIGamePlay::Instance()->ShowLosePopup();
    Run(3.0);  // the clock's two seconds, then the revive or retry offer
    Count waiting = Run(2.0);
    EXPECT_LE(waiting.frames, 2 * 30 + 1) << "the beams beneath, nothing more";
}

// A level played from its first frame to the win popup, drawn for real: every compared frame,
// drawn where it changed, equals the same list drawn whole.
struct PlaySize {
    Engine::Int2 size;
    const char* name;
};
void PrintTo(const PlaySize& p, std::ostream* out) {
    *out << p.name;
}

class DirtyPixelsTest : public GameTestWorld, public ::testing::WithParamInterface<PlaySize> {
  protected:
    Engine::Platform::Renderer2D& Backend() {
        return *dynamic_cast<Engine::Platform::Renderer2D*>(app->Renderer());
    }
    // Draws the last frame's list again whole and compares; counts the frames compared.
    void ExpectSameAsWholeFrame(const std::string& moment) {
        ++compared;
        const std::vector<std::uint32_t> dirty = Backend().Pixels();
        const Engine::DrawList& list = app->Frames().LastList();
        Backend().Draw(list, Engine::DirtyRegion::Full(list.Screen()));
        const std::vector<std::uint32_t> whole = Backend().Pixels();
        ASSERT_EQ(dirty.size(), whole.size()) << moment;
        ASSERT_FALSE(dirty.empty()) << moment;
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            if (dirty[i] != whole[i] && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0u) << moment << ": first at (" << first % list.size.x << ", "
                                 << first / list.size.x << ")";
    }
    void TapCell(Engine::Int2 cell) {
        TapWorld(BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y));
    }
    int compared = 0;
};

TEST_P(DirtyPixelsTest, AFrameDrawnWhereItChangedEqualsItDrawnWhole) {
    // Thirty frames a second of game time: every kind of change still comes, at half the cost.
    frameTime = 1.0f / 30.0f;
    MakeApp(GetParam().size, true);
    LaunchAndWaitForLevel();
    ExpectSameAsWholeFrame("the level just shown");
    ASSERT_TRUE(StepUntil(
        [] {
            BoardController* board = BoardController::Instance();
            return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
        },
        5));
    ExpectSameAsWholeFrame("the board built, its beams traced");
    // Level 0's lesson: the board dims, the hand points at the first of the fewest taps
    // (`lumora-levels solve`: (4, 2), (2, 2), then (2, 1)) and presses it again and again.
    ASSERT_TRUE(StepUntil(
        [] {
            auto* hand = Engine::FindObjectOfType<GamePlay::PointingHand>();
            return hand != nullptr && hand->IsShowing();
        },
        5));
    StepSeconds(0.6);
    EXPECT_LT(Backend().LastFrame().pixels, GetParam().size.x * GetParam().size.y / 4)
        << "only the hand and the beams";
    ExpectSameAsWholeFrame("the dimmed board, the hand pressing");

    ASSERT_TRUE(TapWhereTheHandPoints());
    ExpectSameAsWholeFrame("the beams traced after the first taught turn");
    ASSERT_TRUE(TapWhereTheHandPoints());
    ExpectSameAsWholeFrame("the lesson over, its overlay going");
    StepSeconds(0.5);
    ExpectSameAsWholeFrame("the board waiting for the last tap");
    TapCell({2, 1});
    ExpectSameAsWholeFrame("a block half way through its turn");
    StepSeconds(0.2);
    ExpectSameAsWholeFrame("the crystal breaking");
    ASSERT_TRUE(StepUntil([] { return FindInScenes("LevelWinPopup") != nullptr; }, 5));
    Step();
    ExpectSameAsWholeFrame("the win popup opening");
    StepSeconds(0.2);
    ExpectSameAsWholeFrame("the win popup growing");
    StepSeconds(1.5);
    ExpectSameAsWholeFrame("the win popup's unlock progress");

    // A new window size: the whole frame is drawn again, nothing of the old one stays.
    app->SetScreenSize({GetParam().size.x - 60, GetParam().size.y - 100});
    Step();
    EXPECT_TRUE(Backend().LastFrame().full);
    ExpectSameAsWholeFrame("after a resize");
    EXPECT_EQ(compared, 12);
}

TEST_P(DirtyPixelsTest, APopupGrowsInFromPicturesAndTextsMadeWhileTheSceneLoaded) {
    MakeApp(GetParam().size, true);
    // Level 0 without its lesson: nothing but the popup is new.
    Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(0), 1);
    LaunchAndWaitForLevel();
    StepSeconds(1.5);
    const long rasters = Backend().Sprites().RasterCount();
    const long texts = Backend().Texts().RenderCount();
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    // The panel grows from half its size over 0.5 s: nothing is rasterised or rendered for it
    // in those frames.
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_EQ(Backend().Sprites().RasterCount(), rasters);
    EXPECT_EQ(Backend().Texts().RenderCount(), texts);
    ExpectSameAsWholeFrame("the settings popup grown in");
}

TEST_P(DirtyPixelsTest, TheWinPopupGrowsInFromPicturesMadeWhileTheSceneLoaded) {
    MakeApp(GetParam().size, true);
    Engine::Prefs::SetInt(Data::Keys::TutorialCompletedKey(0), 1);
    LaunchAndWaitForLevel();
    StepSeconds(1.5);
    // The fireworks that come with the win are not the popup's: they stay out of the count.
    Controller::GamePlayController::Instance()->particleWinTemplate = {};
    // Level 0's fewest taps; the win's unlock progress shows the pictures of the coming range.
    for (Engine::Int2 cell : {Engine::Int2{4, 2}, Engine::Int2{2, 2}, Engine::Int2{2, 1}}) {
        TapCell(cell);
        StepSeconds(0.6);
    }
    const long rasters = Backend().Sprites().RasterCount();
    ASSERT_TRUE(StepUntil([] { return FindInScenes("LevelWinPopup") != nullptr; }, 5));
    for (int i = 0; i < 25; ++i) Step();
    auto* popup = Engine::FindObjectOfType<UI::LevelWinPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->CurrentUnlockProgress().has_value()) << "the unlock pictures are shown";
    EXPECT_EQ(Backend().Sprites().RasterCount(), rasters);
    ExpectSameAsWholeFrame("the win popup grown in");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DirtyPixelsTest,
                         ::testing::Values(PlaySize{{1080, 1920}, "Tall1080x1920"},
                                           PlaySize{{720, 1280}, "Phone720x1280"}),
                         [](const ::testing::TestParamInfo<PlaySize>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace Tolvar::Tests
