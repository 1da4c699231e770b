/*
 * Places the hand beside a target and loops a tap on it with tweens. ShowAt and PlayTap start the
 * loop; every start and stop goes through StopAnimation, which kills the tweens and restores the
 * rest pose, so a new tap begins from a known state.
 */
#include "GamePlay/PointingHand.h"

#include "Engine/Ease.h"
#include "Engine/GameObject.h"

namespace Tolvar::GamePlay {

namespace {
// Scales to the wanted length; a zero direction gives no movement instead of a division by zero.
// The default press of (-0.45, 0.45) over 0.35 becomes about (-0.25, 0.25).
Engine::Vec2 Along(Engine::Vec2 direction, float length) {
    const float l = direction.Length();
    return l > 0 ? direction * (length / l) : Engine::Vec2(0, 0);
}
}  // namespace

void PointingHand::ShowAt(Engine::Vec3 target) {
    transform().SetPosition(target + offsetFromTarget);
    gameObject().SetActive(true);
    PlayTap();
}

void PointingHand::Hide() {
    StopAnimation();
    gameObject().SetActive(false);
}

bool PointingHand::IsShowing() const {
    return gameObject().ActiveInHierarchy();
}

Engine::Vec3 PointingHand::Target() const {
    return transform().Position() - offsetFromTarget;
}

// Covers the hand being disabled by something other than Hide.
void PointingHand::OnDisable() {
    StopAnimation();
}

void PointingHand::StopAnimation() {
    animation.Kill();
    ringTween.Kill();
    ringFade.Kill();
    tapping = false;
    // Comes after the kills, so no running tween can move the pose again.
    ResetPose();
}

void PointingHand::ResetPose() {
    if (poseTransform != nullptr) {
        poseTransform->SetLocalPosition(Engine::Vec3::Zero());
        poseTransform->SetLocalScale(Engine::Vec3::One());
    }
    if (tapRing != nullptr) tapRing->color.a = 0;
}

void PointingHand::PlayTap() {
    StopAnimation();
    if (poseTransform == nullptr) return;
    tapping = true;
    const Engine::Vec2 d = Along(pressDirection, pressDistance);
    Engine::Transform& pose = *poseTransform;
    Engine::Sequence sequence = Engine::Sequence::Create(gameObject());
    // With the default times one loop lasts 0.22 + 0.18 + 0.6 = 1 second, and the ring's 0.45 s
    // flash ends before the next one.
    sequence
        .Append(Engine::Tweens::LocalMove(pose, Engine::Vec3(d.x, d.y, 0), pressTime)
                    .SetEase(Engine::Ease::InQuad))
        .Join(Engine::Tweens::Scale(pose, pressScale, pressTime).SetEase(Engine::Ease::InQuad))
        .AppendCallback([this] { FlashRing(); })
        .Append(Engine::Tweens::LocalMove(pose, Engine::Vec3::Zero(), releaseTime))
        .Join(Engine::Tweens::Scale(pose, 1.0f, releaseTime))
        .AppendInterval(holdTime)
        .SetLoops(-1);
    animation = sequence;
}

void PointingHand::FlashRing() {
    if (tapRing == nullptr) return;
    ringTween.Kill();
    ringFade.Kill();
    Engine::Transform& ring = tapRing->transform();
    ring.SetLocalScale(Engine::Vec3(0.4f, 0.4f, 1));
    tapRing->color.a = 0.9f;
    ringTween = Engine::Tweens::Scale(ring, Engine::Vec3(1.3f, 1.3f, 1), 0.45f);
    ringFade = Engine::Tweens::Fade(*tapRing, 0.0f, 0.45f);
}

}  // namespace Tolvar::GamePlay
