#pragma once
// The animated pointing hand: put on any point of the board (a block's centre), it stands one
// cell-half to the lower right with its fingertip on the block and keeps tapping it, so a
// player sees what to press. The tutorial points with it; a hint can reuse it.

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"

namespace Tolvar::GamePlay {

class PointingHand : public Engine::Component {
  public:
    // Set by the template.
    // The part that moves: the hand picture and its tap ring hang below it.
    Engine::Transform* poseTransform = nullptr;
    // A ring that flashes outward under the fingertip at each tap; optional.
    Engine::SpriteRenderer* tapRing = nullptr;
    // From the point shown to where the hand stands (world units).
    Engine::Vec3 offsetFromTarget{1, -1, 0};
    // Towards the fingertip, in the hand's own frame: the way a tap pushes it.
    Engine::Vec2 pressDirection{-0.45f, 0.45f};
    float pressDistance = 0.35f;
    float pressScale = 0.88f;
    float pressTime = 0.22f;
    float releaseTime = 0.18f;
    float holdTime = 0.6f;

    // Shows the hand pointing at `target` (a world position) and starts tapping.
    void ShowAt(Engine::Vec3 target);
    // Taps at the point over and over: press, ring, release, hold.
    void PlayTap();
    void Hide();

    bool IsShowing() const;
    // The point the hand shows (its position minus the offset).
    Engine::Vec3 Target() const;
    bool IsTapping() const { return tapping; }

  protected:
    void OnDisable() override;

  private:
    void StopAnimation();
    void ResetPose();
    void FlashRing();

    Engine::Tween animation;
    Engine::Tween ringTween;
    Engine::Tween ringFade;
    bool tapping = false;
};

}  // namespace Tolvar::GamePlay
