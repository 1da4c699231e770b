#pragma once
// The shared press behaviour of a button: click sound, a short grow-and-return, further presses
// ignored while it runs, then the bound callbacks.

#include <functional>
#include <vector>

#include "Engine/Component.h"

namespace Tolvar::UI {

class BaseButton : public Engine::Component {
  public:
    // Run when the press animation has ended.
    std::vector<std::function<void()>> completedAnimCallback;
    // Size of the pressed button in percent of its size before the press.
    float percentScale = 110;
    // True makes the press silent (for switches that play their own feedback).
    bool isButtonSound = false;

    // Grows and returns to the size before the press.
    void OnClicked();
    // Grows and stays at the pressed size.
    void OnClickedWithTargetScale();

    bool IsAnimRun() const { return isAnimRun; }

  private:
    // Steps shared by both presses; false when the press is ignored.
    bool BeginPress();
    void RunCompletedAnimCallback();

    bool isAnimRun = false;
};

}  // namespace Tolvar::UI
