/*
 * Breaks a crystal when a beam of its own colour reaches it, and makes it whole again. OnMatching
 * marks it broken at once and shrinks the body. DisableBlock follows when the shrink ends, or
 * straight away without a body, to report the goal, hide the body and fade the floor. Restore
 * undoes the crystal's own part of this.
 */
#include "GamePlay/Controllers/BlockTarget.h"

#include "BaseControllers/SoundController.h"
#include "Data/Const.h"
#include "Data/GameSettings.h"
#include "Engine/GameObject.h"
#include "Engine/Haptics.h"
#include "GamePlay/Controllers/GamePlayController.h"
#include "GamePlay/Controllers/TargetController.h"

namespace Tolvar::Controller {

void BlockTarget::OnMatching(Data::BlockColor matchingColor) {
    if (matchingColor != CurrentColor()) return;
    isBroken = true;
    if (auto* play = GamePlayController::Instance()) {
        play->PlayingBreakParticle(transform().Position(), CurrentColor());
    }
    if (auto* sound = SoundController::Instance()) sound->PlaySfxBreakTwo();
    if (transformShape != nullptr) {
        shrinkTween =
            Engine::Tweens::Scale(*transformShape, Engine::Vec3::Zero(), 0.2f).OnComplete([this] {
                DisableBlock();
            });
    } else {
        DisableBlock();
    }
    if (Data::GameSettings::VibrateEnabled()) Engine::Haptics::Pop();
}

void BlockTarget::DisableBlock() {
    if (targetController != nullptr) targetController->OnAchieveTheGoal(CurrentColorInt());
    if (transformShape != nullptr) transformShape->gameObject().SetActive(false);
    if (spriteGrass != nullptr) {
        // Kept before the fade starts, because Restore needs the alpha the floor had while the
        // crystal stood.
        floorAlpha = spriteGrass->color.a;
        fadeTween = Engine::Tweens::Fade(*spriteGrass, 0.0f, Data::Const::TimeColorFade);
    }
}

void BlockTarget::Restore() {
    if (!isBroken) return;
    isBroken = false;
    // Both tweens stop first, since a running one would go on changing the scale or alpha set
    // below.
    shrinkTween.Kill();
    fadeTween.Kill();
    if (transformShape != nullptr) {
        transformShape->gameObject().SetActive(true);
        transformShape->SetLocalScale(Engine::Vec3::One());
    }
    if (spriteGrass != nullptr) spriteGrass->color.a = floorAlpha;
    SetCurrentState(Data::BlockState::Idle);
    if (colliderTap2D != nullptr) colliderTap2D->SetEnabled(true);
}

bool BlockTarget::IsAnimatingBreak() const {
    return shrinkTween.IsActive() || fadeTween.IsActive();
}

}  // namespace Tolvar::Controller
