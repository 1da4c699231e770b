#pragma once
// Jump tweens: arcs from the current position to an end point, as one sequence whose hops run
// one after another while the straight moves take the whole duration. The caller may set a
// completion callback on the returned sequence.

#include "Engine/Math.h"
#include "Engine/Tween.h"

namespace Engine {
class Transform;
}

namespace Tolvar::Base {

class TweenExtensions {
  public:
    // World position; each hop rises `height` above its higher end.
    static Engine::Sequence Jump(Engine::Transform& target, Engine::Vec3 endValue, float duration,
                                 float height, int numJumps);
    // World position; each hop rises `height` above its lower end.
    static Engine::Sequence JumpX(Engine::Transform& target, Engine::Vec3 endValue, float duration,
                                  float height, int numJumps);
    // Local position; hops as Jump.
    static Engine::Sequence LocalJump(Engine::Transform& target, Engine::Vec3 endValue,
                                      float duration, float height, int numJumps);

    // Whether two floats differ beyond rounding: |a - b| is not below the larger of
    // 1e-6 * max(|a|, |b|) and 8 times the smallest positive float.
    static bool Differ(float a, float b);

  private:
    enum class Space { World, Local };
    enum class Peak { Higher, Lower };
    static Engine::Sequence Build(Engine::Transform& target, Engine::Vec3 endValue, float duration,
                                  float height, int numJumps, Space space, Peak peak);
};

}  // namespace Tolvar::Base
