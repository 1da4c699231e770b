/*
 * Turns a safe rectangle in pixels into panel anchors, and checks the results as fractions of the
 * screen size. The table covers screens with and without cut-outs. The edge tests cover a screen
 * of no size and the override that replaces the rectangle ScreenSafeArea reports.
 */
#include "UI/SafeArea.h"

#include <gtest/gtest.h>

#include "Engine/RectTransform.h"
#include "Support/CaseName.h"

namespace Tolvar::Tests {
namespace {

// The safe rectangle is x, y, width and height in pixels, with y counted from the bottom edge. The
// text serves as the failure message and as the source of the test's name.
struct SafeCase {
    const char* what;
    Engine::Rect safe;
    Engine::Int2 screen;
    Engine::Vec2 anchorMin;
    Engine::Vec2 anchorMax;
};

class SafeAreaAnchors : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeAreaAnchors, AnchorsCoverTheSafeAreaAsFractionsOfTheScreen) {
    const SafeCase c = GetParam();
    Engine::RectTransform rect;
    rect.Stretch();
    // For the notched screen the lower anchor is 102 / 2532, about 0.040, and the upper one (102 +
    // 2298) / 2532, about 0.948.
    UI::SafeArea::ApplySafeArea(rect, c.safe, c.screen);
    EXPECT_NEAR(rect.anchorMin.x, c.anchorMin.x, 1e-5f) << c.what;
    EXPECT_NEAR(rect.anchorMin.y, c.anchorMin.y, 1e-5f) << c.what;
    EXPECT_NEAR(rect.anchorMax.x, c.anchorMax.x, 1e-5f) << c.what;
    EXPECT_NEAR(rect.anchorMax.y, c.anchorMax.y, 1e-5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaAnchors,
    ::testing::Values(SafeCase{"whole screen", {0, 0, 1080, 1920}, {1080, 1920}, {0, 0}, {1, 1}},
                      // A notch of 132 px at the top and a home bar of 102 px at the bottom.
                      SafeCase{"notch and home bar",
                               {0, 102, 1170, 2532 - 132 - 102},
                               {1170, 2532},
                               {0, 102.0f / 2532},
                               {1, (2532.0f - 132) / 2532}},
                      SafeCase{"landscape cut-out on the left",
                               {88, 0, 2436 - 88, 1125},
                               {2436, 1125},
                               {88.0f / 2436, 0},
                               {1, 1}}),
    [](const ::testing::TestParamInfo<SafeCase>& info) {
        return TestSupport::CaseName(info.param.what);
    });

TEST(SafeAreaEdge, AScreenOfNoSizeLeavesThePanelAsItWas) {
    Engine::RectTransform rect;
    rect.Stretch();
    // There is no fraction of a zero size, so the stretched anchors 0 and 1 must stay instead of
    // becoming the result of a division by zero.
    UI::SafeArea::ApplySafeArea(rect, {0, 0, 0, 0}, {0, 0});
    EXPECT_EQ(rect.anchorMin, (Engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax, (Engine::Vec2{1, 1}));
}

TEST(SafeAreaEdge, WithoutCutOutsTheSafeAreaIsTheWholeScreenUnlessOverridden) {
    EXPECT_EQ(UI::SafeArea::ScreenSafeArea({720, 1280}), (Engine::Rect{0, 0, 720, 1280}));
    UI::SafeArea::SetSafeAreaOverride(Engine::Rect{0, 40, 720, 1200});
    EXPECT_EQ(UI::SafeArea::ScreenSafeArea({720, 1280}), (Engine::Rect{0, 40, 720, 1200}));
    // The override is shared by the whole program and would outlast this test, so it is removed
    // again. The checks before it use EXPECT, so this line is reached even if they fail.
    UI::SafeArea::SetSafeAreaOverride(std::nullopt);
    EXPECT_EQ(UI::SafeArea::ScreenSafeArea({720, 1280}), (Engine::Rect{0, 0, 720, 1280}));
}

}  // namespace
}  // namespace Tolvar::Tests
