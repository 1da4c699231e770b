/*
 * Builds the loading screen: a camera, a canvas with the picture, title, caption and empty
 * progress bar, and a separate object carrying GameLoading. Build only sets the starting state;
 * GameLoading is given the caption, the bar and its fill, through which the display can change
 * later.
 */
#include "Scenes/LoadingScene.h"

#include "BaseControllers/GameLoading.h"
#include "Data/Const.h"
#include "Engine/Camera.h"
#include "Scenes/SceneWidgets.h"
#include "UI/SafeArea.h"

namespace Tolvar::Scenes {

using W = SceneWidgets;

void LoadingScene::Build(Engine::Scene& scene) {
    Engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = Data::Const::DefaultOthoSize;
    camera->backgroundColor = {0.05f, 0.06f, 0.14f, 1};

    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas");
    Engine::GameObject* root = &canvas->gameObject();
    // Parented to the canvas root and not to SafeArea, so the picture fills the whole canvas
    // whatever SafeArea does to its own rectangle.
    W::CreateStretched(root, "Background")->gameObject().AddComponent<Engine::Image>()->sprite =
        Engine::Sprite("bg_screen");

    Engine::RectTransform* safe = W::CreateStretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::GameObject* panel = &safe->gameObject();

    W::CreateText(panel, "Title", "LUMORA", W::Center, {0, 260}, {900, 200}, 150,
                  {1.0f, 0.93f, 0.55f, 1}, true);
    W::CreateText(panel, "Subtitle", "Guide the light", W::Center, {0, 120}, {900, 90}, 56,
                  {0.75f, 0.85f, 1.0f, 1});

    Engine::Text* caption = W::CreateText(panel, "TextLoading", "Loading...", W::Bottom, {0, 420},
                                          {800, 90}, 56, Engine::Color::White());
    Engine::Image* barBack =
        W::CreateImage(panel, "Slider", "bar_bg", W::Bottom, {0, 300}, {800, 100});
    Engine::Image* barFill =
        W::CreateImage(&barBack->gameObject(), "Fill", "bar_fill", W::Center, {0, 0}, {800, 100});
    // The fill is as large as the bar and is revealed by fillAmount: 0 shows nothing, 0.25 would
    // show 200 of the 800 pixels.
    barFill->fillMethod = Engine::Image::FillMethod::Horizontal;
    barFill->fillOrigin = 0;
    barFill->fillAmount = 0;

    Engine::GameObject* controller = scene.CreateGameObject("GameLoading");
    auto* loading = controller->AddComponent<UI::GameLoading>();
    loading->textLoadingGo = &caption->gameObject();
    // The fill is a child of this object, so switching it off hides both.
    loading->sliderGO = &barBack->gameObject();
    loading->imageSliderFront = barFill;
}

}  // namespace Tolvar::Scenes
