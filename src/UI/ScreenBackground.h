#pragma once
// The dark screen picture behind the board: a world sprite that keeps covering the camera's
// view, whatever the screen's shape and however far the camera widens for a large board.
// The tutorial's dim layer covers the view the same way (a "cover" of the screen kit).

#include "Engine/Camera.h"
#include "Engine/Component.h"
#include "Engine/Scene.h"
#include "Engine/SpriteRenderer.h"

namespace Tolvar::UI {

class ScreenBackground : public Engine::Component {
  public:
    // Set by the scene builder; none follows the main camera of the moment (for templates
    // made before they know their scene's camera).
    Engine::Camera* targetCamera = nullptr;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    // Width over height of the picture (bg_screen is 9:16).
    float pictureAspect = 9.0f / 16.0f;

    // Sizes the picture to cover the camera's view now.
    void Fit();

    // The screen picture in `scene`, behind everything of the world, covering `camera`.
    static ScreenBackground* Create(Engine::Scene& scene, Engine::Camera* camera);

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace Tolvar::UI
