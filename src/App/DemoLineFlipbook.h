#pragma once
#include <string>
#include <vector>

#include "Engine/Component.h"

namespace Engine {
class LineRenderer;
}

namespace Lumora {

// Animates a line's texture by cycling through sprite frames.
class DemoLineFlipbook : public Engine::Component {
  public:
    Engine::LineRenderer* line = nullptr;
    std::vector<std::string> frames;
    float framesPerSecond = 30;

  protected:
    void Update() override;

  private:
    float time_ = 0;
};

}  // namespace Lumora
