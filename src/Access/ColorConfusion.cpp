/*
 * Compares colours the way a colour-blind player would see them. Simulate decodes sRGB to linear
 * light, multiplies by the matrix for the deficiency and encodes the result again. DeltaE decodes
 * once more and goes through XYZ to Lab, where plain distance stands for visible difference.
 * ClosestPair chains the two over each pair of colours under each deficiency and keeps the
 * smallest distance.
 */
#include "Access/ColorConfusion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tolvar::Access {

namespace {

using Matrix = std::array<float, 9>;

// Matrices are row by row, for linear RGB. Each row sums to about 1, so greys stay grey.
const Matrix& MatrixOf(Vision vision) {
    static const Matrix protan{0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                               0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static const Matrix deutan{0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                               0.047413f, -0.011820f, 0.042940f,  0.968881f};
    static const Matrix tritan{1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                               0.147602f, 0.004733f,  0.691367f,  0.303900f};
    switch (vision) {
        case Vision::Protanopia:
            return protan;
        case Vision::Deuteranopia:
            return deutan;
        case Vision::Tritanopia:
            return tritan;
    }
    // Reached only by a value outside the enumerators.
    return protan;
}

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float c) {
    // The matrices can leave the range: pure blue under protan gives red -0.204868, which becomes
    // 0.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

struct Lab {
    float l, a, b;
};

Lab ToLab(Engine::Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // sRGB to XYZ, relative to the D65 white.
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    auto f = [](float t) {
        constexpr float e = 216.0f / 24389.0f;
        constexpr float k = 24389.0f / 27.0f;
        // The straight line takes over near black; at t = 0 it gives 16/116, so L comes out as 0.
        return t > e ? std::cbrt(t) : (k * t + 16) / 116;
    };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace

Engine::Color ColorConfusion::Simulate(Vision vision, Engine::Color c) {
    const Matrix& m = MatrixOf(vision);
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    return {ToSrgb(m[0] * r + m[1] * g + m[2] * b), ToSrgb(m[3] * r + m[4] * g + m[5] * b),
            ToSrgb(m[6] * r + m[7] * g + m[8] * b), c.a};
}

float ColorConfusion::DeltaE(Engine::Color a, Engine::Color b) {
    const Lab p = ToLab(a);
    const Lab q = ToLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

float ColorConfusion::ClosestPair(const std::vector<Engine::Color>& colors) {
    float closest = 1e9f;
    for (Vision vision : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Starting past i keeps a colour from being compared with itself, which would give 0.
            for (std::size_t j = i + 1; j < colors.size(); ++j) {
                closest = std::min(
                    closest, DeltaE(Simulate(vision, colors[i]), Simulate(vision, colors[j])));
            }
        }
    }
    return closest;
}

}  // namespace Tolvar::Access
