// Pictures of undo and relaxed play at a tall phone's 1080 x 1920, for people to look at in the
// build folder's screenshots/: the HUD with the undo button and the relaxed clock, the in-game
// settings panel and home's drop-down with their fifth and sixth rows. The checks look at the
// pixels where each must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "App/MotionRow.h"
#include "Data/Keys.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/BlockBounce.h"
#include "GamePlay/Controllers/BoardController.h"
#include "Popup/SettingPopup.h"
#include "Relaxed/RelaxedPlay.h"
#include "Relaxed/RelaxedSetting.h"
#include "Support/HomeWorld.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"
#include "Undo/UndoHud.h"

namespace Tolvar::Tests {
namespace {

namespace fs = std::filesystem;

class UndoAndRelaxedScreenshotTest : public HomeWorld {
  protected:
    // A catalogue level past the lessons, relaxed on, the features installed and their settings
    // rows listed as the program does (Relaxed fifth, Reduced motion sixth).
    void Start() {
        frameTime = 0.1f;  // a software-drawn 1080 x 1920 frame is slow; ten a second will do
        MakeApp({1080, 1920}, true);
        Engine::Prefs::SetString(Data::Keys::UserDataKey, Record(52, 52));
        Engine::Prefs::SetInt(Relaxed::RelaxedSetting::Key, 1);
        Relaxed::RelaxedPlay::Install();
        Lumora::MotionRow::List();
        Launch();
        Undo::UndoHud::Install();
        ASSERT_TRUE(WaitForLevel());
        ASSERT_TRUE(StepUntil([] { return Controller::BoardController::IsSettled(); }, 5));
        StepSeconds(0.6);
    }

    void Shoot(const std::string& name) {
        const fs::path dir = fs::path(LUMORA_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        const fs::path file = dir / (name + "_1080x1920.png");
        Step();
        ASSERT_NE(app->Renderer(), nullptr);
        EXPECT_TRUE(app->Renderer()->SaveScreenshot(file.string()));
        EXPECT_TRUE(fs::exists(file));
    }

    // The brightest pixel along the middle row of an object's screen rectangle, and whether the
    // rectangle is on the screen at all.
    float BrightestAcross(Engine::GameObject* object) {
        EXPECT_NE(object, nullptr);
        if (object == nullptr) return 0;
        const Engine::Rect r = object->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1080);
        EXPECT_LE(r.y + r.h, 1920);
        float best = 0;
        const int y = static_cast<int>(r.y + r.h / 2);
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); x += 2) {
            const Engine::Color c = app->Renderer()->ReadPixel(x, y);
            best = std::max(best, (c.r + c.g + c.b) / 3);
        }
        return best;
    }
};

TEST_F(UndoAndRelaxedScreenshotTest, TheHudWithTheUndoButtonAndTheRelaxedClock) {
    Start();
    // A turn, then the clock counts the time played.
    Controller::BoardController* board = Controller::BoardController::Instance();
    Engine::GameObject* undo = HudObject("ButtonUndo");
    ASSERT_NE(undo, nullptr);
    const std::vector<Controller::BlockBounce*>& bounces = board->ListBounceBlocks();
    ASSERT_FALSE(bounces.empty());
    TapWorld(
        board->GetPositionInTileGrid(bounces[0]->CurrentCoord().x, bounces[0]->CurrentCoord().y));
    StepSeconds(75);
    EXPECT_EQ(HudObject("TextTime")->GetComponent<Engine::Text>()->text, "01:15");
    Shoot("hud_undo_relaxed_clock");
    EXPECT_GT(BrightestAcross(undo), 0.9f);  // the white arrow on its round button
    EXPECT_GT(BrightestAcross(HudObject("TextTime")), 0.85f);
}

TEST_F(UndoAndRelaxedScreenshotTest, TheInGameSettingsWithSixRows) {
    Start();
    UI::UIGamePlay::Instance()->OnButtonSettingsClicked();
    StepSeconds(0.8);
    Shoot("settings_popup_six_rows");
    EXPECT_GT(BrightestAcross(FindInScenes("RowRelaxed")), 0.85f);
    EXPECT_GT(BrightestAcross(FindInScenes("RowReducedMotion")), 0.45f);
    EXPECT_GT(BrightestAcross(FindInScenes("ButtonClose")), 0.85f);
}

TEST_F(UndoAndRelaxedScreenshotTest, HomesDropDownWithSixRows) {
    Start();
    GoHome();
    StepSeconds(0.5);
    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.9);
    Shoot("home_settings_six_rows");
    UI::SettingPopup* panel = UI::UIHome::Instance()->DropDownSettings();
    ASSERT_TRUE(panel->IsShown());
    ASSERT_EQ(panel->listRectItems.size(), 6u);
    EXPECT_GT(BrightestAcross(&panel->listRectItems[4]->gameObject()), 0.85f);
    // Reduced motion, off: drawn, veiled.
    EXPECT_GT(BrightestAcross(&panel->listRectItems[5]->gameObject()), 0.45f);
}

}  // namespace
}  // namespace Tolvar::Tests
