#pragma once
// Animates the texture of one laser line: the frames of `textures` at `fps`, at most one frame
// change per game frame.

#include <vector>

#include "Engine/Component.h"
#include "Engine/LineRenderer.h"
#include "Engine/Sprite.h"

class LineController : public Engine::Component {
  public:
    Engine::LineRenderer* linePolyline = nullptr;
    std::vector<Engine::Sprite> textures;  // set by the template
    int animationStep = 0;
    float fps = 30;
    float fpsCounter = 0;

  protected:
    void Awake() override;
    void Update() override;
};
