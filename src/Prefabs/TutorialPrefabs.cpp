#include "Prefabs/TutorialPrefabs.h"

#include "Data/Const.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/GameObject.h"
#include "Engine/Layers.h"
#include "Engine/RectTransform.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "GamePlay/PointingHand.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"
#include "UI/ScreenKit.h"
#include "UI/UITutorial.h"

namespace Tolvar::Prefabs {

namespace {

using Engine::GameObject;
using Engine::Vec2;

const std::string kTutorialLayer(Data::Const::LayerNameTutorial);

// The hand picture is 2 x 2 units; its fingertip sits at (-0.46, 0.70) of its centre. Shifted
// so that, from the hand's spot one unit right and one down of a block, the fingertip rests on
// the block's lower right, clear of its middle.
constexpr Vec2 kHandPicture{-0.29f, 0.10f};
constexpr Vec2 kFingertip{-0.75f, 0.80f};
// The dim layer, clear until a lesson fades it in.
constexpr Engine::Color kOverlay{0.01f, 0.01f, 0.05f, 0};
// The tutorial's text box: its distance to each side of the screen (980 wide on a 1080-wide
// screen) and its text's inset from the box's sides.
constexpr float kTextBoxSideMargin = 50;
constexpr float kTextInset = 30;
// Where the box's bottom edge stands above the safe area's bottom, clear of the show/hide button
// (150 tall, its centre 125 up).
constexpr float kTextBoxBottom = 230;

GameObject* BuildPointingHand(GameObject* parent) {
    GameObject* root = Engine::CreateGameObject("PointingHand", parent);
    auto* group = root->AddComponent<Engine::SortingGroup>();
    group->sortingLayerName = kTutorialLayer;
    group->sortingOrder = TutorialPrefabs::OrderHand;
    auto* hand = root->AddComponent<GamePlay::PointingHand>();

    UI::ScreenBuilder screen("PointingHand");
    screen.AddObject("Pose");
    screen.AddSprite("TapRing", "tap_ring")
        .In("Pose")
        .At(kFingertip)
        .Size({1.3f, 1.3f})
        .Color({1, 1, 1, 0});  // faded in at each tap
    // Over its ring.
    screen.AddSprite("Hand", "hand").In("Pose").At(kHandPicture).Size({2, 2}).Order(1);
    const UI::ScreenBuilder::Built built = screen.Build(root);
    hand->poseTransform = &built.Object("Pose")->transform();
    hand->tapRing = built.Get<Engine::SpriteRenderer>("Pose/TapRing");

    root->SetActive(false);
    return root;
}

GameObject* BuildTutorialObject(GameObject* parent) {
    GameObject* root = Engine::CreateGameObject("Tutorial", parent);
    auto* tutorial = root->AddComponent<Controller::TutorialManager>();

    UI::ScreenBuilder screen("Tutorial");
    screen.AddTemplate("PointingHand", TutorialPrefabs::PointingHand());
    // The overlay keeps covering whatever the camera shows.
    screen.AddCover("Overlay", "overlay")
        .Color(kOverlay)
        .Sorting(kTutorialLayer, TutorialPrefabs::OrderOverlay);
    // Presses on the dimmed board land here; it lives and dies with the overlay.
    screen.AddObject("PressArea")
        .In("Overlay")
        .Sorting(kTutorialLayer, tutorial->pressAreaOrderBelowBlocks);
    const UI::ScreenBuilder::Built built = screen.Build(root);

    tutorial->skeletonHandObject = built.Object("PointingHand");
    tutorial->spriteOverlay = built.Get<Engine::SpriteRenderer>("Overlay");
    GameObject* pressArea = built.Object("Overlay/PressArea");
    pressArea->SetLayer(Engine::Layers::NameToLayer(kTutorialLayer));
    pressArea->AddComponent<Engine::BoxCollider2D>()->size = {200, 200};
    tutorial->pressArea = pressArea->GetComponent<Engine::SortingGroup>();
    built.Object("Overlay")->SetActive(false);

    tutorial->uiTutorialTemplate = TutorialPrefabs::TutorialTextBox();
    return root;
}

GameObject* BuildTutorialTextBox(GameObject* parent) {
    GameObject* root = &UI::ScreenKit::Stretched(parent, "TutorialTextBox")->gameObject();
    // Kept clear of a home indicator, as the show/hide button below it is.
    root->AddComponent<UI::SafeArea>();
    auto* ui = root->AddComponent<UI::UITutorial>();
    ui->sideMargin = kTextBoxSideMargin;
    ui->boxBottom = kTextBoxBottom;

    UI::ScreenBuilder screen("TutorialTextBox");
    // Below the board, above the show/hide button; presses pass through it to the board. It
    // keeps a margin to the screen's sides, which come closer on tall phones.
    // Its bottom edge stays put; it grows upwards to fit its lines (UITutorial sets the height).
    screen.AddImage("TextBox", "text_box")
        .Anchors({0, 0}, {1, 0})
        .Pivot({0.5f, 0})
        .At({0, kTextBoxBottom})
        .Size({-kTextBoxSideMargin * 2, ui->BoxHeight(1)});
    screen.AddText("Text", "")
        .In("TextBox")
        .Anchors({0, 0.5f}, {1, 0.5f})
        .At({0, 4})
        .Size({-kTextInset * 2, ui->lineHeight})
        .Font(54)
        .Bold();
    const UI::ScreenBuilder::Built built = screen.Build(root);
    ui->textBoxObject = built.Object("TextBox");
    ui->textDesBottom = built.Get<Engine::Text>("TextBox/Text");
    ui->textBoxObject->SetActive(false);
    return root;
}

}  // namespace

Engine::Prefab TutorialPrefabs::PointingHand() {
    return {"PointingHand", BuildPointingHand};
}

Engine::Prefab TutorialPrefabs::TutorialObject() {
    return {"Tutorial", BuildTutorialObject};
}

Engine::Prefab TutorialPrefabs::TutorialTextBox() {
    return {"TutorialTextBox", BuildTutorialTextBox};
}

}  // namespace Tolvar::Prefabs
