/*
 * Sizes the background picture to cover the camera's whole view and centres it on the camera,
 * keeping its own depth.
 */
#include "Scenes/ScreenBackground.h"

#include "Engine/Transform.h"

namespace Tolvar::Scenes {

void ScreenBackground::Fit() {
    Engine::Camera* camera = targetCamera != nullptr ? targetCamera : Engine::Camera::Main();
    if (camera == nullptr || spriteRenderer == nullptr) return;
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float aspect = camera->Aspect();
    // Without a usable aspect the view is taken to have the picture's shape.
    const float viewWidth = viewHeight * (aspect > 0 ? aspect : pictureAspect);
    // Cover: the picture keeps its shape and overflows the view on one side at most.
    float height = viewHeight;
    // For example, with a picture aspect of 0.5 and a view 6 wide and 10 high, the width of 5
    // falls short, so the picture becomes 6 by 12.
    float width = height * pictureAspect;
    if (width < viewWidth) {
        width = viewWidth;
        height = width / pictureAspect;
    }
    spriteRenderer->size = {width, height};
    const Engine::Vec3 cameraPosition = camera->transform().Position();
    transform().SetPosition({cameraPosition.x, cameraPosition.y, transform().Position().z});
}

}  // namespace Tolvar::Scenes
