#pragma once
// Internal: steps the tweens of the running App once per frame.

#include <memory>
#include <vector>

#include "Engine/TweenState.h"

namespace Engine {

class TweenManager {
  public:
    void Add(std::shared_ptr<detail::TweenState> tween);
    // Hands a new tween to the running App's manager (stamped with the current frame); without an
    // App the tween simply never advances.
    static void Register(const std::shared_ptr<detail::TweenState>& tween);
    void Step(float deltaTime, long frame);
    // Seconds of game time until a tween next needs a frame: 0 while one plays (or starts with
    // the next frame), the rest of the longest-waiting start delay otherwise, infinity when
    // there are none. `frame` is the current frame.
    double SecondsUntilDue(long frame) const;
    void Clear() { tweens_.clear(); }

    // Moves a tween (or sequence) to `time` seconds after its start, delay excluded.
    static void Goto(detail::TweenState& tween, double time);
    // Ends a tween at its final value, running completion callbacks.
    static void Complete(detail::TweenState& tween);
    // A sequence is over: its parts are over with it.
    static void RetireParts(detail::TweenState& sequence);

  private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace Engine
