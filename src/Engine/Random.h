#pragma once
#include <cstdint>

namespace Engine {

// The one shared generator: unseeded (random) in play, seeded by tests and tools.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static void SeedRandomly();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
};

}  // namespace Engine
