/*
 * Checks that ScreenBuilder turns a list of declared widgets into the right objects, and that it
 * refuses a faulty list before making any. Most tests follow one path: declare widgets on a
 * builder named "Demo", call Build() on the fixture's root, then look the results up by path, such
 * as "Panel/Title", through Object() or Get(). Declaration order matters, since a parent has to
 * come before its children and later siblings draw over earlier ones. The last test leaves the
 * builder aside and looks at the win popup's prefab.
 */
#include "UI/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "Data/Const.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/GridLayoutGroup.h"
#include "Engine/Prefab.h"
#include "Engine/RectTransform.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Prefabs/PopupPrefabs.h"
#include "Support/PopupTestWorld.h"
#include "UI/BaseButton.h"
#include "UI/ScreenBackground.h"
#include "UI/UISettingsSlideItem.h"

namespace Tolvar::Tests {
namespace {

using UI::ScreenBuilder;
using UI::ScreenDeclarationError;

class ScreenBuilderTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        MakeCoinManager(0);
        root = Engine::CreateGameObject("Root", MakeCanvas());
        // The root fills its canvas, so widgets declared without a parent are laid out against the
        // whole canvas area.
        root->AddComponent<Engine::RectTransform>()->Stretch();
    }
    Engine::GameObject* root = nullptr;
};

// One faulty screen: "what" labels the case in a failure, "declare" fills a fresh builder, and
// "message" is compared in full, so rewording an error means changing it here too.
struct BadDeclaration {
    const char* what;
    std::function<void(ScreenBuilder&)> declare;
    const char* message;
};

