// Pictures of the game as a player sees it, at a tall phone resolution and a smaller one. The
// files go to the build folder's screenshots/ for people to look at; the checks look at the
// pixels where a beam, a crystal and a button must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "BaseControllers/GameLoading.h"
#include "BaseControllers/SceneLoaderManager.h"
#include "Data/BlockInputType.h"
#include "Data/Const.h"
#include "Data/GameData.h"
#include "Data/Keys.h"
#include "Data/SceneName.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/LineRenderer.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Text.h"
#include "GamePlay/BeamSymbols.h"
#include "GamePlay/BlockSymbol.h"
#include "GamePlay/Controllers/BlockBase.h"
#include "GamePlay/Controllers/BlockGrass.h"
#include "GamePlay/Controllers/BlockTarget.h"
#include "GamePlay/Controllers/BoardController.h"
#include "GamePlay/Controllers/HintController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "GamePlay/Controllers/TeleportGroup.h"
#include "GamePlay/Controllers/TeleportItem.h"
#include "GamePlay/Controllers/TutorialBase.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "GamePlay/PointingHand.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/LevelListPopup.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Popup/SettingPopup.h"
#include "Support/CaseName.h"
#include "Support/HomeWorld.h"
#include "UI/HomeLayout.h"
#include "UI/UICoin.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "UI/UILevelItem.h"
#include "UI/UITutorial.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;
using Controller::BoardController;

// A catalogue level with beams of three colours, all three bounce shapes, a colour filter and
// a teleport pair.
constexpr int kShowcaseLevel = 76;

struct Resolution {
    Engine::Int2 size;
    const char* suffix;
};

class ScreenshotTest : public HomeWorld, public ::testing::WithParamInterface<Resolution> {
  protected:
    void StartShowcase(bool colorSymbols = false) {
        // Drawing a 1080 x 1920 frame in software takes tens of milliseconds: ten frames a
        // second of game time are plenty to reach each moment worth a picture.
        frameTime = 0.1f;
        MakeApp(GetParam().size, true);
        Engine::Prefs::SetString(Data::Keys::UserDataKey,
                                 "{\"appOpenCount\":0,\"firstOpen\":0,\"currentLevelId\":" +
                                     std::to_string(kShowcaseLevel) +
                                     ",\"maxLevelId\":" + std::to_string(kShowcaseLevel) + "}");
        Engine::Prefs::SetInt(Data::Keys::CoinNumKey, 1250);
        if (colorSymbols) Engine::Prefs::SetInt(Data::Keys::ColorSymbolsKey, 1);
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

TEST_P(ScreenshotTest, ColourSymbolsOnSourcesFiltersCrystalsAndAlongBeams) {
    StartShowcase(true);
    Shoot("colour_symbols");
    int beamsWithSymbols = 0;
    int blockSymbols = 0;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::GameObject* object : scene->AllObjects()) {
            if (!object->ActiveInHierarchy()) continue;
            if (auto* symbols = object->GetComponent<GamePlay::BeamSymbols>()) {
                beamsWithSymbols += symbols->ShownCount() > 0 ? 1 : 0;
                for (int i = 0; i < symbols->ShownCount(); ++i) {
                    // A white glyph stands where it is placed, over the beam's colour.
                    const Engine::Color c = PixelAtWorld(
                        symbols->Glyphs()[static_cast<size_t>(i)]->transform().Position());
                    EXPECT_GT(std::min({c.r, c.g, c.b}), 0.8f) << object->Name() << " glyph " << i;
                }
            }
            if (auto* symbol = object->GetComponent<GamePlay::BlockSymbol>()) {
                blockSymbols += symbol->IsShown() ? 1 : 0;
            }
        }
    }
    // As built, only the yellow beam crosses bare floor; the others end under blocks.
    EXPECT_GE(beamsWithSymbols, 1);
    // Three sources, a filter and the crystals, as the level was built.
    BoardController* board = BoardController::Instance();
    EXPECT_GE(blockSymbols, 3 + 1 + static_cast<int>(board->ListTargetBlocks().size()));
}

