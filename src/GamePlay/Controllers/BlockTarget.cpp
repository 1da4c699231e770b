/*
 * Plays out the break of a crystal struck by its own colour and reports it to the goal. OnMatching
 * marks it broken and starts particles, sound and a shrink. DisableBlock follows when the shrink
 * ends, or at once if there is no body, and it reports the goal, hides the body and fades the
 * floor overlay.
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
        fadeTween = Engine::Tweens::Fade(*spriteGrass, 0.0f, Data::Const::TimeColorFade);
    }
}

// The fade starts when the shrink completes, so both tweens are needed to cover the whole break.
bool BlockTarget::IsAnimatingBreak() const {
    return shrinkTween.IsActive() || fadeTween.IsActive();
}

}  // namespace Tolvar::Controller
