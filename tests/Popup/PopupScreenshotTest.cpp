/*
 * Opens the lose, win and settings popups on a shared canvas, advances game time to chosen
 * moments, saves a picture at each and samples pixels or object states there. The fixture must
 * build the coin manager, the controllers and the canvas before a test instantiates a prefab.
 * Tests set the level or settings first, then call OnOpen, then shoot. Shots within a test add up,
 * since game time runs on from one to the next.
 */
#include "Prefabs/PopupPrefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BaseControllers/CoinManager.h"
#include "Data/GameData.h"
#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"
#include "Engine/IFrameRenderer.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Time.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Popup/SettingPopup.h"
#include "Support/PopupTestWorld.h"
#include "UI/UICoin.h"

namespace Tolvar::Tests {
namespace {

// Draws each popup in its main states at 1080 x 1920 and checks pixels where its parts must be.
// The pictures are kept under screenshots/ in the build folder for people to look at.
class PopupScreenshotTest : public PopupTestWorld {
  protected:
    // The base SetUp reads this while it creates the backends, so the renderer exists before any
    // popup is built.
    bool WithRenderer() const override { return true; }

    void SetUp() override {
        PopupTestWorld::SetUp();
        // The balance matters to the not-enough-coins test, which spends 1200 of these 1250.
        MakeCoinManager(1250);
        Engine::GameObject* controllers = Engine::CreateGameObject("Controllers");
        controllers->AddComponent<Controller::TargetController>();
        controllers->AddComponent<Controller::GamePlayController>();
        canvas = MakeCanvas();
        // Something of a screen beneath: the HUD's backdrop and coin counter.
        Engine::Image* bg = PixelBackground();
        // The channels add up to 0.88, above the 0.6 limit of Dark, so this colour passes that
        // check only once something darkens it.
        bg->color = Engine::Color{0.16f, 0.22f, 0.5f, 1};
        Engine::Instantiate(Prefabs::PopupPrefabs::CoinCounter(true), canvas);
        Step();
    }

    Engine::Image* PixelBackground() {
        Engine::GameObject* object = Engine::CreateGameObject("Screen", canvas);
        object->AddComponent<Engine::RectTransform>()->Stretch();
        return object->AddComponent<Engine::Image>();
    }

    // Steps coarse frames (drawing is the slow part), then writes the picture.
    void Shoot(double seconds, const std::string& name) {
        // Whole steps of 0.05 are taken until this time is reached: 0.5 seconds needs about ten,
        // and the end can be overshot by up to about one step.
        const double end = Engine::Time::GameTime() + seconds;
        while (Engine::Time::GameTime() < end) app->Step(0.05f);
        Engine::IFrameRenderer* renderer = app->Renderer();
        ASSERT_NE(renderer, nullptr);
        const std::filesystem::path folder =
            std::filesystem::path(LUMORA_BINARY_DIR) / "screenshots";
        // An existing folder is no error here, so later shots and repeated runs can share it.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer->SaveScreenshot((folder / ("popup_" + name + ".png")).string()));
    }

    // A pixel at a fraction of an object's screen rectangle.
    Engine::Color PixelIn(Engine::GameObject* object, float fx, float fy) {
        auto* rect = object->GetComponent<Engine::RectTransform>();
        const Engine::Rect r = rect->ScreenRect();
        // Fractions count from the rectangle's x and y, and the cast drops the remainder. With x =
        // 100 and w = 200, fx = 0.08 reads column 116. Keep fractions below 1, as 1 lands just
        // past the rectangle.
        return app->Renderer()->ReadPixel(static_cast<int>(r.x + fx * r.w),
                                          static_cast<int>(r.y + fy * r.h));
    }

