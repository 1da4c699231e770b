#pragma once

#include <cstdint>

namespace SoundGen {

// A small fixed-seed generator, so every build writes byte-identical sounds.
class Rng {
  public:
    explicit Rng(uint64_t seed);

    uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [lo, hi).
    double Range(double lo, double hi);
    // Uniform in [-1, 1).
    double Bipolar();

  private:
    uint64_t state;
};

}  // namespace SoundGen
