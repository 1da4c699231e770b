/*
 * Filters one sample at a time: SetCutoff turns a frequency into coefficients, and Process applies
 * them to state left by the sample before, so samples must arrive in order.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "AudioBuffer.h"

namespace SoundGen {

Filter::Filter(Mode mode, double cutoffHz, double q) : mode(mode), k(1.0 / std::max(q, 0.05)) {
    SetCutoff(cutoffHz);
}

void Filter::SetCutoff(double cutoffHz) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 19845 Hz.
    const double nyquistSafe = AudioBuffer::kSampleRate * 0.45;
    const double fc = std::clamp(cutoffHz, 10.0, nyquistSafe);
    const double g = std::tan(AudioBuffer::kPi * fc / AudioBuffer::kSampleRate);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

double Filter::Process(double input) {
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (mode) {
        case Mode::LowPass:
            return v2;
        case Mode::BandPass:
            return v1;
        case Mode::HighPass:
            return input - k * v1 - v2;
    }
    return v2;
}

}  // namespace SoundGen
