/*
 * Steps a 64-bit state to produce repeatable numbers; the floating-point methods all draw from
 * that one sequence.
 */
#include "Rng.h"

namespace SoundGen {

Rng::Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Zero would stay zero through each shift and xor.
    if (state == 0) state = 0x2545F4914F6CDD1Dull;
}

uint64_t Rng::Next() {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

double Rng::Unit() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Unit();
}

double Rng::Bipolar() {
    return Range(-1.0, 1.0);
}

}  // namespace SoundGen
