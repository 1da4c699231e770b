#pragma once
// A small random generator of our own (SplitMix64): a seed gives the same numbers with every
// standard library and in the browser, because everything here is 64-bit unsigned integer
// maths. Board generators use it wherever a board must repeat from its seed.

#include <cstdint>

class SplitMix {
  public:
    explicit SplitMix(uint64_t seed) : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (0 when n is 1 or less). The slight bias of the modulo does not matter for
    // boards, and it keeps the sequence simple to reproduce.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

  private:
    uint64_t state;
};
