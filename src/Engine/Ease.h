#pragma once
// Easing curves; out-back and in-back use the usual overshoot 1.70158.

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
};

// Maps t in 0..1 to the eased progress (0 at 0, 1 at 1; back eases leave 0..1 in between).
float EaseValue(Ease ease, float t);

}  // namespace Engine
