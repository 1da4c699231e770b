/*
 * Reads the countdown each frame and compares it with the state of the frame before, so the
 * colours change only when the warning starts or ends, and the pulse and tick come once per
 * displayed second. Start saves the normal colours that SetWarning later puts back.
 */
#include "UI/LowTimeWarning.h"

#include "Engine/ReducedMotion.h"

#include "BaseControllers/SoundController.h"
#include "Data/Const.h"
#include "GamePlay/Controllers/TargetController.h"

namespace Tolvar::UI {

using Controller::TargetController;

namespace {
constexpr float kPulseUp = 0.12f;
constexpr float kPulseDown = 0.3f;
}  // namespace

void LowTimeWarning::Start() {
    for (Engine::Graphic* graphic : tinted) normalColors.push_back(graphic->color);
}

void LowTimeWarning::Update() {
    TargetController* target = TargetController::Instance();
    const bool running = target != nullptr && target->IsCountingDown() && !target->IsUntimed();
    const int seconds = running ? target->TimeCountDown() : -1;
    const bool low = running && seconds <= Data::Const::LowTimeSeconds;
    if (low != warning) SetWarning(low);
    // lastSecond is -1 outside the warning, so entering it again pulses even at the second it
    // stopped on.
    if (low && seconds != lastSecond) {
        Pulse();
        // The lose popup's own ticking takes over once the time shows 00:00.
        if (seconds > 0) {
            if (auto* sound = Controller::SoundController::Instance()) sound->PlaySfxLowTime();
        }
    }
    lastSecond = low ? seconds : -1;
}

void LowTimeWarning::SetWarning(bool on) {
    warning = on;
    for (size_t i = 0; i < tinted.size() && i < normalColors.size(); ++i) {
        tinted[i]->color = on ? warningColor : normalColors[i];
    }
    if (!on && pulseTransform != nullptr) {
        pulseTween.Kill();
        pulseTransform->SetLocalScale(Engine::Vec3::One());
    }
}

void LowTimeWarning::Pulse() {
    // With reduced motion the clock only changes colour.
    if (pulseTransform == nullptr || Engine::ReducedMotion::On()) return;
    pulseTween.Kill();
    pulseTransform->SetLocalScale(Engine::Vec3::One());
    Engine::Transform* pulsed = pulseTransform;
    pulseTween = Engine::Tweens::Scale(*pulsed, pulseScale, kPulseUp).OnComplete([this, pulsed] {
        // pulseTween now holds the shrinking half, so a Kill from Pulse or SetWarning stops
        // whichever half is running.
        pulseTween = Engine::Tweens::Scale(*pulsed, 1.0f, kPulseDown);
    });
}

}  // namespace Tolvar::UI
