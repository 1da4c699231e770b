// The screens at the shapes and sizes players bring, from tall phones to tablets: every button
// a finger can press is at least 44 CSS pixels both ways, and home's parts keep clear of one
// another.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Popup/ClearDataPopup.h"
#include "Popup/LevelListPopup.h"
#include "Popup/QuitPopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Support/CaseName.h"
#include "Support/HomeWorld.h"
#include "UI/HomeButtonList.h"
#include "UI/UIGamePlay.h"
#include "UI/UIHome.h"

namespace Tolvar::Tests {
namespace {

// A screen in device pixels and how many of them make one CSS pixel.
struct Shape {
    Engine::Int2 size;
    // Divides device pixels back to CSS ones: 1080 x 1920 at 3 is a 360 x 640 CSS screen, the same
    // as the first shape but drawn three times as dense.
    float devicePixelsPerCss;
    const char* name;
};

// In CSS pixels, so the device size asked for grows with the density: at 3 device pixels per CSS
// pixel a button needs 132.
constexpr float kMinTargetCss = 44;

class ScreenShapes : public HomeWorld, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        HomeWorld::SetUp();
        // Set before each test calls StartAndGoHome, and read again later as the bounds home's
        // parts must stay within.
        screen = GetParam().size;
    }

    // Every button a press can reach on the screens loaded now.
    static std::vector<Engine::Button*> Targets() {
        std::vector<Engine::Button*> buttons;
        // Goes through all loaded scenes, not just one, so a popup's buttons are measured together
        // with those of any other scene still loaded.
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
            for (Engine::GameObject* root : scene->RootObjects()) {
                for (Engine::Button* b : root->GetComponentsInChildren<Engine::Button>()) {
                    // A button that is not interactable takes no press, so its size is not held to
                    // the minimum.
                    if (b->interactable) buttons.push_back(b);
                }
            }
        }
        return buttons;
    }

    void ExpectTargetsLargeEnough(const std::string& where) {
        SCOPED_TRACE(where);
        const std::vector<Engine::Button*> buttons = Targets();
        // With no buttons the loop below would measure nothing and pass.
        EXPECT_FALSE(buttons.empty());
        for (Engine::Button* button : buttons) {
            const auto* rect = button->GetComponent<Engine::RectTransform>();
            // A failed assert returns from this helper only: the buttons after it go unmeasured,
            // while the calling test carries on.
            ASSERT_NE(rect, nullptr) << button->gameObject().Name();
            const Engine::Rect r = rect->ScreenRect();
            // The shorter side decides. A button of 150 x 120 device pixels at 3 per CSS pixel
            // gives 120 / 3 = 40 and fails, though its width alone would be 50.
            const float css = std::min(r.w, r.h) / GetParam().devicePixelsPerCss;
            EXPECT_GE(css, kMinTargetCss) << button->gameObject().Name() << " on " << where;
        }
    }

    static Engine::Rect RectOf(const std::string& name) {
        Engine::GameObject* object = HomeObject(name);
        EXPECT_NE(object, nullptr) << name;
        // EXPECT_NE records the failure but does not stop, and ASSERT_NE cannot be used in a
        // function that returns a value, so a missing object yields an empty rectangle here.
        if (object == nullptr) return {};
        return object->GetComponent<Engine::RectTransform>()->ScreenRect();
    }
    static Engine::Rect RectOf(Engine::GameObject* object) {
        return object->GetComponent<Engine::RectTransform>()->ScreenRect();
    }
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        // The comparisons are strict, so parts that only touch do not overlap: with a at x 0 and
        // 100 wide, and b starting at x 100, 100 < 100 is false.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // Home's parts (and the features' buttons named) inside the screen, none over another.
    void ExpectHomeClear(const std::vector<std::string>& featureButtons) {
        std::vector<std::string> names = {"Title",         "Tagline",         "Crystal",
                                          "ButtonPlay",    "ButtonLevelList", "ButtonClearData",
                                          "ButtonSettings"};
        names.insert(names.end(), featureButtons.begin(), featureButtons.end());
        std::vector<std::pair<std::string, Engine::Rect>> parts;
        for (const std::string& name : names) {
            Engine::GameObject* object = HomeObject(name);
            ASSERT_NE(object, nullptr) << name;
            // A part must exist, but a hidden one is left out because it can cover nothing.
            if (object->ActiveInHierarchy()) parts.emplace_back(name, RectOf(object));
        }
        // The crystal shows on every portrait screen (where a row of features' buttons leaves it
        // room).
        if (featureButtons.empty() && GetParam().size.y > GetParam().size.x) {
            // The loop above skips a hidden crystal silently, so without this check a layout that
            // hid it on every screen would pass.
            EXPECT_TRUE(HomeObject("Crystal")->ActiveInHierarchy());
        }
        Engine::GameObject* coins = HomeObject("Box");  // the coin counter's box
        ASSERT_NE(coins, nullptr);
        parts.emplace_back("coin counter", RectOf(coins));
        const Engine::Rect screenRect{0, 0, static_cast<float>(screen.x),
                                      static_cast<float>(screen.y)};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Engine::Rect& a = parts[i].second;
            // Half a pixel of slack is given on the right and bottom for rounding: on a 360 wide
            // screen a right edge at 360.4 passes and 360.6 fails. Left and top get none.
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= screenRect.w + 0.5f &&
                        a.y + a.h <= screenRect.h + 0.5f)
                << parts[i].first << " leaves the screen";
            // Starting at i + 1 compares each pair once and never a part with itself; eight
            // visible parts make 28 pairs.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(a, parts[j].second))
                    << parts[i].first << " covers " << parts[j].first;
            }
        }
    }
};

