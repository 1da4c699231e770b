/*
 * Builds a jump as one sequence: a chain of up and down moves in y, with straight moves in x and z
 * running beside it. Jump, JumpX and LocalJump differ only in the space and the peak rule they
 * pass to Build. Build reads the start position when it is called, so the heights of all hops are
 * fixed then, not when the sequence plays.
 */
#include "Utils/TweenExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Tolvar::Base {

// The tolerance grows with the values: 1000 and 1000.0005 count as equal, since the limit there is
// about 0.001. The tiny floor matters when both are 0: without it the test would be 0 < 0, and two
// zeros would differ.
bool TweenExtensions::Differ(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
    return !(std::fabs(a - b) < tolerance);
}

Engine::Sequence TweenExtensions::Jump(Engine::Transform& target, Engine::Vec3 endValue,
                                       float duration, float height, int numJumps) {
    return Build(target, endValue, duration, height, numJumps, Space::World, Peak::Higher);
}

Engine::Sequence TweenExtensions::JumpX(Engine::Transform& target, Engine::Vec3 endValue,
                                        float duration, float height, int numJumps) {
    return Build(target, endValue, duration, height, numJumps, Space::World, Peak::Lower);
}

Engine::Sequence TweenExtensions::LocalJump(Engine::Transform& target, Engine::Vec3 endValue,
                                            float duration, float height, int numJumps) {
    return Build(target, endValue, duration, height, numJumps, Space::Local, Peak::Higher);
}

Engine::Sequence TweenExtensions::Build(Engine::Transform& target, Engine::Vec3 endValue,
                                        float duration, float height, int numJumps, Space space,
                                        Peak peak) {
    Engine::GameObject& owner = target.gameObject();
    const bool local = space == Space::Local;
    const Engine::Vec3 start = local ? target.LocalPosition() : target.Position();
    auto moveY = [&](float to, float time) {
        return local ? Engine::Tweens::LocalMoveY(target, to, time)
                     : Engine::Tweens::MoveY(target, to, time);
    };

    Engine::Sequence ys = Engine::Sequence::Create(owner);
    ys.SetLoops(1, Engine::LoopType::Restart).SetEase(Engine::Ease::Linear);
    const float y0 = start.y;
    // With numJumps of zero or less nothing is appended, and the divisions by it are never
    // reached.
    for (int i = 0; i < numJumps; ++i) {
        // The climb is shared equally between the hops. From y 0 to 4 in 2 hops, d is 2 and the
        // hops run 0 to 2 and 2 to 4. With height 3 the peaks are 5 and 7 for Higher, 3 and 5 for
        // Lower.
        const float d = (endValue.y - y0) / static_cast<float>(numJumps);
        const float from = y0 + d * static_cast<float>(i);
        const float to = y0 + d * static_cast<float>(i + 1);
        // Each hop has two halves, so all of them together last `duration`, the same as the x and
        // z moves.
        const float half = duration / (2.0f * static_cast<float>(numJumps));
        const float peakY =
            (peak == Peak::Higher ? std::max(from, to) : std::min(from, to)) + height;
        // Slowing towards the peak and speeding up after it gives the hop the shape of a thrown
        // object's path.
        ys.Append(moveY(peakY, half).SetEase(Engine::Ease::OutQuad));
        ys.Append(moveY(to, half).SetEase(Engine::Ease::InQuad));
    }

    Engine::Sequence result = Engine::Sequence::Create(owner);
    result.SetLoops(1, Engine::LoopType::Restart).SetEase(Engine::Ease::Linear);
    result.Append(ys);
    // An axis that does not change gets no tween.
    if (Differ(endValue.x, start.x)) {
        Engine::Tween x = local ? Engine::Tweens::LocalMoveX(target, endValue.x, duration)
                                : Engine::Tweens::MoveX(target, endValue.x, duration);
        result.Join(x.SetEase(Engine::Ease::Linear));
    }
    if (Differ(endValue.z, start.z)) {
        Engine::Tween z;
        if (local) {
            // The lambdas keep this bare pointer, so the transform must live as long as the tween.
            Engine::Transform* t = &target;
            z = Engine::Tweens::Float(
                owner, [t] { return t->LocalPosition().z; },
                [t](float value) {
                    // The position is read afresh on each step and only z replaced, so x and y
                    // keep what the other tweens have written.
                    Engine::Vec3 p = t->LocalPosition();
                    p.z = value;
                    t->SetLocalPosition(p);
                },
                endValue.z, duration);
        } else {
            z = Engine::Tweens::MoveZ(target, endValue.z, duration);
        }
        result.Join(z.SetEase(Engine::Ease::Linear));
    }
    return result;
}

}  // namespace Tolvar::Base
