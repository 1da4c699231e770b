/*
 * Checks how pointer, touch and wheel input finds its receiver. The tests build a small scene,
 * queue events, step frames and then read counters on Probe components or the journal. Input takes
 * effect in the next app->Step, not when it is injected. UI widgets are asked before world blocks,
 * the topmost candidate gets the event first, and its parents follow until one handles it. A click
 * also needs the pointer to stay close to where it went down. Canvas lengths are halved on this
 * screen, so a 400-pixel widget covers 200 screen pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/BoxCollider2D.h"
#include "Engine/Button.h"
#include "Engine/Camera.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Transform.h"
#include "EngineFixture.h"

namespace Engine::Tests {
namespace {

// Screen 540 x 960; the camera shows 8 world units over the height (120 px per unit) centred on
// the origin, so world (0, 0) is the screen centre (270, 480).
class InputTest : public EngineFixture {
  protected:
    static constexpr Vec2 Centre{270, 480};

    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cameraObject = CreateGameObject("camera");
        cameraObject->SetTag("MainCamera");
        // Half the visible height in world units. The pixel offsets of the world taps below depend
        // on it: 120 px is one unit.
        cameraObject->AddComponent<Camera>()->orthographicSize = 4;
    }

    // The returned object serves as the parent for widgets. With the defaults, two canvases tie on
    // layer and order, so tests that stack canvases pass their own values.
    GameObject* MakeCanvas(const std::string& name, int order = 0,
                           const std::string& layer = "Default") {
        GameObject* object = CreateGameObject(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        canvas->sortingLayerName = layer;
        object->AddComponent<RectTransform>();
        return object;
    }
    // A centred image of `size` reference pixels with a probe that handles presses.
    Probe* MakeWidget(const std::string& tag, GameObject* parent, Vec2 size = {400, 400}) {
        Probe* probe = MakeProbe(tag, parent);
        // A handled press ends here, so the parents of a widget count nothing.
        probe->handlesPress = true;
        // The size is in reference pixels, two to a screen pixel: 400 reaches 100 px each way from
        // the centre, 200 reaches 50 px.
        probe->gameObject().AddComponent<RectTransform>()->sizeDelta = size;
        probe->gameObject().AddComponent<Image>();
        return probe;
    }
    // The box reaches 0.6 units, or 72 px, each way from its position. With handles false the
    // probe still counts a press but lets it go on to its parent.
    Probe* MakeBlock(const std::string& tag, Vec3 position, bool handles = true) {
        Probe* probe = MakeProbe(tag);
        probe->handlesPress = handles;
        probe->transform().SetLocalPosition(position);
        probe->gameObject().AddComponent<BoxCollider2D>()->size = {1.2f, 1.2f};
        return probe;
    }
};

// A second Down for a pointer that is still down is no new press. Only after the Up does the next
// Down count, so three Downs with one release between them give 2.
TEST_F(InputTest, AHeldPointerReportedDownAgainDoesNotPressTwice) {
    Probe* block = MakeBlock("block", {0, 0, 0});
    Press(Centre);
    Press(Centre);
    EXPECT_EQ(block->presses, 1);
    Release();
    Press(Centre);
    EXPECT_EQ(block->presses, 2);
}

TEST_F(InputTest, APressReachesTheWorldColliderUnderIt) {
    Probe* left = MakeBlock("left", {-1, 0, 0});
    Probe* right = MakeBlock("right", {1, 0, 0});
    // 120 px to the right is world x = 1, inside the right block (0.4 to 1.6) and outside the left
    // one (-1.6 to -0.4).
    Tap({Centre.x + 120, Centre.y});
    EXPECT_EQ(right->presses, 1);
    EXPECT_EQ(left->presses, 0);
    Tap({10, 10});  // nothing there
    EXPECT_EQ(right->presses + left->presses, 1);
}

// Both targets cover the centre, so the order of asking alone decides. Once the widget handles the
// press, the block does not hear of it.
TEST_F(InputTest, UiComesBeforeTheWorld) {
    Probe* block = MakeBlock("block", {0, 0, 0});
    Probe* widget = MakeWidget("widget", MakeCanvas("ui"));
    Tap(Centre);
    EXPECT_EQ(widget->presses, 1);
    EXPECT_EQ(block->presses, 0);
}

TEST_F(InputTest, AGraphicThatIsNoRaycastTargetLetsThePressThrough) {
    Probe* block = MakeBlock("block", {0, 0, 0});
    Probe* widget = MakeWidget("widget", MakeCanvas("ui"));
    // Only the image changes. The probe beside it would still handle a press, but with no graphic
    // to hit, its object is not found.
    widget->GetComponent<Image>()->raycastTarget = false;
    Tap(Centre);
    EXPECT_EQ(block->presses, 1);
    EXPECT_EQ(widget->presses, 0);
}

TEST_F(InputTest, LaterSiblingsAreOnTop) {
    GameObject* canvas = MakeCanvas("ui");
    Probe* under = MakeWidget("under", canvas);
    // Created last, so it lies on top of its larger sibling, but only within 50 px of the centre.
    Probe* over = MakeWidget("over", canvas, {200, 200});
    Tap(Centre);
    EXPECT_EQ(over->presses, 1);
    EXPECT_EQ(under->presses, 0);
    Tap({Centre.x + 80, Centre.y});  // outside the small one, inside the big one
    EXPECT_EQ(under->presses, 1);
}

// The expected winners are created first, so hierarchy order alone would pick low. The layer is
// compared before the order: Popup with order 0 beats Default with order 50. Once popup is
// inactive, 50 beats 10.
TEST_F(InputTest, CanvasSortingLayerAndOrderBeatHierarchy) {
    Probe* popup = MakeWidget("popup", MakeCanvas("popupCanvas", 0, "Popup"));
    Probe* high = MakeWidget("high", MakeCanvas("highCanvas", 50));
    Probe* low = MakeWidget("low", MakeCanvas("lowCanvas", 10));
    Tap(Centre);
    EXPECT_EQ(popup->presses, 1);
    popup->gameObject().SetActive(false);
    Tap(Centre);
    EXPECT_EQ(high->presses, 1);
    EXPECT_EQ(low->presses, 0);
}

TEST_F(InputTest, ANestedCanvasWithOverrideSortingDrawsOnItsOwnLayer) {
    GameObject* root = MakeCanvas("root");
    GameObject* nested = CreateGameObject("nested", root);
    nested->AddComponent<RectTransform>()->Stretch();
    Canvas* nestedCanvas = nested->AddComponent<Canvas>();
    // This lets the nested canvas sort by its own layer instead of its place under root. Tutorial
    // comes after Default, so it wins over the newer sibling.
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingLayerName = "Tutorial";
    Probe* inNested = MakeWidget("inNested", nested);
    Probe* later = MakeWidget("later", root);  // later in the hierarchy, but on a lower layer
    Tap(Centre);
    EXPECT_EQ(inNested->presses, 1);
    EXPECT_EQ(later->presses, 0);
}

// Either flag turned off takes the whole panel out of hit testing, and the press lands on the
// sibling below. Only with both true does the widget in the panel get it. The counters run on,
// hence 2 for the second tap.
TEST_F(InputTest, CanvasGroupsThatBlockNothingOrAreNotInteractableLetPressesThrough) {
    GameObject* canvas = MakeCanvas("ui");
    Probe* under = MakeWidget("under", canvas);
    GameObject* panel = CreateGameObject("panel", canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    Probe* over = MakeWidget("over", panel);
    group->blocksRaycasts = false;
    Tap(Centre);
    EXPECT_EQ(under->presses, 1);
    group->blocksRaycasts = true;
    group->interactable = false;
    Tap(Centre);
    EXPECT_EQ(under->presses, 2);
    group->interactable = true;
    Tap(Centre);
    EXPECT_EQ(over->presses, 1);
}

// Only the child is under the tap: the grandparent's collider is at (5, 5) and the parent has
// none. Bubbling follows the hierarchy, not the pointer position.
TEST_F(InputTest, PressesBubbleToParentsUntilOneHandlesThem) {
    Probe* grandparent = MakeBlock("grandparent", {5, 5, 0});
    Probe* parent = MakeProbe("parent", &grandparent->gameObject());
    Probe* child = MakeBlock("child", {0, 0, 0}, false);
    // Reparenting without a second argument keeps the world position, so the child stays at the
    // origin although its new parent stands at (5, 5).
    child->gameObject().SetParent(&parent->gameObject());
    parent->handlesPress = false;
    Tap(Centre);
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(parent->presses, 1);
    EXPECT_EQ(grandparent->presses, 1);
    // Now the parent takes the press and ends the climb, so the grandparent stays at 1.
    parent->handlesPress = true;
    Tap(Centre);
    EXPECT_EQ(parent->presses, 2);
    EXPECT_EQ(grandparent->presses, 1);
}

TEST_F(InputTest, DisabledComponentsGetNoPress) {
    Probe* block = MakeBlock("block", {0, 0, 0});
    // Only the probe is switched off; the collider on the same object stays enabled.
    block->SetEnabled(false);
    Tap(Centre);
    EXPECT_EQ(block->presses, 0);
}

TEST_F(InputTest, TheTopmostWorldObjectIsTheHighestSortedElseTheNewest) {
    Probe* older = MakeBlock("older", {0, 0, 0});
    Probe* newer = MakeBlock("newer", {0, 0, 0});
    // Neither block has a renderer yet, so nothing but their age separates them and the newer one
    // wins.
    Tap(Centre);
    EXPECT_EQ(newer->presses, 1);
    older->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = 5;
    Tap(Centre);
    EXPECT_EQ(older->presses, 1);
    // A sprite on a child counts for its object; a sorting group above decides for it.
    GameObject* art = CreateGameObject("art", &newer->gameObject());
    // The layer counts before the order, so Popup lifts newer above the order 5 of older.
    art->AddComponent<SpriteRenderer>()->sortingLayerName = "Popup";
    Tap(Centre);
    EXPECT_EQ(newer->presses, 2);
    // The group's own values replace the Popup layer of the child. Its order 1 then loses to 5.
    newer->gameObject().AddComponent<SortingGroup>()->sortingOrder = 1;
    Tap(Centre);
    EXPECT_EQ(older->presses, 2);
}

TEST_F(InputTest, DestroyedAndInactiveObjectsArePassedBy) {
    Probe* under = MakeBlock("under", {0, 0, 0});
    Probe* gone = MakeBlock("gone", {0, 0, 0});
    Probe* hidden = MakeBlock("hidden", {0, 0, 0});
    // The test steps no frame before the tap, so the press must pass by an object that may still
    // be in memory. Both gone and hidden are newer than under and would otherwise win.
    Destroy(&gone->gameObject());
    hidden->gameObject().SetActive(false);
    Tap(Centre);
    EXPECT_EQ(under->presses, 1);
}

TEST_F(InputTest, ButtonsRunTheirCallbacksWhileInteractable) {
    GameObject* canvas = MakeCanvas("ui");
    Probe* behind = MakeWidget("behind", canvas);
    GameObject* object = CreateGameObject("button", canvas);
    object->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    object->AddComponent<Image>();
    Button* button = object->AddComponent<Button>();
    int clicks = 0;
    // The listener captures the counter by reference, so it must not run after this test has
    // returned.
    button->AddListener([&] { ++clicks; });
    Tap(Centre);
    EXPECT_EQ(clicks, 1);
    // A CanvasGroup that is not interactable lets presses through to what lies below; a button in
    // that state keeps them.
    button->interactable = false;
    Tap(Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind->presses, 0);  // a dead button still covers what is under it
}

TEST_F(InputTest, WhatAScrollViewClipsTakesNoPress) {
    GameObject* canvas = MakeCanvas("ui");
    GameObject* viewport = CreateGameObject("viewport", canvas);
    viewport->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    viewport->AddComponent<Image>();
    // Hits on the content are limited to the viewport, which reaches 100 px from the centre. The
    // item is 1000 px tall on screen, so without this limit the second tap would hit it too.
    ScrollRect* scroll = viewport->AddComponent<ScrollRect>();
    GameObject* content = CreateGameObject("content", viewport);
    scroll->content = content->AddComponent<RectTransform>();
    scroll->content->sizeDelta = {400, 2000};
    Probe* item = MakeWidget("item", content, {400, 2000});
    Tap(Centre);
    EXPECT_EQ(item->presses, 1);
    Tap({Centre.x, Centre.y + 300});  // on the item, but outside the viewport
    EXPECT_EQ(item->presses, 1);
}

TEST_F(InputTest, TouchCountCountsEachPointerOnce) {
    Probe* block = MakeBlock("block", {0, 0, 0});
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::Inject({1, Centre, PointerPhase::Down});
    Input::Inject({2, {10, 10}, PointerPhase::Down});
    Input::Inject({1, Centre, PointerPhase::Down});  // the same finger reported twice
    EXPECT_EQ(Input::TouchCount(), 0);               // nothing before the next frame
    app->Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(block->presses, 1);
    Vec2 where;
    EXPECT_TRUE(Input::GetPointer(2, &where));
    EXPECT_EQ(where, (Vec2{10, 10}));
    Input::Inject({2, {20, 30}, PointerPhase::Move});
    // Both events are handled in the same frame: pointer 2 moves and stays down, while pointer 1
    // leaves and can no longer be queried.
    Input::Inject({1, Centre, PointerPhase::Up});
    app->Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetPointer(2, &where));
    EXPECT_EQ(where, (Vec2{20, 30}));
    EXPECT_FALSE(Input::GetPointer(1, &where));
    Release(2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ThePressCarriesItsWorldPosition) {
    class Catcher : public Component {
      public:
        PointerEventData last;
        bool OnPointerDown(const PointerEventData& data) override {
            // The event is copied because the reference is only known to be valid during the call.
            last = data;
            return true;
        }
    };
    GameObject* object = CreateGameObject("catcher");
    object->transform().SetLocalPosition({1, 1, 0});
    object->AddComponent<BoxCollider2D>();
    auto* catcher = object->AddComponent<Catcher>();
    // Screen y grows downwards: +150 px is 150 / 120 = 1.25 units to the right and -90 px is 0.75
    // units up. The box around (1, 1) contains that point.
    Tap({Centre.x + 150, Centre.y - 90}, 7);
    EXPECT_EQ(catcher->last.pointerId, 7);
    EXPECT_FLOAT_EQ(catcher->last.worldPosition.x, 1.25f);
    EXPECT_FLOAT_EQ(catcher->last.worldPosition.y, 0.75f);
}

TEST_F(InputTest, ATapClicksWhatItPressedAfterThePressAndBubblesUpLikeIt) {
    Probe* parent = MakeBlock("parent", {5, 5, 0});
    Probe* child = MakeBlock("child", {0, 0, 0}, false);
    child->gameObject().SetParent(&parent->gameObject());
    // The child refuses both press and click, so each climbs to the parent, whose own collider is
    // far from the pointer.
    child->handlesClick = false;
    Press(Centre);
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(child->clicks, 0);  // nothing until the pointer goes up
    Input::Inject({0, Centre, PointerPhase::Up});
    app->Step(Frame);
    EXPECT_EQ(child->clicks, 1);
    EXPECT_EQ(parent->clicks, 1);
    EXPECT_LT(journal.IndexOf("child:Press"), journal.IndexOf("child:Click"));
}

// Down at the centre, an optional move, up somewhere: a click only for a pointer that stayed
// within the drag threshold (6 px on this 540-pixel-wide screen) and came up over what it
// pressed.
struct ReleaseCase {
    const char* name;
    // When empty, no Move is sent and only the position of the Up can exceed the threshold.
    std::optional<Vec2> moveBy;
    // Counted from the centre, not from where the move ended.
    Vec2 upBy;
    int clicks;
};

class ReleaseCases : public InputTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The target reaches 50 px around the centre and the neighbour covers 100 to 200 px to its right.
// Each case presses the target first, so its press count is 1 whatever follows, and the neighbour
// gets no click because it was not pressed.
TEST_P(ReleaseCases, ClickOnlyForAPointerThatStayedOnItsTarget) {
    const ReleaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Input::DragThreshold(), 6);
    GameObject* canvas = MakeCanvas("ui");
    Probe* target = MakeWidget("target", canvas, {200, 200});
    Probe* neighbour = MakeWidget("neighbour", canvas, {200, 200});
    neighbour->GetComponent<RectTransform>()->anchoredPosition = {300, 0};  // 150 px right
    Press(Centre);
    if (c.moveBy) {
        Input::Inject({0, Centre + *c.moveBy, PointerPhase::Move});
        // The move gets a frame of its own, so it is handled before the Up is queued.
        app->Step(Frame);
    }
    Input::Inject({0, Centre + c.upBy, PointerPhase::Up});
    app->Step(Frame);
    EXPECT_EQ(target->presses, 1);
    EXPECT_EQ(target->clicks, c.clicks);
    EXPECT_EQ(neighbour->clicks, 0);
}

// A move by (4, 3) is 5 px long and still a tap. An Up 7 px away is not, though it is still over
// the target. DraggedAwayAndBack ends where it began, but its 40 px excursion has already ruled
// out the click. UpOverTheNeighbour breaks both conditions.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ReleaseCases,
    ::testing::Values(ReleaseCase{"UpWhereItWentDown", std::nullopt, {0, 0}, 1},
                      ReleaseCase{"MovedWithinTheThreshold", Vec2{4, 3}, {5, 0}, 1},
                      ReleaseCase{"UpJustBeyondTheThreshold", std::nullopt, {0, 7}, 0},
                      ReleaseCase{"DraggedAwayAndBack", Vec2{0, 40}, {0, 0}, 0},
                      ReleaseCase{"UpOverTheNeighbour", std::nullopt, {150, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A click belongs to the object that was pressed. If that one is destroyed while the pointer is
// down, the Up does not pass to the object now on top, which needs a tap of its own.
TEST_F(InputTest, ATargetGoneBeforeTheReleaseGetsNoClick) {
    Probe* under = MakeBlock("under", {0, 0, 0});
    Probe* block = MakeBlock("block", {0, 0, 0});  // newer: on top
    Press(Centre);
    Destroy(&block->gameObject());
    app->Step(Frame);
    Input::Inject({0, Centre, PointerPhase::Up});
    app->Step(Frame);
    EXPECT_EQ(under->clicks, 0);
    Tap(Centre);
    EXPECT_EQ(under->clicks, 1);
}

TEST_F(InputTest, AWheelTurnGoesToWhatIsUnderTheMouseAndBubbles) {
    GameObject* canvas = MakeCanvas("ui");
    Probe* list = MakeWidget("list", canvas, {400, 400});
    Probe* entry = MakeWidget("entry", &list->gameObject(), {100, 100});
    // The entry lies on top at the centre and hears the wheel first. Since it declines, its parent
    // gets the same delta.
    entry->handlesScroll = false;
    Input::InjectScroll({Centre, {0, -2.5f}});
    EXPECT_EQ(journal.Count("list:Scroll"), 0);  // nothing before the next frame
    app->Step(Frame);
    EXPECT_EQ(journal.Count("entry:Scroll"), 1);
    EXPECT_EQ(journal.Count("list:Scroll"), 1);
    EXPECT_EQ(list->lastScroll, (Vec2{0, -2.5f}));
    Input::InjectScroll({{5, 5}, {0, 1}});  // over nothing
    app->Step(Frame);
    EXPECT_EQ(journal.Count("list:Scroll"), 1);
    EXPECT_EQ(list->presses, 0);
}

}  // namespace
}  // namespace Engine::Tests