// The cases share one root. That works because a refused build must leave it empty, which is
// checked after each case.
TEST_F(ScreenBuilderTest, AFaultyDeclarationStopsTheFirstBuildWithAClearMessageAndMakesNothing) {
    const BadDeclaration cases[] = {
        {"a kind the kit does not know",
         [](ScreenBuilder& s) {
             // A correct widget comes first on purpose: a builder that checked each widget only as
             // it made it would leave this panel behind and fail the check for an empty root.
             s.AddImage("Panel", "panel");
             // Filled in by hand and passed to Add(), as this kind has no Add function of its own.
             // Parent and name together give the path 'Panel/Volume' in the message.
             ScreenBuilder::Widget slider;
             slider.kind = "slider";
             slider.name = "Volume";
             slider.parent = "Panel";
             s.Add(slider);
         },
         "screen 'Demo': widget 'Panel/Volume' is of kind 'slider', which the screen kit does not "
         "know (it knows rect, fill, backdrop, image, text, button, list, grid, template, switch, "
         "object, sprite, cover)"},
        {"two widgets of one name in one parent",
         [](ScreenBuilder& s) {
             s.AddImage("Panel", "panel");
             s.AddText("Title", "A").In("Panel");
             s.AddText("Title", "B").In("Panel");
         },
         "screen 'Demo' declares two widgets named 'Title' in 'Panel'"},
        {"two of one name at the root",
         [](ScreenBuilder& s) {
             // The two differ in kind, a backdrop and a fill, yet clash: only the name and the
             // parent count. The root has no path, so the message says "in its root".
             s.AddBackdrop("Backdrop");
             s.AddFill("Backdrop");
         },
         "screen 'Demo' declares two widgets named 'Backdrop' in its root"},
        {"a parent declared after its child",
         [](ScreenBuilder& s) {
             // Both widgets are declared, but in the wrong order; a parent is looked for only
             // among the widgets before its child.
             s.AddText("Title", "A").In("Panel");
             s.AddImage("Panel", "panel");
         },
         "screen 'Demo': widget 'Panel/Title' is placed in 'Panel', which is not declared before "
         "it"},
        {"a template without a prefab", [](ScreenBuilder& s) { s.AddTemplate("CoinCounter", {}); },
         "screen 'Demo': widget 'CoinCounter' is a template without a prefab"},
        {"a name with a slash", [](ScreenBuilder& s) { s.AddRect("Panel/Title"); },
         "screen 'Demo': a widget of kind 'rect' needs a name without a slash"},
        {"a widget named as a part the kit makes in its button",
         [](ScreenBuilder& s) {
             // Icon() makes a child named "Icon", so the path 'ButtonClose/Icon' is already taken
             // when the image below asks for it.
             s.AddButton("ButtonClose", "button_round").Icon("icon_close");
             s.AddImage("Icon", "icon_close").In("ButtonClose");
         },
         "screen 'Demo' declares two widgets named 'Icon' in 'ButtonClose'"},
        {"a part of a button that has none",
         [](ScreenBuilder& s) {
             // This button has no Label() call, so it has no 'Label' part and nothing can be
             // placed in one.
             s.AddButton("ButtonClose", "button_round");
             s.AddText("Hint", "x").In("ButtonClose/Label");
         },
         "screen 'Demo': widget 'ButtonClose/Label/Hint' is placed in 'ButtonClose/Label', which "
         "is not declared before it"},
    };
    for (const BadDeclaration& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenBuilder screen("Demo");
        c.declare(screen);
        try {
            screen.Build(root);
            // Reached only when Build() returns without throwing. An exception of another type
            // passes the catch below and fails the test through googletest.
            ADD_FAILURE() << "built although faulty";
        } catch (const ScreenDeclarationError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_TRUE(root->Children().empty()) << "objects were made before the check";
    }
}

TEST_F(ScreenBuilderTest, WidgetsAreMadeWhereAndAsDeclared) {
    // The handlers hold references to these counters, so both must live until the last frame
    // stepped in this test.
    int pressed = 0;
    int pressedAtOnce = 0;
    ScreenBuilder screen("Demo");
    screen.AddImage("Panel", "panel").At({0, -30}).Size({900, 1125});
    screen.AddText("Title", "HELLO")
        .In("Panel")
        .At({0, 430})
        .Size({820, 130})
        .Font(92)
        .Color(UI::ScreenKit::Gold)
        .Bold()
        .Anchor(UI::ScreenKit::Top);
    screen.AddButton("ButtonNext", "button_green")
        .In("Panel")
        .At({0, -415})
        .Size({600, 200})
        .Label("NEXT")
        .OnPress([&pressed] { ++pressed; });
    // The same name in another parent is another widget.
    screen.AddText("Label", "Other").In("Panel");
    screen.AddButton("ButtonClose", "button_round")
        .In("Panel")
        .Size({140, 140})
        .Icon("icon_close")
        .Pivot({0, 0.5f})
        .Silent()
        .OnPressAtOnce([&pressedAtOnce] { ++pressedAtOnce; });
    const ScreenBuilder::Built built = screen.Build(root);

    Engine::GameObject* panel = built.Object("Panel");
    EXPECT_EQ(panel->Parent(), root);
    auto* title = built.Get<Engine::Text>("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().Parent(), panel);
    EXPECT_EQ(title->text, "HELLO");
    EXPECT_EQ(title->fontSize, 92);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->color.g, UI::ScreenKit::Gold.g);
    auto* titleRect = title->GetComponent<Engine::RectTransform>();
    // The Top anchor sets y to 1, the parent's upper edge. The declared offset of 430 is stored
    // unchanged and is measured from that anchor.
    EXPECT_EQ(titleRect->anchorMin.y, 1);
    EXPECT_EQ(titleRect->anchoredPosition.y, 430);
    EXPECT_EQ(titleRect->sizeDelta.x, 820);
    EXPECT_EQ(built.Get<Engine::Text>("Panel/Label")->text, "Other");
    // No Color() was given for this text, so it gets the kit's light text colour.
    EXPECT_EQ(built.Get<Engine::Text>("Panel/Label")->color.r, UI::ScreenKit::TextLight.r);

    Engine::GameObject* next = built.Object("Panel/ButtonNext");
    // Only the parts asked for are made: Label() gives this button one child, and Icon() gives the
    // close button one.
    ASSERT_EQ(next->Children().size(), 1u);
    EXPECT_EQ(next->Children()[0]->GetComponent<Engine::Text>()->text, "NEXT");
    Engine::GameObject* close = built.Object("Panel/ButtonClose");
    ASSERT_EQ(close->Children().size(), 1u);
    EXPECT_EQ(close->Children()[0]->Name(), "Icon");
    EXPECT_EQ(close->GetComponent<Engine::RectTransform>()->pivot.x, 0);
    // Mind the sense of this flag: it is true on the button declared Silent() and false on the one
    // that was not.
    EXPECT_TRUE(close->GetComponent<UI::BaseButton>()->isButtonSound);
    EXPECT_FALSE(next->GetComponent<UI::BaseButton>()->isButtonSound);
    EXPECT_EQ(next->GetComponent<Engine::RectTransform>()->pivot.x, 0.5f);

    // A press runs after the grow-and-return; a press at once, with the click.
    for (const auto& handler : next->GetComponent<Engine::Button>()->onClick) handler();
    for (const auto& handler : close->GetComponent<Engine::Button>()->onClick) handler();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(pressedAtOnce, 1);
    StepSeconds(0.5);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(pressedAtOnce, 1);

    // An unknown path throws, whereas Get() on a known path returns null when the object lacks the
    // component. A mistyped path therefore cannot pass for a missing component.
    EXPECT_THROW(built.Object("Panel/Missing"), ScreenDeclarationError);
}

TEST_F(ScreenBuilderTest, AGridInAListIsWhatScrollsAndATemplateIsMadeInItsPlace) {
    ScreenBuilder screen("Demo");
    screen.AddList("Viewport").At({0, -62}).Size({900, 1330});
    // Being placed in a list makes this grid the list's scrolled content; the grid below it, with
    // no list around it, keeps its own size.
    screen.AddGrid("Content").In("Viewport");
    screen.AddGrid("Standalone").Size({400, 400});
    // What comes after a template draws over it: it is made in its place.
    screen.AddTemplate("Counter", Prefabs::PopupPrefabs::CoinCounter(false));
    screen.AddFill("Over");
    const ScreenBuilder::Built built = screen.Build(root);
    auto* scroll = built.Get<Engine::ScrollRect>("Viewport");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(&scroll->content->gameObject(), built.Object("Viewport/Content"));
    EXPECT_NE(built.Get<Engine::GridLayoutGroup>("Viewport/Content"), nullptr);
    // A pivot of 1 in y is the top edge, so the content hangs from its top and grows downwards as
    // rows are added.
    EXPECT_EQ(scroll->content->pivot.y, 1);
    EXPECT_NE(built.Get<Engine::GridLayoutGroup>("Standalone"), nullptr);
    EXPECT_EQ(built.Object("Standalone")->GetComponent<Engine::RectTransform>()->sizeDelta.x, 400);
    // The root's children are Viewport, Standalone, Counter and Over, in the order declared;
    // Content is not among them, as it sits inside Viewport. Counter is therefore at index 2 and
    // Over at index 3.
    ASSERT_EQ(root->Children().size(), 4u);
    EXPECT_EQ(root->Children()[2], built.Object("Counter"));
    // The path uses the declared name "Counter", while the object keeps its prefab's name. Code
    // that searches by object name has to look for "CoinCounter".
    EXPECT_EQ(built.Object("Counter")->Name(), "CoinCounter");
    EXPECT_EQ(root->Children()[3], built.Object("Over"));
}

// A single AddSwitch() call makes a whole row, so the test looks for each part and for the
// references the slide item needs to move its switch.
TEST_F(ScreenBuilderTest, ASwitchRowIsItsLabelIconAndSlidingSwitchPressedAtOnce) {
    int flips = 0;
    ScreenBuilder screen("Demo");
    screen.AddSwitch("RowRelaxed", "icon_relaxed", "Relaxed")
        .At({0, -100})
        .OnPressAtOnce([&flips] { ++flips; })
        .Silent();
    const ScreenBuilder::Built built = screen.Build(root);
    Engine::GameObject* row = built.Object("RowRelaxed");
    auto* item = row->GetComponent<UI::UISettingsSlideItem>();
    ASSERT_NE(item, nullptr);
    // These two are filled in by the kit, not by the declaration; a row without them could be
    // pressed but would have nothing to slide.
    ASSERT_NE(item->rectSlide, nullptr);
    ASSERT_NE(item->imageSlideOn, nullptr);
    EXPECT_EQ(FindDeep(row, "Label")->GetComponent<Engine::Text>()->text, "Relaxed");
    EXPECT_NE(FindDeep(row, "Icon"), nullptr);
    EXPECT_TRUE(row->GetComponent<UI::BaseButton>()->isButtonSound);
    EXPECT_EQ(row->GetComponent<Engine::RectTransform>()->anchoredPosition.y, -100);
    for (const auto& handler : row->GetComponent<Engine::Button>()->onClick) handler();
    // No frames are stepped between the click and this check, which is what pressing at once
    // means.
    EXPECT_EQ(flips, 1);
}

// Parts such as 'Toggle' and 'Label' are never declared here, yet they have paths and can be
// parents like declared widgets.
TEST_F(ScreenBuilderTest, ThePartsTheKitMakesAreKnownByTheirPathsAndTakeWidgets) {
    ScreenBuilder screen("Demo");
    screen.AddSwitch("RowSymbols", "icon_symbols", "Color symbols");
    // Declared in a part, after the kit's own parts: it draws over the knob.
    screen.AddText("Auto", "AUTO").In("RowSymbols/Toggle").Size({80, 36}).Font(19);
    screen.AddButton("ButtonUndo", "button_round").Size({150, 150}).Icon("icon_undo");
    const ScreenBuilder::Built built = screen.Build(root);
    Engine::GameObject* toggle = built.Object("RowSymbols/Toggle");
    ASSERT_EQ(toggle->Parent(), built.Object("RowSymbols"));
    // The kit makes three parts, with the knob last at index 2; the declared text follows at index
    // 3. If declared widgets were added before the kit's parts, the knob would cover the text.
    ASSERT_EQ(toggle->Children().size(), 4u);
    EXPECT_EQ(toggle->Children()[2], built.Object("RowSymbols/Toggle/Knob"));
    EXPECT_EQ(toggle->Children()[3], built.Object("RowSymbols/Toggle/Auto"));
    EXPECT_EQ(built.Get<Engine::Text>("RowSymbols/Label")->text, "Color symbols");
    EXPECT_EQ(built.Object("ButtonUndo/Icon")->Parent(), built.Object("ButtonUndo"));
    EXPECT_EQ(built.Get<Engine::Image>("ButtonUndo/Icon")->sprite.Name(), "icon_undo");
}

TEST_F(ScreenBuilderTest, AnAlignedTextAndAWidgetSpanningItsParentAreMadeAsDeclared) {
    ScreenBuilder screen("Demo");
    // The anchors run from the parent's left to its right along the bottom edge, so the width is
    // relative: -100 makes the box 100 narrower than its parent, 900 in one 1000 wide. In y the
    // anchors meet, so 196 is the height itself, and the pivot at the bottom puts the lower edge
    // 230 above the parent's.
    screen.AddImage("Box", "text_box")
        .Anchors({0, 0}, {1, 0})
        .Pivot({0.5f, 0})
        .At({0, 230})
        .Size({-100, 196});
    screen.AddText("Name", "Pack 1").In("Box").Align(Engine::Text::Align::Left);
    screen.AddText("Total", "3/30").In("Box").Align(Engine::Text::Align::Right);
    // Declared without Align() to pin the default, which is centred.
    screen.AddText("Plain", "x").In("Box");
    const ScreenBuilder::Built built = screen.Build(root);
    auto* box = built.Get<Engine::RectTransform>("Box");
    EXPECT_EQ(box->anchorMin.x, 0);
    EXPECT_EQ(box->anchorMin.y, 0);
    EXPECT_EQ(box->anchorMax.x, 1);
    EXPECT_EQ(box->anchorMax.y, 0);
    EXPECT_EQ(box->pivot.y, 0);
    EXPECT_EQ(box->sizeDelta.x, -100);
    EXPECT_EQ(box->anchoredPosition.y, 230);
    EXPECT_EQ(built.Get<Engine::Text>("Box/Name")->alignment, Engine::Text::Align::Left);
    EXPECT_EQ(built.Get<Engine::Text>("Box/Total")->alignment, Engine::Text::Align::Right);
    EXPECT_EQ(built.Get<Engine::Text>("Box/Plain")->alignment, Engine::Text::Align::Center);
    // A widget given one anchor keeps both corners on it.
    auto* plain = built.Get<Engine::RectTransform>("Box/Plain");
    EXPECT_EQ(plain->anchorMax.x, 0.5f);
}

// These widgets use plain transforms and sprite renderers in world units instead of rects, and the
// test also pins what they get when sorting, order or size is left out.
TEST_F(ScreenBuilderTest, WorldObjectsSpritesAndCoversAreMadeInWorldUnits) {
    ScreenBuilder screen("Demo");
    // Sorting() on a plain object adds a SortingGroup, which sorts everything beneath it as one.
    // "Pose" has no Sorting() call and must not get a group of its own.
    screen.AddObject("Hand").Sorting("Tutorial", 60);
    screen.AddObject("Pose").In("Hand").At({0.5f, -1});
    screen.AddSprite("Ring", "tap_ring").In("Hand/Pose").At({-0.75f, 0.8f}).Size({1.3f, 1.3f});
    screen.AddSprite("Picture", "hand").In("Hand/Pose").Size({2, 2}).Order(1);
    screen.AddCover("Dim", "overlay").Color({0, 0, 0, 0.5f}).Sorting("Tutorial", -100);
    screen.AddCover("Wide", "bg_screen").Size({9, 16});
    const ScreenBuilder::Built built = screen.Build(root);

    auto* group = built.Get<Engine::SortingGroup>("Hand");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingLayerName, "Tutorial");
    EXPECT_EQ(group->sortingOrder, 60);
    EXPECT_EQ(built.Get<Engine::SortingGroup>("Hand/Pose"), nullptr);
    // The root has a RectTransform, but objects made by AddObject() do not take one; At() sets
    // their local position instead.
    EXPECT_EQ(built.Get<Engine::RectTransform>("Hand/Pose"), nullptr);
    EXPECT_EQ(built.Object("Hand/Pose")->transform().LocalPosition().y, -1);
    auto* ring = built.Get<Engine::SpriteRenderer>("Hand/Pose/Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->sprite.Name(), "tap_ring");
    EXPECT_EQ(ring->size.x, 1.3f);
    // Sorting() was not called for this sprite, so it stays on the "Default" layer; its place
    // among the tutorial objects comes from the group on "Hand".
    EXPECT_EQ(ring->sortingLayerName, "Default");
    EXPECT_EQ(ring->transform().LocalPosition().x, -0.75f);
    EXPECT_EQ(built.Get<Engine::SpriteRenderer>("Hand/Pose/Picture")->sortingOrder, 1);

    auto* dim = built.Get<Engine::SpriteRenderer>("Dim");
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->sortingLayerName, "Tutorial");
    EXPECT_EQ(dim->sortingOrder, -100);
    EXPECT_EQ(dim->color.a, 0.5f);
    // A cover is a sprite with a ScreenBackground beside it, which must point at the renderer on
    // the same object.
    auto* fitter = built.Get<UI::ScreenBackground>("Dim");
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->spriteRenderer, dim);
    // Without Size() the picture counts as square. For "Wide" the size {9, 16} gives width over
    // height, 9 / 16 = 0.5625.
    EXPECT_EQ(fitter->pictureAspect, 1);
    EXPECT_EQ(built.Get<UI::ScreenBackground>("Wide")->pictureAspect, 9.0f / 16.0f);
}

TEST_F(ScreenBuilderTest, TheWinPopupShowsTheCoinsAWinEarns) {
    Engine::GameObject* popup = Engine::Instantiate(Prefabs::PopupPrefabs::LevelWinPopup(), root);
    Engine::GameObject* amount = FindDeep(popup, "Amount");
    ASSERT_NE(amount, nullptr);
    // The expected text is built from the same constant, so a new reward needs no change here: a
    // value of 50 would have to show as "+50". A number typed into the prefab would fail once the
    // constant moved.
    EXPECT_EQ(amount->GetComponent<Engine::Text>()->text,
              "+" + std::to_string(Data::Const::CoinNumEarnOnWinLevel));
}

}  // namespace
}  // namespace Tolvar::Tests