TEST_P(ScreenshotTest, TheHintPointsAtABlockThatPulses) {
    StartShowcase();
    auto* hint = Controller::HintController::Instance();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->OnButtonHintClicked(), Controller::HintController::Outcome::Shown);
    StepSeconds(0.3);
    Shoot("hint_showing");
    // The hand is drawn where it stands: its white glove over the board's dark floor.
    ASSERT_NE(hint->Hand(), nullptr);
    const Engine::Color glove = PixelAtWorld(hint->Hand()->transform().Position());
    EXPECT_GT(std::min({glove.r, glove.g, glove.b}), 0.6f);
}

TEST_P(ScreenshotTest, TheHintShownAgainOnTheSameBoardPointsThereAndCostsNothing) {
    StartShowcase();
    auto* hint = Controller::HintController::Instance();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->OnButtonHintClicked(), Controller::HintController::Outcome::Shown);
    const Engine::Int2 cell = hint->ShownCell();
    ASSERT_TRUE(StepUntil([hint] { return !hint->IsShowing(); }, 6));
    StepSeconds(1.0);  // the counter has counted down to the balance
    auto* counter = HudObject("CoinCounter")->GetComponent<UI::UICoin>();
    const std::string paid = counter->textCoin->text;
    ASSERT_EQ(hint->OnButtonHintClicked(), Controller::HintController::Outcome::ShownAgain);
    EXPECT_EQ(hint->ShownCell(), cell);
    StepSeconds(0.6);
    Shoot("hint_shown_again");
    ASSERT_NE(hint->Hand(), nullptr);
    const Engine::Color glove = PixelAtWorld(hint->Hand()->transform().Position());
    EXPECT_GT(std::min({glove.r, glove.g, glove.b}), 0.6f);
    EXPECT_EQ(counter->textCoin->text, paid);
}

TEST_P(ScreenshotTest, TheClockInItsRedPhase) {
    StartShowcase();
    BoardController* board = BoardController::Instance();
    const Engine::Int2 cell = board->ListSourceCoords().front();
    PressAt(Engine::Camera::Main()->WorldToScreen(board->GetPositionInTileGrid(cell.x, cell.y)));
    // Straight to the last seconds: the countdown restarted from 12 s, as a revive starts it.
    Controller::TargetController::Instance()->OnRevive(12);
    StepSeconds(2.05);
    Shoot("clock_red");
    const Engine::Rect r =
        HudObject("TextTime")->GetComponent<Engine::RectTransform>()->ScreenRect();
    // Somewhere in the digits the picture is strongly red.
    float reddest = 0;
    for (float fx = 0.1f; fx < 0.95f; fx += 0.02f) {
        const Engine::Color c = PixelAt({r.x + r.w * fx, r.y + r.h * 0.5f});
        reddest = std::max(reddest, c.r - std::max(c.g, c.b));
    }
    EXPECT_GT(reddest, 0.5f);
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

// The reward is stored at the win; the counter keeps the old balance while the coins fly to it
// and then counts up to the stored one.
TEST_P(ScreenshotTest, TheWinRewardArrivingOnTheCoinCounter) {
    StartShowcase();
    UI::UIGamePlay::Instance()->OnButtonTestWinClicked();
    EXPECT_EQ(Engine::Prefs::GetInt(Data::Keys::CoinNumKey), 1350);
    auto* counter = Engine::FindObjectOfType<UI::UICoin>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            auto* popup = Engine::FindObjectOfType<UI::LevelWinPopup>();
            return popup != nullptr && popup->buttonNext->interactable;
        },
        4));
    StepSeconds(0.7);  // the coins are in the air
    EXPECT_EQ(counter->textCoin->text, "1,250");
    Shoot("win_reward_flying");
    ASSERT_TRUE(StepUntil([&] { return counter->textCoin->text == "1,350"; }, 3));
    Shoot("win_reward_counted");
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

