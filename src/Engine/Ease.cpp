/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state;
 * inputs at or beyond either end are settled before a curve is chosen.
 */
#include "Engine/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact, so every tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.5 * 0.5 / 2 =
            // 0.875.
            return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::InBack:
            // Dips below 0 first: at t = 0.5 it is 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, mirroring InBack, so t = 0.5 gives about 1.088, past the end.
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    }
    // Reached only by a value that is no enumerator, which then acts as linear.
    return t;
}

}  // namespace Engine
