// The frame's draw list on the catalogue's busiest level: its order is the order the scene graph
// has always been drawn in (world by sorting layer, order and hierarchy with sorting groups,
// then canvases by sorting layer and order, their UI in hierarchy order), with each popup on top.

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
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/DrawList.h"
#include "Engine/DrawListBuilder.h"
#include "Engine/EngineCore.h"
#include "Engine/Graphic.h"
#include "Engine/Layers.h"
#include "Engine/Renderer.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Scenes/GameTestWorld.h"
#include "Support/CaseName.h"
#include "Utils/DataUtils/LevelsData.h"

namespace Tolvar::Tests {
namespace {

using Controller::BoardController;

// The level with the most blocks (a teleport pair counts as two); of the levels with as many, the
// one whose beams have the most points as it opens.
constexpr int kBusiestLevel = 45;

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
    // Opens the popup on the busiest level's board; empty: the board alone.
    std::function<void()> open;
    // An object of the popup that must be drawn (by name), or the text it shows.
    const char* drawnObject;
};

void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawListOrderTest : public GameTestWorld, public ::testing::WithParamInterface<PopupCase> {
  protected:
    void StartBusiestLevel() {
        MakeApp({1080, 1920});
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
    StartBusiestLevel();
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
    EXPECT_GT(list.commands.size(), 100u) << "the busiest board and its HUD";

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
                  "Trophy"}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tolvar::Tests