// The settings rows' names are drawn at one size, the longest ("Color symbols") too: their
// letters' tops stand as far above the middle of their rows.
TEST_P(ScreenshotTest, TheSettingsRowsNamesShareOneSize) {
    StartShowcase();
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    StepSeconds(0.7);
    Step();
    auto* popup = Engine::FindObjectOfType<UI::SettingBoxPopup>();
    ASSERT_NE(popup, nullptr);
    // Rows from the top of a label's box down to its middle, to the first with white letters.
    auto letterTop = [&](Engine::GameObject* row) {
        Engine::GameObject* label = nullptr;
        for (Engine::GameObject* child : row->Children()) {
            if (child->Name() == "Label") label = child;
        }
        EXPECT_NE(label, nullptr);
        if (label == nullptr) return 0.0f;
        const Engine::Rect r = label->GetComponent<Engine::RectTransform>()->ScreenRect();
        for (float y = r.y; y < r.y + r.h / 2; y += 1) {
            for (float x = r.x; x < r.x + r.w; x += 1) {
                const Engine::Color c = PixelAt({x, y});
                if (std::min({c.r, c.g, c.b}) > 0.8f) return r.y + r.h / 2 - y;
            }
        }
        ADD_FAILURE() << row->Name() << " shows no letters";
        return 0.0f;
    };
    const float sound = letterTop(&popup->soundItem->gameObject());
    const float scale = static_cast<float>(GetParam().size.x) / 1080;
    EXPECT_GT(sound, 10 * scale);
    for (UI::UISettingsSlideItem* item :
         {popup->musicItem, popup->vibrateItem, popup->colorSymbolsItem}) {
        EXPECT_NEAR(letterTop(&item->gameObject()), sound, std::max(2.5f * scale, 2.0f))
            << item->gameObject().Name();
    }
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

// The first-time player's path: the tutorials' three kinds, the home screen, the level list and
// the reset's confirmation.
class FirstPathScreenshot : public ScreenshotTest {
  protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        frameTime = 0.1f;
        screen = GetParam().size;
        drawFrames = true;
    }
    // The game on `levelId` with its tutorial's first step on screen, faded in.
    void StartTutorial(int levelId) {
        MakeApp(GetParam().size, true);
        if (levelId > 0)
            Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(levelId, levelId));
        LaunchAndWaitForLevel();
        // The blocks grow in 0.8 s after the attempt starts, the lesson comes at 1 s: measure
        // the board in between.
        ASSERT_TRUE(StepUntil(
            [] {
                BoardController* board = BoardController::Instance();
                if (board == nullptr || board->ListSourceCoords().empty()) return false;
                for (Engine::Int2 cell : board->ListSourceCoords()) {
                    Controller::BlockBase* source = board->GetBlock(cell.x, cell.y);
                    if (source == nullptr || source->transform().LocalScale().x < 1) return false;
                }
                return true;
            },
            2));
        ASSERT_EQ(Controller::TutorialBase::Instance()->Step(), -1);
        Step();
        floorBefore = PixelAtWorld(EmptyFloorCell());
        for (Engine::Int2 cell : kWatchedCells) brightestBefore.push_back(BrightestAround(cell));
        ASSERT_TRUE(StepUntil(
            [] {
                auto* t = Controller::TutorialBase::Instance();
                return t != nullptr && t->Step() >= 0;
            },
            3));
        StepSeconds(0.6);
    }
    // The centre of a floor cell that holds no block and is not a crystal's dark tile.
    static Engine::Vec3 EmptyFloorCell() {
        BoardController* board = BoardController::Instance();
        for (int x = board->Size().x - 1; x >= 0; --x) {
            for (int y = board->Size().y - 1; y >= 0; --y) {
                if (board->GetBlock(x, y) == nullptr && board->GrassBlockArr().At(x, y) == nullptr)
                    return board->GetPositionInTileGrid(x, y);
            }
        }
        return {};
    }
    static float Brightness(Engine::Color c) { return (c.r + c.g + c.b) / 3; }
    // The brightest pixel along a line across an object's rectangle (`y` a fraction of its
    // height): where text is, its letters.
    float BrightestAcross(Engine::GameObject* object, float y) {
        float best = 0;
        for (float x = 0.05f; x < 0.95f; x += 0.005f) {
            best = std::max(best, Brightness(PixelInRect(object, {x, y})));
        }
        return best;
    }
    Engine::Color PixelInRect(Engine::GameObject* object, Engine::Vec2 fraction) {
        const Engine::Rect r = object->GetComponent<Engine::RectTransform>()->ScreenRect();
        return PixelAt({r.x + r.w * fraction.x, r.y + r.h * fraction.y});
    }

    // The brightest pixel within half a cell of a cell's centre.
    float BrightestAround(Engine::Int2 cell) {
        const Engine::Vec3 centre =
            BoardController::Instance()->GetPositionInTileGrid(cell.x, cell.y);
        float best = 0;
        for (float dx = -0.5f; dx <= 0.51f; dx += 0.1f) {
            for (float dy = -0.5f; dy <= 0.51f; dy += 0.1f) {
                best = std::max(best, Brightness(PixelAtWorld(centre + Engine::Vec3{dx, dy, 0})));
            }
        }
        return best;
    }

    Engine::Color floorBefore;
    // The two blocks level id 5 frees, and one it dims.
    static constexpr Engine::Int2 kWatchedCells[] = {{2, 1}, {2, 4}, {0, 3}};
    std::vector<float> brightestBefore;  // of kWatchedCells, before the lesson
};

