#pragma once
#include "Engine/Component.h"

namespace Lumora {

// Turns its object steadily about z.
class DemoSpinner : public Engine::Component {
  public:
    float degreesPerSecond = 60;

  protected:
    void Update() override;
};

}  // namespace Lumora
