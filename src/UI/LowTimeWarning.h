#pragma once
// The countdown's warning: in its last seconds the time display turns red, pulses once a second
// and ticks, as long as the countdown runs. It only watches the goal tracker; paused, won or
// revived, the display is as it was.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Graphic.h"
#include "Engine/Math.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

class LowTimeWarning : public Engine::Component {
  public:
    // Set by the HUD builder: what turns red, and the object that pulses.
    std::vector<Engine::Graphic*> tinted;
    Engine::Transform* pulseTransform = nullptr;
    Engine::Color warningColor{1.0f, 0.27f, 0.25f, 1.0f};
    float pulseScale = 1.18f;

    // Whether the red phase shows.
    bool IsWarning() const { return warning; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetWarning(bool on);
    void Pulse();

    std::vector<Engine::Color> normalColors;
    bool warning = false;
    int lastSecond = -1;
    Engine::Tween pulseTween;
};

}  // namespace Tolvar::UI