TEST_P(FirstPathScreenshot, TheHandWithItsText) {
    StartTutorial(0);
    Shoot("tutorial_hand_text");
    auto* hand = Engine::FindObjectOfType<GamePlay::PointingHand>();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->IsShowing());
    // The hand is drawn white over the dark board, on the lower right of its block.
    const Engine::Vec3 palm = hand->Target() + Engine::Vec3{1.0f, -1.2f, 0};
    EXPECT_GT(Brightness(PixelAtWorld(palm)), 0.75f);
    // The text box's white letters across its middle.
    auto* ui = Engine::FindObjectOfType<UI::UITutorial>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->textBoxObject->ActiveInHierarchy());
    EXPECT_GT(BrightestAcross(ui->textBoxObject, 0.5f), 0.85f);
}

TEST_P(FirstPathScreenshot, TheDimmedBoardWithTwoBrightBlocks) {
    StartTutorial(5);
    Shoot("tutorial_overlay");
    // The board dims under the overlay; the two freed blocks keep their light.
    EXPECT_LT(Brightness(PixelAtWorld(EmptyFloorCell())), Brightness(floorBefore) * 0.5f);
    ASSERT_NE(BoardController::Instance()->GetBlock(0, 3), nullptr);
    EXPECT_GT(BrightestAround(kWatchedCells[0]), brightestBefore[0] * 0.9f);
    EXPECT_GT(BrightestAround(kWatchedCells[1]), brightestBefore[1] * 0.9f);
    EXPECT_LT(BrightestAround(kWatchedCells[2]), brightestBefore[2] * 0.5f);
}

TEST_P(FirstPathScreenshot, TheTeleportLesson) {
    StartTutorial(16);
    Shoot("tutorial_teleport");
    BoardController* board = BoardController::Instance();
    ASSERT_FALSE(board->ListTeleportGroups().empty());
    EXPECT_LT(Brightness(PixelAtWorld(EmptyFloorCell())), Brightness(floorBefore) * 0.5f);
    // A gate is as bright as before the lesson, above the dark overlay.
    const Engine::Vec3 gate =
        board->ListTeleportGroups()[0]->teleportItemOne->transform().Position();
    float best = 0;
    for (float d = -0.4f; d <= 0.41f; d += 0.2f) {
        best = std::max(best, Brightness(PixelAtWorld(gate + Engine::Vec3{d, d, 0})));
    }
    EXPECT_GT(best, 0.45f);
}

// Every lesson's text inside its box, with room around its letters, and the box clear of the
// board, on phones and tablets of several shapes.
class LessonTextBox : public FirstPathScreenshot {};

