#pragma once
// Tweens: animate a value of an object over time, with ease, start delay, loops, completion
// callbacks and kill. A tween whose target object is destroyed dies silently (no callback).
// Start values are taken when the tween starts (after its delay). Tweens advance once per frame
// after Update and tasks, in game time.
//
//   Engine::Tweens::Scale(transform(), Vec3::One(), 0.3f).SetDelay(0.5f).OnComplete([this] {...});
//   auto seq = Engine::Sequence::Create(gameObject());
//   seq.Append(Tweens::MoveY(t, 2.2f, 0.5f)).Join(Tweens::MoveX(t, 4, 1)).OnComplete(...);

#include <functional>
#include <memory>

#include "Engine/Ease.h"
#include "Engine/Math.h"

namespace Engine {

class GameObject;
class Transform;
class SpriteRenderer;
class Image;
class Text;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class LineRenderer;

namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a running tween or sequence. Copies refer to the same tween.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops = -1: forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween where it is; with complete = true it first jumps to the end and runs its
    // completion callback.
    void Kill(bool complete = false);
    bool IsActive() const;
    // Seconds of one cycle (a sequence: its whole length), delay excluded.
    float Duration() const;
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenState>& State() const { return state_; }

  private:
    std::shared_ptr<detail::TweenState> state_;
};

// Parts run one after another (Append) or alongside the part appended last (Join).
// A sequence's own timeline is linear unless SetEase says otherwise; its parts keep their eases.
// A tween starts advancing with the frame after the one it was made in.
class Sequence {
  public:
    static Sequence Create(GameObject& owner);
    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    void Kill(bool complete = false);
    Tween AsTween() const { return tween_; }
    operator Tween() const { return tween_; }

  private:
    Tween tween_;
};

namespace Tweens {
// Generic: animates from the getter's value at start to `to`; `owner` bounds its life.
Tween Float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
            float to, float duration);

Tween Move(Transform& t, Vec3 to, float duration);  // world position
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);  // local scale
Tween Scale(Transform& t, float to, float duration);
// Turns the local z rotation the short way round (like a quaternion tween) and ends exactly
// on `toDegrees`.
Tween LocalRotateZ(Transform& t, float toDegrees, float duration);
Tween Fade(SpriteRenderer& r, float toAlpha, float duration);
Tween Fade(Image& image, float toAlpha, float duration);
Tween Fade(Text& text, float toAlpha, float duration);
Tween Fade(CanvasGroup& group, float toAlpha, float duration);
Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);
Tween AnchorPosX(RectTransform& rect, float to, float duration);
Tween AnchorPosY(RectTransform& rect, float to, float duration);
Tween VerticalNormalizedPos(ScrollRect& scroll, float to, float duration);
Tween Fill(Image& image, float toFill, float duration);
}  // namespace Tweens

}  // namespace Engine