// One run walks through the screens in turn, and each popup is dismissed before the next step. The
// waits give a screen time to settle before its buttons are measured.
TEST_P(ScreenShapes, EveryTouchTargetIsAtLeast44CssPixels) {
    StartAndGoHome(Record(6, 6));
    StepSeconds(0.5);
    ExpectTargetsLargeEnough("home");

    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.6);
    ExpectTargetsLargeEnough("home's settings");
    PressButton(HomeObject("ButtonSettings"));
    StepSeconds(0.6);

    UI::LevelListPopup* list = OpenLevelList();
    ASSERT_NE(list, nullptr);
    ExpectTargetsLargeEnough("the level list");
    list->OnButtonCloseClicked();
    // Waits for the popup object to be gone, so that its buttons are not gathered again with the
    // next screen's.
    ASSERT_TRUE(
        StepUntil([] { return Engine::FindObjectOfType<UI::LevelListPopup>() == nullptr; }, 2));

    PressButton(HomeObject("ButtonClearData"));
    StepSeconds(0.6);
    ASSERT_NE(Engine::FindObjectOfType<UI::ClearDataPopup>(), nullptr);
    ExpectTargetsLargeEnough("the reset's question");
    // Cancelled rather than confirmed, because the same run goes on to play a level.
    Engine::FindObjectOfType<UI::ClearDataPopup>()->OnButtonCancelClicked();
    StepSeconds(0.6);

    UI::UIHome::Instance()->OnBackKey();
    StepSeconds(0.6);
    ASSERT_NE(Engine::FindObjectOfType<UI::QuitPopup>(), nullptr);
    ExpectTargetsLargeEnough("the quit question");
    Engine::FindObjectOfType<UI::QuitPopup>()->OnButtonStayClicked();
    StepSeconds(0.6);

    PressButton(HomeObject("ButtonPlay"));
    ASSERT_TRUE(WaitForLevel());
    StepSeconds(1.5);
    ExpectTargetsLargeEnough("the board");
    // Home and the game's HUD both name a button ButtonSettings; HudObject picks the one in the
    // game.
    PressButton(HudObject("ButtonSettings"));
    StepSeconds(0.6);
    ASSERT_NE(Engine::FindObjectOfType<UI::SettingBoxPopup>(), nullptr);
    ExpectTargetsLargeEnough("the game's settings");
}

TEST_P(ScreenShapes, HomesPartsKeepClearOfEachOtherOnTheScreen) {
    StartAndGoHome(Record(6, 6));
    StepSeconds(0.5);
    // The empty list also switches on the check that the crystal shows on portrait screens.
    ExpectHomeClear({});
}

// Features add their buttons in a row under LEVELS; home still fits them at every shape, each
// large enough for a finger, and a press reaches the feature.
TEST_P(ScreenShapes, FeatureButtonsFitInOneRowUnderLevels) {
    int dailyPresses = 0;
    // Both buttons are added before home is opened. The callback holds a reference to the local
    // counter, so it must not be pressed after this test ends.
    UI::HomeButtonList::Add({"ButtonDaily", "button_blue", "DAILY", [&] { ++dailyPresses; }});
    UI::HomeButtonList::Add({"ButtonCreate", "button_blue", "CREATE", [] {}});
    StartAndGoHome(Record(6, 6));
    StepSeconds(0.5);
    ExpectHomeClear({"ButtonDaily", "ButtonCreate"});
    ExpectTargetsLargeEnough("home with two features");
    const Engine::Rect daily = RectOf("ButtonDaily");
    const Engine::Rect create = RectOf("ButtonCreate");
    const Engine::Rect levels = RectOf("ButtonLevelList");
    // Equal tops make it one row, and the order from left to right is the order in which they were
    // added.
    EXPECT_FLOAT_EQ(daily.y, create.y);
    EXPECT_LT(daily.x, create.x);
    // On a landscape screen only the shared row and its order are checked, not its place relative
    // to LEVELS.
    if (screen.y > screen.x) {
        EXPECT_GT(daily.y, levels.y);  // below it (y grows downwards)
    }
    PressButton(HomeObject("ButtonDaily"));
    StepSeconds(0.5);
    // Exactly one, so a press that reached the feature twice would fail as well.
    EXPECT_EQ(dailyPresses, 1);
}

// Four densities share a CSS width of 360 (360 / 1, 720 / 2, 1080 / 3, 1440 / 4), so a size that
// forgets the density shows up. 844x390 is the only landscape shape, and so the only one to skip
// the portrait checks.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShapes,
    ::testing::Values(Shape{{360, 640}, 1, "360x640"}, Shape{{390, 844}, 1, "390x844"},
                      Shape{{412, 915}, 1, "412x915"}, Shape{{820, 1180}, 1, "820x1180"},
                      Shape{{768, 1024}, 1, "768x1024"}, Shape{{600, 800}, 1, "600x800"},
                      Shape{{720, 1280}, 2, "720x1280"}, Shape{{1080, 1920}, 3, "1080x1920"},
                      Shape{{1080, 2520}, 3, "1080x2520"}, Shape{{1440, 3200}, 4, "1440x3200"},
                      Shape{{844, 390}, 1, "844x390"}),
    [](const auto& info) { return TestSupport::CaseName(info.param.name); });

}  // namespace
}  // namespace Tolvar::Tests