    // The margins reject near-greys and yellows: (0.3, 0.7, 0.3) passes, while (0.5, 0.6, 0.2)
    // fails because green leads red by just 0.1.
    static bool Greenish(Engine::Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
    static bool Dark(Engine::Color c) { return c.r + c.g + c.b < 0.6f; }

    // Set in SetUp and used as the parent of the popups; a plain pointer that does not own the
    // object.
    Engine::GameObject* canvas = nullptr;
};

TEST_F(PopupScreenshotTest, LosePopupReviveAndRetryOffers) {
    Data::GameData::UserData().currentLevelId = 11;
    Engine::GameObject* root = Engine::Instantiate(Prefabs::PopupPrefabs::LevelLosePopup(), canvas);
    auto* popup = root->GetComponent<UI::LevelLosePopup>();
    popup->OnOpen();
    Shoot(0.5, "lose_clock");
    EXPECT_TRUE(popup->clockSkeleton->ActiveSelf());

    // Taken about 5 seconds after OnOpen, as it adds to the 0.5 already stepped.
    Shoot(4.5, "lose_revive");
    Engine::GameObject* playOn = FindDeep(root, "ButtonPlayOn");
    EXPECT_TRUE(Greenish(PixelIn(playOn, 0.08f, 0.5f)));
    // The screen beneath is darkened by the backdrop.
    EXPECT_TRUE(Dark(app->Renderer()->ReadPixel(20, 1900)));

    // Giving up moves the same popup from the revive offer to the retry offer, so the revive
    // checks must come before this.
    popup->OnButtonGiveUpClicked();
    Shoot(0.3, "lose_retry");
    Engine::GameObject* retry = FindDeep(root, "ButtonRetry");
    const Engine::Color blue = PixelIn(retry, 0.08f, 0.5f);
    EXPECT_GT(blue.b, blue.r + 0.15f);
}

TEST_F(PopupScreenshotTest, LosePopupNotEnoughCoinsNotice) {
    Engine::GameObject* root = Engine::Instantiate(Prefabs::PopupPrefabs::LevelLosePopup(), canvas);
    auto* popup = root->GetComponent<UI::LevelLosePopup>();
    popup->OnOpen();
    Shoot(2.2, "lose_offer");
    // Spending after the offer has opened leaves 1250 - 1200 = 50 coins, too few for the play-on
    // press that follows.
    Controller::CoinManager::Instance()->DoPurchase("revive", 1200);
    popup->OnButtonPlayOnClicked();
    Shoot(0.7, "lose_not_enough_coins");
    EXPECT_TRUE(popup->transformTextNotEnoughCoins->ActiveSelf());
}

TEST_F(PopupScreenshotTest, WinPopupUnlockProgressAndCelebration) {
    Data::GameData::UserData().currentLevelId = 3;
    Engine::GameObject* root = Engine::Instantiate(Prefabs::PopupPrefabs::LevelWinPopup(), canvas);
    auto* popup = root->GetComponent<UI::LevelWinPopup>();
    popup->OnOpen();
    Shoot(0.45, "win_progress");
    // About 1.75 seconds after opening, when the next button is expected to be drawn.
    Shoot(1.3, "win_reward");
    Engine::GameObject* next = FindDeep(root, "ButtonNext");
    EXPECT_TRUE(Greenish(PixelIn(next, 0.08f, 0.5f)));

    Data::GameData::UserData().currentLevelId = 5;
    // The pointers popup and next belong to this hierarchy too, so nothing below may use them; the
    // second popup gets its own root.
    Engine::Destroy(root);
    Engine::GameObject* second =
        Engine::Instantiate(Prefabs::PopupPrefabs::LevelWinPopup(), canvas);
    second->GetComponent<UI::LevelWinPopup>()->OnOpen();
    Shoot(1.0, "win_unlocked");
}

TEST_F(PopupScreenshotTest, WinPopupWithoutUnlockRange) {
    // A level that selects the win popup's layout without unlock progress.
    Data::GameData::UserData().currentLevelId = 250;
    Engine::GameObject* root = Engine::Instantiate(Prefabs::PopupPrefabs::LevelWinPopup(), canvas);
    auto* popup = root->GetComponent<UI::LevelWinPopup>();
    popup->OnOpen();
    Shoot(1.5, "win_plain");
    // No unlock range: the trophy stands where the progress picture would, in gold.
    EXPECT_FALSE(popup->unlockProcessPanel->ActiveSelf());
    // An assertion rather than an expectation, because the colour checks below mean nothing if
    // this object is hidden.
    ASSERT_TRUE(popup->imageWinNormalObject->ActiveSelf());
    const Engine::Color gold = PixelIn(popup->imageWinNormalObject, 0.6f, 0.5f);
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_GT(gold.g, 0.5f);
    // Blue well below green separates gold from white, which would pass the two checks above.
    EXPECT_LT(gold.b, gold.g - 0.2f);
    // ... and the player can go on.
    EXPECT_TRUE(Greenish(PixelIn(FindDeep(root, "ButtonNext"), 0.08f, 0.5f)));
}

TEST_F(PopupScreenshotTest, SettingsPopupAndDropDownPanel) {
    // Changed before the popup is created, so OnOpen runs with the new setting in place.
    Data::GameSettings::ChangeMusic();
    Engine::GameObject* root =
        Engine::Instantiate(Prefabs::PopupPrefabs::SettingBoxPopup(), canvas);
    auto* popup = root->GetComponent<UI::SettingBoxPopup>();
    popup->OnOpen();
    Shoot(0.7, "settings");
    // The sound switch is on: its track is lit green.
    EXPECT_TRUE(Greenish(PixelIn(&popup->soundItem->imageSlideOn->gameObject(), 0.2f, 0.5f)));
    popup->OnButtonCloseClicked();

    // The panel is shown without an OnOpen call, and its picture being saved is the one thing
    // checked.
    Engine::Instantiate(Prefabs::PopupPrefabs::SettingPanel(), canvas);
    Shoot(0.7, "settings_dropdown");
}

}  // namespace
}  // namespace Tolvar::Tests
