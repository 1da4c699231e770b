/*
 * Builds the opening screen and hands its moving parts to a GameLoading component. The camera and
 * canvas come first, then the ScreenBuilder makes the background, texts and progress bar, and last
 * the controller gets references to the built objects. Nothing here advances the bar: it starts
 * empty, and GameLoading holds the image whose fill shows the progress.
 */
#include "Scenes/LoadingScene.h"

#include "BaseControllers/GameLoading.h"
#include "Data/Const.h"
#include "Engine/Camera.h"
#include "UI/SafeArea.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Scenes {

using W = UI::ScreenKit;

void LoadingScene::Build(Engine::Scene& scene) {
    Engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographicSize = Data::Const::DefaultOthoSize;
    camera->backgroundColor = {0.05f, 0.06f, 0.14f, 1};

    Engine::Canvas* canvas = W::CreateCanvas(scene, "Canvas");
    UI::ScreenBuilder screen("Loading");
    screen.AddImage("Background", "bg_screen").Stretch();
    screen.AddFill("SafeArea");
    screen.AddText("Title", "LUMORA")
        .In("SafeArea")
        .At({0, 260})
        .Size({900, 200})
        .Font(150)
        .Color({1.0f, 0.93f, 0.55f, 1})
        .Bold();
    screen.AddText("Subtitle", "Guide the light")
        .In("SafeArea")
        .At({0, 120})
        .Size({900, 90})
        .Font(56)
        .Color({0.75f, 0.85f, 1.0f, 1});
    screen.AddText("TextLoading", "Loading...")
        .In("SafeArea")
        .Anchor(W::Bottom)
        .At({0, 420})
        .Size({800, 90})
        .Font(56)
        .Color(Engine::Color::White());
    screen.AddImage("Slider", "bar_bg")
        .In("SafeArea")
        .Anchor(W::Bottom)
        .At({0, 300})
        .Size({800, 100});
    // The same size as the bar's background, so a full bar covers it exactly.
    screen.AddImage("Fill", "bar_fill").In("SafeArea/Slider").Size({800, 100});
    const UI::ScreenBuilder::Built built = screen.Build(&canvas->gameObject());

    built.Get<Engine::Image>("Background")->raycastTarget = true;
    built.Object("SafeArea")->AddComponent<UI::SafeArea>();
    auto* barFill = built.Get<Engine::Image>("SafeArea/Slider/Fill");
    // The image keeps its full size and progress is shown by how much of it is drawn: a fillAmount
    // of 0.25 would show 200 of its 800 units. It starts at 0 so that the first frame shows an
    // empty bar.
    barFill->fillMethod = Engine::Image::FillMethod::Horizontal;
    barFill->fillOrigin = 0;
    barFill->fillAmount = 0;

    // The controller has an object of its own, outside the canvas, and reaches the interface only
    // through the three references below.
    Engine::GameObject* controller = scene.CreateGameObject("GameLoading");
    auto* loading = controller->AddComponent<UI::GameLoading>();
    loading->textLoadingGo = built.Object("SafeArea/TextLoading");
    loading->sliderGO = built.Object("SafeArea/Slider");
    loading->imageSliderFront = barFill;
}

}  // namespace Tolvar::Scenes
