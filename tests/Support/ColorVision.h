#pragma once
// Colour-vision deficiency simulation for screenshots: the full-severity protanopia,
// deuteranopia and tritanopia matrices of Machado, Oliveira and Fernandes (2009), applied to
// linear RGB (Access::ColorConfusion holds them).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Access/ColorConfusion.h"
#include "Engine/Math.h"
#include "Engine/Platform/PngImage.h"

namespace Tolvar::TestSupport {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

inline std::string DeficiencyName(Deficiency d) {
    switch (d) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        case Deficiency::Tritanopia:
            return "tritanopia";
    }
    return "";
}

inline float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The game's own simulation, the one its automatic colour symbols are judged by.
inline Engine::Color Simulate(Deficiency d, Engine::Color c) {
    const Access::Vision vision = d == Deficiency::Protanopia     ? Access::Vision::Protanopia
                                  : d == Deficiency::Deuteranopia ? Access::Vision::Deuteranopia
                                                                  : Access::Vision::Tritanopia;
    return Access::ColorConfusion::Simulate(vision, c);
}

// Relative luminance of an sRGB colour.
inline float Luminance(Engine::Color c) {
    // White gives 1, black 0 and pure red 0.2126.
    return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

// A whole picture as seen with deficiency `d`.
inline Engine::Platform::PngImage Simulated(Deficiency d, const Engine::Platform::PngImage& image) {
    Engine::Platform::PngImage seen(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) seen.Set(x, y, Simulate(d, image.At(x, y)));
    }
    return seen;
}

}  // namespace Tolvar::TestSupport
