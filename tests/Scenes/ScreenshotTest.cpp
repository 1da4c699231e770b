// Pictures of the game as a player sees it, at a tall phone resolution and a smaller one. The
// files go to the build folder's screenshots/ for people to look at; the checks look at the
// pixels where a beam, a crystal and a button must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "BaseControllers/GameLoading.h"
#include "Data/BlockInputType.h"
#include "Data/Keys.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/LineRenderer.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Scenes/GameTestWorld.h"
#include "Support/CaseName.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BoardController;

// A catalogue level with beams of three colours, all three bounce shapes, a colour filter and
// a teleport pair.
constexpr int kShowcaseLevel = 52;

struct Resolution {
    Engine::Int2 size;
    const char* suffix;
};

class ScreenshotTest : public GameTestWorld, public ::testing::WithParamInterface<Resolution> {
  protected:
    void StartShowcase() {
        // Drawing a 1080 x 1920 frame in software takes tens of milliseconds: ten frames a
        // second of game time are plenty to reach each moment worth a picture.
        frameTime = 0.1f;
        MakeApp(GetParam().size, true);
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" +
                                     std::to_string(kShowcaseLevel) +
                                     ",\"maxLevelId\":" + std::to_string(kShowcaseLevel) + "}");
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, 1250);
        LaunchAndWaitForLevel();
        ASSERT_TRUE(StepUntil(
            [] {
                BoardController* board = BoardController::Instance();
                return board != nullptr && board->IsBuilt() && !board->HasPendingWork();
            },
            5));
        StepSeconds(0.6);
    }

    std::string Shoot(const std::string& name) {
        const fs::path dir = fs::path(LUMORA_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        const fs::path file = dir / (name + "_" + GetParam().suffix + ".png");
        Step();  // draw the current state
        Engine::IFrameRenderer* renderer = app->Renderer();
        EXPECT_NE(renderer, nullptr);
        if (renderer == nullptr) return "";
        EXPECT_TRUE(renderer->SaveScreenshot(file.string()));
        EXPECT_TRUE(fs::exists(file));
        return file.string();
    }

    Engine::Color PixelAtWorld(Engine::Vec3 world) {
        const Engine::Vec2 p = Engine::Camera::Main()->WorldToScreen(world);
        return app->Renderer()->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Engine::Color PixelAt(Engine::Vec2 p) {
        return app->Renderer()->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static float Saturation(Engine::Color c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    }
    static float Distance(Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // Which channel is strongest: 0 red, 1 green, 2 blue.
    static int Dominant(Engine::Color c) {
        if (c.r >= c.g && c.r >= c.b) return 0;
        return c.g >= c.b ? 1 : 2;
    }
};

TEST_P(ScreenshotTest, ALevelInPlayShowsItsBeamsCrystalsAndButtons) {
    StartShowcase();
    BoardController* board = BoardController::Instance();
    ASSERT_NE(board, nullptr);
    // The level still has what this picture is meant to show.
    std::set<int> types;
    std::set<int> sourceColors;
    for (const BlockInput& input : Data::GameData::CurrentLevelData()->ListBlockInputs()) {
        types.insert(input.typeNum);
        if (input.typeNum == static_cast<int>(Data::BlockInputType::SourceOne)) {
            sourceColors.insert(input.colorNum);
        }
    }
    EXPECT_EQ(sourceColors.size(), 3u);
    for (Data::BlockInputType shape : {Data::BlockInputType::Target, Data::BlockInputType::ShapeL,
                                       Data::BlockInputType::Straight}) {
        EXPECT_TRUE(types.count(static_cast<int>(shape)) == 1);
    }
    EXPECT_TRUE(types.count(static_cast<int>(Data::BlockInputType::FilterOne)) +
                    types.count(static_cast<int>(Data::BlockInputType::FilterTwoL)) +
                    types.count(static_cast<int>(Data::BlockInputType::FilterTwoStraight)) >
                0);
    EXPECT_FALSE(board->ListTeleportGroups().empty());
    Shoot("level_in_play");

    // Every drawn beam shows in its own colour half way along its first segment.
    int beams = 0;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            auto* line = object->GetComponent<Engine::LineRenderer>();
            if (line == nullptr || !object->ActiveInHierarchy() || line->PositionCount() < 2) {
                continue;
            }
            const Engine::Vec3 a = line->GetPosition(0);
            const Engine::Vec3 b = line->GetPosition(1);
            if ((b - a).XY().Length() < 1.5f) continue;  // too short to sample cleanly
            const Engine::Color pixel = PixelAtWorld(Engine::Lerp(a, b, 0.5f));
            SCOPED_TRACE(object->Name());
            EXPECT_GT(Saturation(pixel), 0.2f);
            EXPECT_EQ(Dominant(pixel), Dominant(line->color));
            ++beams;
        }
    }
    EXPECT_GE(beams, 3);

    // Every crystal is a coloured gem: somewhere within a third of a cell of its centre (its
    // middle carries a white highlight) the picture is strongly coloured, unlike the floor.
    ASSERT_FALSE(board->ListTargetBlocks().empty());
    for (Controller::BlockTarget* target : board->ListTargetBlocks()) {
        const Engine::Vec3 centre = target->transform().Position();
        float best = 0;
        for (float dx = -0.6f; dx <= 0.61f; dx += 0.3f) {
            for (float dy = -0.6f; dy <= 0.61f; dy += 0.3f) {
                best = std::max(best, Saturation(PixelAtWorld(centre + Engine::Vec3{dx, dy, 0})));
            }
        }
        EXPECT_GT(best, 0.35f);
    }
    // The empty floor is not (a cell of this level that no block or beam covers).
    EXPECT_EQ(board->GetBlock(3, 2), nullptr);
    EXPECT_LT(Saturation(PixelAtWorld(board->GetPositionInTileGrid(3, 2))), 0.35f);

    // The settings button stands out from the background beside it.
    Engine::GameObject* settings = HudObject("ButtonSettings");
    ASSERT_NE(settings, nullptr);
    const Engine::Rect r = settings->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Color inside = PixelAt({r.x + r.w * 0.5f, r.y + r.h * 0.2f});
    const Engine::Color outside = PixelAt({r.x - r.w * 0.15f, r.y + r.h * 0.2f});
    EXPECT_GT(Distance(inside, outside), 0.3f);
}

TEST_P(ScreenshotTest, TheWinPopupDuringItsUnlockProgress) {
    StartShowcase();
    UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
    ASSERT_TRUE(StepUntil(
        [] {
            auto* popup = Engine::FindObjectOfType<UI::LevelWinPopup>();
            return popup != nullptr && popup->IsProgressing();
        },
        1));
    StepSeconds(0.5);  // grown in, the bar half way
    Shoot("win_popup_progress");
}

TEST_P(ScreenshotTest, TheLosePopupOffersARevive) {
    StartShowcase();
    UI::UIGamePlay::Instance()->OnButtonTestLoseClicked();
    auto* popup = Engine::FindObjectOfType<UI::LevelLosePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(StepUntil([&] { return popup->revivePanelObject->ActiveInHierarchy(); }, 3));
    StepSeconds(2.6);  // the give-up button has grown in too
    Shoot("lose_popup_revive");
}

TEST_P(ScreenshotTest, TheSettingsPopup) {
    StartShowcase();
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    StepSeconds(0.7);
    Shoot("settings_popup");
}

TEST_P(ScreenshotTest, TheLoadingScreenHalfWay) {
    frameTime = 0.1f;
    MakeApp(GetParam().size, true);
    Launch();
    UI::GameLoading* loading = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            loading = Engine::FindObjectOfType<UI::GameLoading>();
            return loading != nullptr && loading->CountingTime();
        },
        3));
    StepSeconds(0.5);
    ASSERT_NE(Engine::FindObjectOfType<UI::GameLoading>(), nullptr);
    Shoot("loading");
    // The bar is filled on its left part and still empty on its right part.
    const Engine::Rect bar = loading->sliderGO->GetComponent<Engine::RectTransform>()->ScreenRect();
    const float y = bar.y + bar.h * 0.5f;
    const Engine::Color filled = PixelAt({bar.x + bar.w * 0.2f, y});
    const Engine::Color empty = PixelAt({bar.x + bar.w * 0.85f, y});
    EXPECT_EQ(Dominant(filled), 1);  // the green fill
    EXPECT_GT(filled.g, empty.g + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenshotTest,
                         ::testing::Values(Resolution{{1080, 1920}, "1080x1920"},
                                           Resolution{{720, 1280}, "720x1280"}),
                         [](const auto& info) { return TestSupport::CaseName(info.param.suffix); });

}  // namespace
}  // namespace Tolvar::Tests
