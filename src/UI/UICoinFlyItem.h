#pragma once
// One coin of the coin-flight effect: pops up at its place, spins, then jumps onto the counter's
// coin icon. The coin lives on a canvas, so its flight runs in the canvas plane (anchored
// positions in reference pixels) rather than in world space, and its picture follows the pose
// of its skeleton animation.

#include <string>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/RectTransform.h"
#include "Engine/SkeletonAnimation.h"
#include "Engine/Task.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

class UICoinFlyItem : public Engine::Component {
  public:
    // Set by the prefab.
    Engine::RectTransform* rect = nullptr;
    Engine::SkeletonAnimation* skeleton = nullptr;
    // The drawn picture; takes the skeleton's pose (spin, pulse) every frame. May be null.
    Engine::GameObject* face = nullptr;
    std::string animRotate = "rotate";
    std::string animIdle = "idle";
    // Height of the hop in reference pixels: 0.2 world units of the gameplay camera.
    float jumpHeight = 14;

    // `currPos` and `jumpPos` are anchored positions in the coin's parent; `index` is the
    // coin's place in the effect's list, counted from 0.
    void Play(Engine::Vec2 currPos, Engine::Vec3 jumpPos, int index);
    void ForceHideEffect();

    Engine::Vec3 JumpToPos() const { return jumpToPos; }

  protected:
    void LateUpdate() override;

  private:
    void ScaleToZero();
    Engine::Task WaitToJump(int k);
    // One hop from the current anchored position to `jumpToPos`, as the world-space jump does:
    // up to the higher end plus the height (out-quad) and down (in-quad), each half the time,
    // while x moves linearly for the whole time.
    Engine::Sequence JumpInCanvas(float duration, float height);
    // A replay or a forced hide stops the grow and the jump of the previous flight.
    void KillRunningTweens();

    Engine::Vec3 jumpToPos;
    Engine::TaskHandle jumpHandle;
    Engine::Tween growTween;
    Engine::Tween jumpTween;
};

}  // namespace Tolvar::UI
