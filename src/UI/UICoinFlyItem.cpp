/*
 * Runs one coin's flight as a task that grows it, switches its animations and ends by starting a
 * jump tween. Play first cancels the previous flight, then stores the target that JumpInCanvas
 * reads later. Tweens scale the coin's own transform while LateUpdate writes the skeleton's pose
 * to the face.
 */
#include "UI/UICoinFlyItem.h"

#include <algorithm>

#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

namespace Tolvar::UI {

void UICoinFlyItem::Play(Engine::Vec2 currPos, Engine::Vec3 jumpPos, int index) {
    jumpHandle.Stop();
    KillRunningTweens();
    rect->anchoredPosition = currPos;
    jumpToPos = jumpPos;
    ScaleToZero();
    gameObject().SetActive(true);
    // Counting from 1 gives the first coin a grow time of 0.05 s instead of zero.
    jumpHandle = Engine::StartTask(*this, WaitToJump(index + 1));
}

Engine::Task UICoinFlyItem::WaitToJump(int k) {
    // The index staggers the coins: k = 4 grows for 0.2 s, spins from 0.1 s and jumps at about
    // 0.967 s, 0.075 s after k = 3.
    const float growTime = static_cast<float>(k) * 0.05f;
    growTween = Engine::Tweens::Scale(transform(), Engine::Vec3::One(), growTime);
    co_await Engine::Wait::Seconds(growTime * 0.5f);

    skeleton->SetAnimation(0, animRotate, true);
    co_await Engine::Wait::Seconds(growTime + 0.667f);

    skeleton->SetAnimation(0, animIdle, false);
    const float duration = Engine::Random::Range(0.3f, 0.5f);
    // A landed coin is only scaled to zero; its object stays active until ForceHideEffect.
    jumpTween = JumpInCanvas(duration, jumpHeight).OnComplete([this] { ScaleToZero(); });
}

Engine::Sequence UICoinFlyItem::JumpInCanvas(float duration, float height) {
    const float from = rect->anchoredPosition.y;
    const float to = jumpToPos.y;
    const float half = duration * 0.5f;
    Engine::Sequence hops = Engine::Sequence::Create(gameObject());
    // From y 100 to y 40 with height 14, the peak is 114.
    hops.Append(Engine::Tweens::AnchorPosY(*rect, std::max(from, to) + height, half)
                    .SetEase(Engine::Ease::OutQuad));
    hops.Append(Engine::Tweens::AnchorPosY(*rect, to, half).SetEase(Engine::Ease::InQuad));
    Engine::Sequence jump = Engine::Sequence::Create(gameObject());
    jump.Append(hops);
    // Joined to the whole pair of hops, x keeps moving through both the rise and the fall.
    jump.Join(
        Engine::Tweens::AnchorPosX(*rect, jumpToPos.x, duration).SetEase(Engine::Ease::Linear));
    return jump;
}

void UICoinFlyItem::LateUpdate() {
    if (face == nullptr || skeleton == nullptr) return;
    const Engine::SkeletonAnimation::Pose pose = skeleton->CurrentPose();
    face->transform().SetLocalRotationZ(pose.rotation);
    face->transform().SetLocalScale({pose.scale.x, pose.scale.y, 1});
}

void UICoinFlyItem::ScaleToZero() {
    transform().SetLocalScale(Engine::Vec3::Zero());
}

void UICoinFlyItem::KillRunningTweens() {
    growTween.Kill();
    jumpTween.Kill();
}

void UICoinFlyItem::ForceHideEffect() {
    // Killing the tweens alone would not do: a waiting task would wake and start the jump.
    jumpHandle.Stop();
    KillRunningTweens();
    ScaleToZero();
    gameObject().SetActive(false);
}

}  // namespace Tolvar::UI