TEST_P(LessonTextBox, EveryLessonsTextFitsItsBoxBelowTheBoard) {
    StartTutorial(21);
    auto* ui = Engine::FindObjectOfType<UI::UITutorial>();
    ASSERT_NE(ui, nullptr);
    BoardController* board = BoardController::Instance();
    // The board's lower edge: the bottom row's cells and the wall under them.
    const float boardBottom =
        Engine::Camera::Main()
            ->WorldToScreen(board->GetPositionInTileGrid(0, 0) + Engine::Vec3{0, -1.4f, 0})
            .y;
    for (int levelId : Data::Const::TutorialLevels) {
        for (const std::string& text : Controller::TutorialManager::TextsOf(levelId)) {
            SCOPED_TRACE(text);
            ui->ShowNextDetail(false, text);
            StepSeconds(0.4);  // past the box's pop
            Step();
            auto* rect = ui->textBoxObject->GetComponent<Engine::RectTransform>();
            const Engine::Rect box = rect->ScreenRect();
            const float scale = box.h / rect->Size().y;
            // The white letters' extent, looked for a little beyond the box as well.
            float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
            for (float y = box.y - 30 * scale; y < box.y + box.h + 30 * scale; y += 1) {
                for (float x = box.x; x < box.x + box.w; x += 2) {
                    const Engine::Color c = PixelAt({x, y});
                    if (std::min({c.r, c.g, c.b}) < 0.8f || Saturation(c) > 0.15f) continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            ASSERT_LE(top, bottom) << "no letters in the box";
            const float room = ui->boxPadding * 0.5f * scale;
            EXPECT_GE(top, box.y + room);
            EXPECT_LE(bottom, box.y + box.h - room);
            EXPECT_GE(left, box.x + room);
            EXPECT_LE(right, box.x + box.w - room);
            EXPECT_GT(box.y, boardBottom) << "the box covers the board";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonTextBox,
                         ::testing::Values(Resolution{{1080, 1920}, "1080x1920"},
                                           Resolution{{360, 640}, "360x640"},
                                           Resolution{{820, 1180}, "820x1180"},
                                           Resolution{{768, 1024}, "768x1024"},
                                           Resolution{{1080, 2520}, "1080x2520"}),
                         [](const auto& info) { return TestSupport::CaseName(info.param.suffix); });

// Home at the shapes of phones, tablets and a phone held sideways: the tagline's letters show,
// uncovered by the crystal, and PLAY's label too.
class HomeShapes : public FirstPathScreenshot {};

TEST_P(HomeShapes, TheHomeScreen) {
    StartAndGoHome(Record(6, 6));
    StepSeconds(0.5);
    Shoot("home_shape");
    EXPECT_GT(BrightestAcross(HomeObject("Tagline"), 0.5f), 0.6f);
    EXPECT_GT(BrightestAcross(HomeObject("ButtonPlay"), 0.36f), 0.9f);
    EXPECT_EQ(std::string(UI::HomeLayout::Tagline),
              HomeObject("Tagline")->GetComponent<Engine::Text>()->text);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeShapes,
                         ::testing::Values(Resolution{{360, 640}, "360x640"},
                                           Resolution{{820, 1180}, "820x1180"},
                                           Resolution{{768, 1024}, "768x1024"},
                                           Resolution{{844, 390}, "844x390"}),
                         [](const auto& info) { return TestSupport::CaseName(info.param.suffix); });

TEST_P(FirstPathScreenshot, TheHomeScreenAndItsSettings) {
    StartAndGoHome(Record(6, 6));
    StepSeconds(0.5);
    Shoot("home");
    EXPECT_EQ(Dominant(PixelInRect(HomeObject("ButtonPlay"), {0.2f, 0.75f})), 1);  // green
    EXPECT_GT(BrightestAcross(HomeObject("ButtonPlay"), 0.36f), 0.9f);  // the white "PLAY"
    EXPECT_EQ(UI::UIHome::Instance()->textPlayLevel->text, "Level 7");
    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.7);
    Shoot("home_settings");
    UI::SettingPopup* panel = UI::UIHome::Instance()->DropDownSettings();
    ASSERT_TRUE(panel->IsShown());
    Engine::GameObject* row = FindDeep(&panel->gameObject(), "RowSound");
    EXPECT_GT(Saturation(PixelInRect(row, {0.5f, 0.75f})), 0.3f);  // the violet switch, in view
}

TEST_P(FirstPathScreenshot, TheLevelListFreshAndAfterSomeWins) {
    for (const auto& [current, name] :
         {std::pair{0, "level_list_fresh"}, std::pair{6, "level_list_after_wins"}}) {
        SCOPED_TRACE(name);
        StartAndGoHome(current > 0 ? Record(current, current) : "");
        UI::LevelListPopup* list = OpenLevelList();
        ASSERT_NE(list, nullptr);
        Shoot(name);
        // The current entry (purple), a done one (blue) and a locked one (grey) look apart.
        auto entry = [&](int id) -> Engine::GameObject* {
            return &list->ListLevelItem().at(static_cast<std::size_t>(id))->gameObject();
        };
        const Engine::Color currentLook = PixelInRect(entry(current), {0.5f, 0.85f});
        const Engine::Color lockedLook = PixelInRect(entry(current + 1), {0.5f, 0.85f});
        EXPECT_EQ(Dominant(currentLook), 2);
        EXPECT_GT(currentLook.r, currentLook.g);  // violet, not blue
        EXPECT_LT(Saturation(lockedLook), 0.25f);
        if (current > 0) {
            const Engine::Color doneLook = PixelInRect(entry(0), {0.5f, 0.85f});
            EXPECT_EQ(Dominant(doneLook), 2);
            EXPECT_GT(doneLook.g, doneLook.r);  // blue
        }
        app.reset();
        ResetStatics();
    }
}

TEST_P(FirstPathScreenshot, TheResetsConfirmation) {
    StartAndGoHome(Record(6, 6));
    PressButton(HomeObject("ButtonClearData"));
    StepSeconds(0.7);
    Shoot("clear_data_confirm");
    UI::ClearDataPopup* popup = UI::UIHome::Instance()->CurrentClearDataPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Dominant(PixelInRect(FindDeep(&popup->gameObject(), "ButtonDelete"), {0.2f, 0.6f})),
              0);  // red
    EXPECT_EQ(Dominant(PixelInRect(FindDeep(&popup->gameObject(), "ButtonCancel"), {0.2f, 0.6f})),
              2);  // blue
}

TEST_P(FirstPathScreenshot, TheDemonstrationScreenOfTestBuilds) {
    StartAndGoHome("", Data::RunningMode::Test);
    ASSERT_NE(HomeObject("ButtonDemoAds"), nullptr);
    PressButton(HomeObject("ButtonDemoAds"));
    StepSeconds(0.8);
    Shoot("demo_ads");
    Engine::GameObject* close = FindInScenes("ButtonClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(Dominant(PixelInRect(close, {0.2f, 0.6f})), 2);  // the blue close button, in view
}

TEST_P(FirstPathScreenshot, TheComingSoonScreenAfterTheLastLevel) {
    StartAndGoHome(Record(6, 6));
    Controller::SceneLoaderManager::Instance()->ShowComingSoonPopup();
    StepSeconds(0.8);
    Shoot("coming_soon");
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(Data::SceneName::ComingSoonPopup);
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* title = nullptr;
    Engine::GameObject* panel = nullptr;
    for (Engine::GameObject* object : scene->AllObjects()) {
        if (object->Name() == "Title") title = object;
        if (object->Name() == "Panel") panel = object;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(title->GetComponent<Engine::Text>()->text, "Coming soon");
    // The pale title over the dark panel, in view.
    const Engine::Color look = PixelInRect(panel, {0.1f, 0.5f});
    EXPECT_LT(look.r + look.g + look.b, 1.5f);
    EXPECT_GT(BrightestAcross(title, 0.5f), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Phones, FirstPathScreenshot,
                         ::testing::Values(Resolution{{1080, 1920}, "1080x1920"},
                                           Resolution{{720, 1280}, "720x1280"}),
                         [](const auto& info) { return TestSupport::CaseName(info.param.suffix); });

}  // namespace
}  // namespace Tolvar::Tests
