#include "Scenes/LoadingScene.h"

#include "BaseControllers/GameLoading.h"
#include "Data/Const.h"
#include "Engine/Camera.h"
#include "UI/SafeArea.h"
#include "UI/ScreenKit.h"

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
    Engine::GameObject* root = &canvas->gameObject();
    W::Stretched(root, "Background")->gameObject().AddComponent<Engine::Image>()->sprite =
        Engine::Sprite("bg_screen");

    Engine::RectTransform* safe = W::Stretched(root, "SafeArea");
    safe->gameObject().AddComponent<UI::SafeArea>();
    Engine::GameObject* panel = &safe->gameObject();

    W::Caption(panel, "Title", "LUMORA", {0, 260}, {900, 200}, 150, {1.0f, 0.93f, 0.55f, 1}, true);
    W::Caption(panel, "Subtitle", "Guide the light", {0, 120}, {900, 90}, 56,
               {0.75f, 0.85f, 1.0f, 1});

    Engine::Text* caption = W::Caption(panel, "TextLoading", "Loading...", {0, 420}, {800, 90}, 56,
                                       Engine::Color::White(), false, W::Bottom);
    Engine::Image* barBack = W::Picture(panel, "Slider", "bar_bg", {0, 300}, {800, 100},
                                        Engine::Color::White(), W::Bottom);
    Engine::Image* barFill =
        W::Picture(&barBack->gameObject(), "Fill", "bar_fill", {0, 0}, {800, 100});
    barFill->fillMethod = Engine::Image::FillMethod::Horizontal;
    barFill->fillOrigin = 0;
    barFill->fillAmount = 0;

    Engine::GameObject* controller = scene.CreateGameObject("GameLoading");
    auto* loading = controller->AddComponent<UI::GameLoading>();
    loading->textLoadingGo = &caption->gameObject();
    loading->sliderGO = &barBack->gameObject();
    loading->imageSliderFront = barFill;
}

}  // namespace Tolvar::Scenes
