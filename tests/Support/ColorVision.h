#pragma once
// Colour-vision deficiency simulation for screenshots: the full-severity protanopia,
// deuteranopia and tritanopia matrices of Machado, Oliveira and Fernandes (2009), applied to
// linear RGB.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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
inline float ToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

inline Engine::Color Simulate(Deficiency d, Engine::Color c) {
    using M = std::array<float, 9>;
    static const M protan{0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                          0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static const M deutan{0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                          0.047413f, -0.011820f, 0.042940f,  0.968881f};
    static const M tritan{1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                          0.147602f, 0.004733f,  0.691367f,  0.303900f};
    const M& m = d == Deficiency::Protanopia     ? protan
                 : d == Deficiency::Deuteranopia ? deutan
                                                 : tritan;
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    return Engine::Color(ToSrgb(m[0] * r + m[1] * g + m[2] * b),
                         ToSrgb(m[3] * r + m[4] * g + m[5] * b),
                         ToSrgb(m[6] * r + m[7] * g + m[8] * b), c.a);
}

// Relative luminance of an sRGB colour.
inline float Luminance(Engine::Color c) {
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
