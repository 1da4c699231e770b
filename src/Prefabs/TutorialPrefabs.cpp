#include "Prefabs/TutorialPrefabs.h"

#include "Data/Const.h"
#include "Engine/BoxCollider2D.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Layers.h"
#include "Engine/RectTransform.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "GamePlay/Controllers/TutorialManager.h"
#include "GamePlay/PointingHand.h"
#include "Scenes/ScreenBackground.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"
#include "UI/UITutorial.h"

namespace Tolvar::Prefabs {

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using W = UI::ScreenKit;

const std::string kTutorialLayer(Data::Const::LayerNameTutorial);

// The hand picture is 2 x 2 units; its fingertip sits at (-0.46, 0.70) of its centre. Shifted
// so that, from the hand's spot one unit right and one down of a block, the fingertip rests on
// the block's lower right, clear of its middle.
constexpr Vec3 kHandPicture{-0.29f, 0.10f, 0};
constexpr Vec3 kFingertip{-0.75f, 0.80f, 0};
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

    GameObject* pose = Engine::CreateGameObject("Pose", root);
    hand->poseTransform = &pose->transform();
    GameObject* ring = Engine::CreateGameObject("TapRing", pose);
    ring->transform().SetLocalPosition(kFingertip);
    auto* ringSprite = ring->AddComponent<Engine::SpriteRenderer>();
    ringSprite->sprite = Engine::Sprite("tap_ring");
    ringSprite->size = {1.3f, 1.3f};
    ringSprite->color.a = 0;
    hand->tapRing = ringSprite;
    GameObject* picture = Engine::CreateGameObject("Hand", pose);
    picture->transform().SetLocalPosition(kHandPicture);
    auto* handSprite = picture->AddComponent<Engine::SpriteRenderer>();
    handSprite->sprite = Engine::Sprite("hand");
    handSprite->size = {2, 2};
    handSprite->sortingOrder = 1;  // over its ring

    root->SetActive(false);
    return root;
}

GameObject* BuildTutorialObject(GameObject* parent) {
    GameObject* root = Engine::CreateGameObject("Tutorial", parent);
    auto* tutorial = root->AddComponent<Controller::TutorialManager>();

    GameObject* hand = Engine::Instantiate(TutorialPrefabs::PointingHand(), root);
    tutorial->skeletonHandObject = hand;

    // The overlay keeps covering whatever the camera shows.
    GameObject* overlay = Engine::CreateGameObject("Overlay", root);
    auto* overlaySprite = overlay->AddComponent<Engine::SpriteRenderer>();
    overlaySprite->sprite = Engine::Sprite("overlay");
    overlaySprite->color = {0.01f, 0.01f, 0.05f, 0};
    overlaySprite->sortingLayerName = kTutorialLayer;
    overlaySprite->sortingOrder = TutorialPrefabs::OrderOverlay;
    auto* fitter = overlay->AddComponent<Scenes::ScreenBackground>();
    fitter->spriteRenderer = overlaySprite;
    fitter->pictureAspect = 1;
    tutorial->spriteOverlay = overlaySprite;

    // Presses on the dimmed board land here; it lives and dies with the overlay.
    GameObject* pressArea = Engine::CreateGameObject("PressArea", overlay);
    pressArea->SetLayer(Engine::Layers::NameToLayer(kTutorialLayer));
    pressArea->AddComponent<Engine::BoxCollider2D>()->size = {200, 200};
    auto* pressGroup = pressArea->AddComponent<Engine::SortingGroup>();
    pressGroup->sortingLayerName = kTutorialLayer;
    pressGroup->sortingOrder = tutorial->pressAreaOrderBelowBlocks;
    tutorial->pressArea = pressGroup;
    overlay->SetActive(false);

    tutorial->uiTutorialTemplate = TutorialPrefabs::TutorialTextBox();
    return root;
}

GameObject* BuildTutorialTextBox(GameObject* parent) {
    GameObject* root = &W::Stretched(parent, "TutorialTextBox")->gameObject();
    // Kept clear of a home indicator, as the show/hide button below it is.
    root->AddComponent<UI::SafeArea>();
    auto* ui = root->AddComponent<UI::UITutorial>();
    // Below the board, above the show/hide button; presses pass through it to the board. It
    // keeps a margin to the screen's sides, which come closer on tall phones.
    // Its bottom edge stays put; it grows upwards to fit its lines (UITutorial sets the height).
    Engine::Image* box =
        W::Picture(root, "TextBox", "text_box", {0, kTextBoxBottom}, {980, ui->BoxHeight(1)});
    Engine::RectTransform* boxRect = box->GetComponent<Engine::RectTransform>();
    boxRect->SetAnchors({0, 0}, {1, 0});
    boxRect->pivot = {0.5f, 0};
    boxRect->sizeDelta.x = -kTextBoxSideMargin * 2;
    ui->sideMargin = kTextBoxSideMargin;
    ui->boxBottom = kTextBoxBottom;
    box->raycastTarget = false;
    Engine::Text* text = W::Caption(&box->gameObject(), "Text", "", {0, 4}, {920, ui->lineHeight},
                                    54, W::TextLight, true);
    Engine::RectTransform* textRect = text->GetComponent<Engine::RectTransform>();
    textRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    textRect->sizeDelta.x = -kTextInset * 2;
    ui->textBoxObject = &box->gameObject();
    ui->textDesBottom = text;
    box->gameObject().SetActive(false);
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
