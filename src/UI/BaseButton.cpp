/*
 * Runs a button press: BeginPress locks the button and plays the sound, a scale tween follows, and
 * its completion unlocks the button and runs the callbacks. OnClicked grows and shrinks back in
 * 0.05 + 0.05 = 0.1 seconds; OnClickedWithTargetScale has just the first half.
 */
#include "UI/BaseButton.h"

#include "BaseControllers/SoundController.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

namespace {
constexpr float kHalfPressTime = 0.05f;
}

bool BaseButton::BeginPress() {
    // The lock also protects the size: a press accepted midway would take the enlarged scale for
    // the resting one.
    if (isAnimRun) return false;
    if (!isButtonSound) {
        if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxButtonClicked();
    }
    isAnimRun = true;
    return true;
}

void BaseButton::OnClicked() {
    if (!BeginPress()) return;
    const Engine::Vec3 s = transform().LocalScale();
    // At 110 percent, a scale of 1 becomes 1.1 in x and y.
    const Engine::Vec3 pressed{s.x * percentScale / 100, s.y * percentScale / 100, 1};
    Engine::Tweens::Scale(transform(), pressed, kHalfPressTime).OnComplete([this, s] {
        Engine::Tweens::Scale(transform(), s, kHalfPressTime).OnComplete([this] {
            // Unlocked before the callbacks, because the button may no longer exist after them.
            isAnimRun = false;
            RunCompletedAnimCallback();
        });
    });
}

void BaseButton::OnClickedWithTargetScale() {
    if (!BeginPress()) return;
    const Engine::Vec3 s = transform().LocalScale();
    const Engine::Vec3 pressed{s.x * percentScale / 100, s.y * percentScale / 100, 1};
    Engine::Tweens::Scale(transform(), pressed, kHalfPressTime).OnComplete([this] {
        isAnimRun = false;
        RunCompletedAnimCallback();
    });
}

void BaseButton::RunCompletedAnimCallback() {
    // A callback may destroy this button (closing its popup); work on a copy.
    const auto callbacks = completedAnimCallback;
    // Changes a callback makes to the list count from the next press; empty entries are skipped.
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

}  // namespace Tolvar::UI
