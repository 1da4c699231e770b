/*
 * Moves the switch to a state over 0.2 seconds, killing both earlier tweens first; off puts the
 * knob at -27.8.
 */
#include "UI/UISettingsSlideItem.h"

namespace Tolvar::UI {

void UISettingsSlideItem::Refresh(bool enable) {
    fadeTween.Kill();
    slideTween.Kill();
    fadeTween = Engine::Tweens::Fade(*imageSlideOn, enable ? 1.0f : 0.0f, 0.2f);
    slideTween =
        Engine::Tweens::AnchorPosX(*rectSlide, enable ? anchorPosXOn : -anchorPosXOn, 0.2f);
}

}  // namespace Tolvar::UI
