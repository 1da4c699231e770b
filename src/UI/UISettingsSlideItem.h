#pragma once
// A sliding on/off switch: the knob slides to one end and the "on" look fades in or out.

#include "Engine/Component.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

class UISettingsSlideItem : public Engine::Component {
  public:
    // Horizontal anchored position of the knob when on; the mirror value when off.
    static constexpr float anchorPosXOn = 27.8f;

    // Set by the prefab.
    Engine::RectTransform* rectSlide = nullptr;
    Engine::Image* imageSlideOn = nullptr;

    void Refresh(bool enable);

  private:
    // A flip during the previous slide replaces it, so the knob never fights two tweens.
    Engine::Tween fadeTween;
    Engine::Tween slideTween;
};

}  // namespace Tolvar::UI
