/*
 * Checks the engine's layout, scrolling and camera arithmetic by building small object trees and
 * comparing the resulting rectangles and positions with values worked out by hand. The UI tests
 * hang their objects under one shared canvas that draws at half a pixel per unit, so a screen
 * rectangle is half the size of its local one and measured from the other vertical end. The scroll
 * tests extend that fixture with a viewport and longer content. Input goes in first, the app is
 * stepped, and then the content's position is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/GridFullRow.h"
#include "Engine/GridLayoutGroup.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/ScrollRect.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"
#include "EngineFixture.h"
#include "Support/CaseName.h"

namespace Engine::Tests {
namespace {

// Each side is compared on its own, so a failure tells which one is off. The tolerance is absolute
// and leaves room for float rounding in the scaling and the y flip.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

class UiLayoutTest : public EngineFixture {
  protected:
    // 540 x 960 screen against 1080 x 1920 reference pixels: half a pixel per unit.
    GameObject* canvas = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        // No anchors or size are set: the rectangle on the canvas object itself takes the whole
        // screen whatever its own fields hold.
        canvas->AddComponent<RectTransform>();
    }
    // Tests that set only a size rely on the component's defaults, anchors and pivot in the
    // middle, which put the rectangle at the centre of its parent.
    RectTransform* Rt(const std::string& name, GameObject* parent) {
        return CreateGameObject(name, parent)->AddComponent<RectTransform>();
    }
};

// The width and height ratios are blended as logarithms, not directly. For 1080 x 960 the ratios
// are 1 and 0.5, their base-2 logarithms 0 and -1; a match of 0.5 gives -0.5, so the scale is
// about 0.707, where a plain average would give 0.75. A match of 0 uses the width alone, 1 the
// height alone.
TEST(CanvasScale, MatchesWidthAndHeightInLogSpace) {
    struct Case {
        Int2 screen;
        float match;
        float expected;
    };
    for (const Case& c :
         {Case{{540, 960}, 0.5f, 0.5f}, Case{{1080, 1920}, 0.0f, 1.0f},
          Case{{1080, 960}, 0.0f, 1.0f}, Case{{1080, 960}, 1.0f, 0.5f},
          Case{{1080, 960}, 0.5f, std::sqrt(0.5f)}, Case{{2160, 1920}, 0.5f, std::sqrt(2.0f)}}) {
        AppBackends backends;
        // The size has to be filled in before the App is built, because the backends are moved
        // into it; that is why every case gets an App of its own.
        backends.screenSize = c.screen;
        App app(std::move(backends));
        GameObject* object = CreateGameObject("canvas");
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiLayoutTest, TheCanvasRootFillsTheScreen) {
    const RectTransform* root = canvas->GetComponent<RectTransform>();
    ExpectRect(root->LocalRect(), {0, 0, 1080, 1920});
    ExpectRect(root->ScreenRect(), {0, 0, 540, 960});
    EXPECT_EQ(root->Size(), (Vec2{1080, 1920}));
}

// The size is the anchor span times the parent's size plus sizeDelta, and the pivot lands on the
// anchor point plus anchoredPosition. For the bottom bar the width is 1 x 1080 + 0 and the height
// 0 x 1920 + 200. Its bottom is at 100 and its top at 300, so on screen it starts at (1920 - 300)
// / 2 = 810.
struct AnchorCase {
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Rect local;   // reference pixels, y up, from the parent's bottom-left
    Rect screen;  // pixels, y down
};

class Anchors : public UiLayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, ResolveAgainstTheParent) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = Rt("item", canvas);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->LocalRect(), c.local);
    ExpectRect(rt->ScreenRect(), c.screen);
}

// With stretched anchors sizeDelta is added to the parent's size, so -40 leaves 1080 - 40 = 1040.
// In the corner case the pivot is the item's top-left: its top is at 1920 - 30 = 1890, its bottom
// at 1840, and its screen y is (1920 - 1890) / 2 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        // centred 200 x 100
        AnchorCase{{0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {440, 910, 200, 100},
                   {220, 455, 100, 50}},
        // stretched with a 20 px margin
        AnchorCase{{0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -40},
                   {20, 20, 1040, 1880},
                   {10, 10, 520, 940}},
        // hanging from the top-left corner
        AnchorCase{
            {0, 1}, {0, 1}, {0, 1}, {10, -30}, {100, 50}, {10, 1840, 100, 50}, {5, 15, 50, 25}},
        // a bar along the bottom, pivot at its bottom
        AnchorCase{{0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 100},
                   {0, 200},
                   {0, 100, 1080, 200},
                   {0, 810, 540, 100}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) {
        const AnchorCase& c = info.param;
        // GoogleTest needs unique names within a suite, and only anchors and pivot go into this
        // one. A new case that differs from another just in position or size would clash.
        return "Min" + TestSupport::NumbersName({c.anchorMin.x, c.anchorMin.y}) + "_Max" +
               TestSupport::NumbersName({c.anchorMax.x, c.anchorMax.y}) + "_Pivot" +
               TestSupport::NumbersName({c.pivot.x, c.pivot.y});
    });

TEST_F(UiLayoutTest, OwnAndAncestorScalesGrowAroundThePivot) {
    RectTransform* popup = Rt("popup", canvas);
    popup->sizeDelta = {400, 400};
    // Own scale and canvas scale multiply: 400 x 0.5 x 0.5 = 100 pixels, shrunk around the centre
    // (270, 480). The inner square takes the popup's scale too, 100 x 0.5 x 0.5 = 25, and stands
    // on the popup's bottom edge at 530, hence its top at 505.
    popup->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* inner = Rt("inner", &popup->gameObject());
    inner->anchorMin = {0, 0};
    inner->anchorMax = {0, 0};
    inner->pivot = {0, 0};
    inner->sizeDelta = {100, 100};
    ExpectRect(popup->ScreenRect(), {220, 430, 100, 100});
    // Inner sits in the popup's bottom-left corner, halved again by the popup's scale.
    ExpectRect(inner->ScreenRect(), {220, 505, 25, 25});
    EXPECT_EQ(popup->Size(), (Vec2{400, 400}));  // scale does not change the layout size
}

TEST_F(UiLayoutTest, GridLaysOutActiveChildrenAndFitsItsHeight) {
    RectTransform* grid = Rt("grid", canvas);
    grid->anchorMin = {0, 1};
    grid->anchorMax = {1, 1};
    grid->pivot = {0.5f, 1};
    // The height starts at zero with both anchors on the parent's top edge, so whatever height is
    // read later was written by the layout.
    grid->sizeDelta = {0, 0};
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    layout->constraintCount = 3;
    layout->paddingTop = 5;
    layout->paddingLeft = 7;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Rt("cell" + std::to_string(i), &grid->gameObject()));
    GameObject* hidden = CreateGameObject("hidden", &grid->gameObject());
    hidden->AddComponent<RectTransform>();
    hidden->SetActive(false);
    // The layout is run directly instead of through a frame, and must run before any rectangle is
    // read: it sets the cells' places and sizes and the grid's own height.
    layout->Layout();
    // Five cells in rows of three need two rows with one gap between them: 125.
    EXPECT_FLOAT_EQ(grid->Size().y, 5 + 2 * 50 + 20);
    // Fourth cell: second row, first column; cells hang from the grid's top-left.
    const Rect gridRect = grid->LocalRect();
    const Rect cell = cells[3]->LocalRect();
    EXPECT_FLOAT_EQ(cell.x, 7);
    // Local y counts up from the grid's bottom, so the distance from the top is the grid's height
    // less the cell's upper edge: 125 - 50 = 75.
    EXPECT_FLOAT_EQ(gridRect.h - (cell.y + cell.h), 5 + 50 + 20);
    EXPECT_EQ(cells[4]->sizeDelta, (Vec2{100, 50}));
    // Columns repeat every 110 units, the cell's width plus the horizontal gap.
    EXPECT_FLOAT_EQ(cells[2]->LocalRect().x, 7 + 2 * 110);
}

// A heading row breaks the row it interrupts, spans all columns, and the cells go on below it.
TEST_F(UiLayoutTest, GridFullRowTakesARowOfItsOwnAcrossEveryColumn) {
    RectTransform* grid = Rt("grid", canvas);
    grid->anchorMin = {0, 1};
    grid->anchorMax = {1, 1};
    grid->pivot = {0.5f, 1};
    grid->sizeDelta = {0, 0};
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    layout->constraintCount = 3;
    layout->paddingTop = 5;
    layout->paddingLeft = 7;
    // Only the height is given; the layout supplies the width. Children are placed in the order
    // they are created, so the order of the calls below is part of the test.
    auto heading = [&](const std::string& name) {
        RectTransform* rect = Rt(name, &grid->gameObject());
        rect->gameObject().AddComponent<GridFullRow>()->height = 30;
        return rect;
    };
    RectTransform* first = heading("first");
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(Rt("cell" + std::to_string(i), &grid->gameObject()));
    RectTransform* second = heading("second");  // after a row of one cell
    RectTransform* last = Rt("last", &grid->gameObject());
    layout->Layout();

    // Taken after the layout has run, since topOf measures from the grid's final height.
    const Rect gridRect = grid->LocalRect();
    auto topOf = [&](RectTransform* rect) {
        const Rect r = rect->LocalRect();
        return gridRect.h - (r.y + r.h);
    };
    EXPECT_FLOAT_EQ(topOf(first), 5);
    EXPECT_FLOAT_EQ(first->LocalRect().x, 7);
    // The width covers the three columns and the two gaps between them, 320, and not the grid's
    // full 1080.
    EXPECT_FLOAT_EQ(first->LocalRect().w, 3 * 100 + 2 * 10);
    EXPECT_FLOAT_EQ(first->LocalRect().h, 30);
    EXPECT_FLOAT_EQ(topOf(cells[0]), 5 + 30 + 20);
    EXPECT_FLOAT_EQ(cells[2]->LocalRect().x, 7 + 2 * 110);
    EXPECT_FLOAT_EQ(topOf(cells[3]), 55 + 70);
    EXPECT_FLOAT_EQ(cells[3]->LocalRect().x, 7);
    // The interrupted row still takes its full height: its one cell starts at 125, and 50 + 20
    // more puts the heading at 195. The heading adds 30 + 20, so the last cell opens a new row at
    // 245 in the first column.
    EXPECT_FLOAT_EQ(topOf(second), 125 + 70);
    EXPECT_FLOAT_EQ(topOf(last), 195 + 50);
    EXPECT_FLOAT_EQ(last->LocalRect().x, 7);
    EXPECT_FLOAT_EQ(grid->Size().y, 245 + 50);
}

// Anchor and pivot both sit at the top, so the content's anchoredPosition.y is 0 at the top of the
// list and grows as it scrolls down. Its range is 3000 - 1000 = 2000, and every expected limit
// below comes from that.
class ScrollTest : public UiLayoutTest {
  protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        UiLayoutTest::SetUp();
        // A 1000-unit viewport over 3000 units of content anchored to its top.
        RectTransform* viewport = Rt("viewport", canvas);
        viewport->sizeDelta = {800, 1000};
        viewport->gameObject().AddComponent<Image>();
        content = Rt("content", &viewport->gameObject());
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 3000};
        scroll = viewport->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
    }
};

TEST_F(ScrollTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 2000, 1e-2);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);
    // The normalized value runs against the position: (1 - 0.25) x 2000 = 1500.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition.y, 1500, 1e-2);
    scroll->SetVerticalNormalizedPosition(7);  // clamped
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithTheFingerWithinItsEnds) {
    app->Step(Frame);
    Press({270, 480});
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::Inject({0, {270, 380}, PointerPhase::Move});  // 100 px up = 200 units
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-2);
    // The finger is now far outside the viewport, yet the drag goes on; the distance would carry
    // the content well past 2000.
    Input::Inject({0, {270, -5000}, PointerPhase::Move});
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 2000, 1e-2);  // no further than the bottom
    Release();
    // Were the drag still active, this long way down would pull the content back to its top, so an
    // unchanged 2000 shows it has ended.
    Input::Inject({0, {270, 900}, PointerPhase::Move});
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 2000, 1e-2);  // a released finger drags nothing
}

TEST_F(ScrollTest, ADragStartedOnAnEntryScrollsInsteadOfClickingIt) {
    // An entry that reacts to a tap only: its press goes on to the scroll view.
    GameObject* entryObject = CreateGameObject("entry", &content->gameObject());
    auto* entryRect = entryObject->AddComponent<RectTransform>();
    entryRect->sizeDelta = {400, 400};
    entryRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    entryRect->anchoredPosition = {0, -300};
    entryObject->AddComponent<Image>();
    Probe* entry = AddProbe(*entryObject, "entry");
    // The content lies between the entry and the ScrollRect in the hierarchy, so the press has to
    // get past it as well.
    content->gameObject().AddComponent<Probe>();  // takes nothing either
    app->Step(Frame);
    const Vec2 onEntry = entryObject->GetComponent<RectTransform>()->ScreenRect().Center();
    Press(onEntry);
    Input::Inject({0, onEntry - Vec2{0, 60}, PointerPhase::Move});  // 60 px up = 120 units
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 120, 1e-2);
    // The entry has moved up with the finger, so the release is still over it. The missing click
    // is therefore due to the drag and not to letting go elsewhere.
    Input::Inject({0, onEntry - Vec2{0, 60}, PointerPhase::Up});
    app->Step(Frame);
    EXPECT_EQ(entry->presses, 1);
    EXPECT_EQ(entry->clicks, 0);
    // A tap on it is a click, and scrolls nothing.
    const Vec2 moved = entryObject->GetComponent<RectTransform>()->ScreenRect().Center();
    // The centre is read again because the scroll moved the entry 60 pixels up.
    Tap(moved);
    EXPECT_EQ(entry->clicks, 1);
    EXPECT_NEAR(content->anchoredPosition.y, 120, 1e-2);
}

TEST_F(ScrollTest, TheWheelScrollsByItsSensitivityWithinTheEnds) {
    app->Step(Frame);
    scroll->scrollSensitivity = 150;
    // The position changes by minus the wheel's y times the sensitivity, in canvas units with no
    // pixel conversion: 2 x 150 = 300 down, then 0.5 x 150 = 75 back to 225.
    Input::InjectScroll({{270, 480}, {0, -2}});  // towards the user: further down the list
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-2);
    Input::InjectScroll({{270, 480}, {0, 0.5f}});  // touchpads turn by fractions
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 225, 1e-2);
    Input::InjectScroll({{270, 480}, {0, 40}});
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2);  // no further than the top
    Input::InjectScroll({{270, 480}, {0, -400}});
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 2000, 1e-2);  // nor than the bottom
    scroll->vertical = false;
    // With vertical scrolling on, this turn would move the content up by 450 to 1550.
    Input::InjectScroll({{270, 480}, {0, 3}});
    app->Step(Frame);
    EXPECT_NEAR(content->anchoredPosition.y, 2000, 1e-2);
}

TEST_F(ScrollTest, VerticalNormalizedPosTweenScrolls) {
    Tweens::VerticalNormalizedPos(*scroll, 0, 0.5f);
    // The frames must outlast the tween, as only its end value is checked.
    app->StepFrames(40);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(UiLayoutTest, CameraMapsWorldAndScreenBothWays) {
    GameObject* cameraObject = CreateGameObject("camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({1, 2, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 4;  // 8 units over 960 px
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 120);
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 960.0f);
    EXPECT_EQ(camera->WorldToScreen({1, 2, 0}), (Vec2{270, 480}));
    // The camera's position maps to the middle of the screen. One unit right and one up is 120
    // pixels each, giving 270 + 120 = 390 and 480 - 120 = 360.
    EXPECT_EQ(camera->WorldToScreen({2, 3, 0}), (Vec2{390, 360}));  // y up in the world
    const Vec3 back = camera->ScreenToWorld({390, 360});
    EXPECT_FLOAT_EQ(back.x, 2);
    EXPECT_FLOAT_EQ(back.y, 3);
}

// The lookup is repeated after each change: null without cameras, then an untagged one as a
// fallback, then the tagged one although it was created later, and the fallback again once the
// tagged object is inactive.
TEST_F(UiLayoutTest, MainCameraPrefersTheTaggedOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = CreateGameObject("first")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    GameObject* mainObject = CreateGameObject("main");
    mainObject->SetTag("MainCamera");
    Camera* tagged = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
}

}  // namespace
}  // namespace Engine::Tests
