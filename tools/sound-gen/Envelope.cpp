/*
 * Works out a note's level directly from the time asked for, keeping no state between calls, so
 * samples may be computed in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {
// exp(-7) is about -61 dB: below that a voice is inaudible under anything else.
constexpr double kTailConstants = 7.0;
}  // namespace

// The floors keep the divisions in Held and At away from zero.
Envelope::Envelope(double attack, double decay, double sustain, double release, bool gated)
    : attack(std::max(attack, 1e-4)),
      decay(std::max(decay, 1e-4)),
      sustain(sustain),
      release(std::max(release, 1e-4)),
      gated(gated) {}

Envelope Envelope::Adsr(double attack, double decay, double sustain, double release) {
    return Envelope(attack, decay, sustain, release, true);
}

Envelope Envelope::Percussive(double attack, double decay) {
    return Envelope(attack, decay, 0.0, decay, false);
}

double Envelope::Held(double t) const {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
}

double Envelope::At(double t, double gate) const {
    if (!gated || t < gate) return Held(t);
    // Release starts from the level reached when the gate closed: with attack 0.1 and gate 0.05 it
    // fades from 0.5, without a jump.
    return Held(gate) * std::exp(-(t - gate) / release);
}

double Envelope::Length(double gate) const {
    if (!gated) return attack + decay * kTailConstants;
    return std::max(gate, 0.0) + release * kTailConstants;
}

}  // namespace SoundGen
