#include "Engine/Random.h"

#include <limits>
#include <random>

namespace Engine {

namespace {

// The generator is exactly specified by the standard; the ranges below are computed here rather
// than by std distributions, whose results differ between standard libraries, so a seed gives
// the same game on every build.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

void Random::SeedRandomly() {
    std::random_device device;
    Generator().seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the top sliver so every value is equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = Generator()();
    while (draw >= limit) draw = Generator()();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1;  // float has 24 bits of mantissa
    return static_cast<float>(Generator()() >> 40) / static_cast<float>(kSteps);
}

}  // namespace Engine
