/*
 * Sizes a world sprite to cover an orthographic camera's view and centres it there. Create builds
 * one with a very low sorting order; Fit, run again in each LateUpdate, follows later changes of
 * the camera.
 */
#include "UI/ScreenBackground.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Tolvar::UI {

ScreenBackground* ScreenBackground::Create(Engine::Scene& scene, Engine::Camera* camera) {
    Engine::GameObject* object = scene.CreateGameObject("ScreenBackground");
    object->transform().SetLocalPosition({0, 0, 5});
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::Sprite("bg_screen");
    renderer->sortingOrder = -1000;
    auto* fitter = object->AddComponent<ScreenBackground>();
    fitter->targetCamera = camera;
    fitter->spriteRenderer = renderer;
    fitter->Fit();
    return fitter;
}

void ScreenBackground::Fit() {
    Engine::Camera* camera = targetCamera != nullptr ? targetCamera : Engine::Camera::Main();
    if (camera == nullptr || spriteRenderer == nullptr) return;
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float aspect = camera->Aspect();
    // Without a usable aspect the view is taken to have the picture's own shape.
    const float viewWidth = viewHeight * (aspect > 0 ? aspect : pictureAspect);
    // Cover: the picture keeps its shape and overflows the view on one side at most.
    float height = viewHeight;
    float width = height * pictureAspect;
    // With orthographicSize 5 and aspect 0.75 the view is 7.5 by 10; a 9:16 picture 10 high is
    // only 5.625 wide, so it grows to 7.5 by 13.33.
    if (width < viewWidth) {
        width = viewWidth;
        height = width / pictureAspect;
    }
    spriteRenderer->size = {width, height};
    const Engine::Vec3 cameraPosition = camera->transform().Position();
    transform().SetPosition({cameraPosition.x, cameraPosition.y, transform().Position().z});
}

}  // namespace Tolvar::UI
