#pragma once
// Which colours a player with a colour-vision deficiency may take for one another: the colours
// as the full-severity protanopia, deuteranopia and tritanopia simulations of Machado, Oliveira
// and Fernandes (2009) show them, compared by their distance in CIELAB (CIE 1976 delta E, D65).
// Two colours closer than Threshold under any of the three call for the colour symbols.

#include <vector>

#include "Engine/Math.h"

namespace Tolvar::Access {

enum class Vision { Protanopia, Deuteranopia, Tritanopia };

class ColorConfusion {
  public:
    static constexpr float Threshold = 20;

    // An sRGB colour as seen with `vision` (alpha kept).
    static Engine::Color Simulate(Vision vision, Engine::Color color);
    // CIE 1976 delta E between two sRGB colours.
    static float DeltaE(Engine::Color a, Engine::Color b);
    // The smallest delta E between two of `colors` under any of the three simulations; a large
    // number when there are fewer than two.
    static float ClosestPair(const std::vector<Engine::Color>& colors);
    static bool NeedsSymbols(const std::vector<Engine::Color>& colors) {
        return ClosestPair(colors) < Threshold;
    }
};

}  // namespace Tolvar::Access
