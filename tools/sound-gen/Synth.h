#pragma once

#include <cstdint>

#include "AudioBuffer.h"
#include "Envelope.h"
#include "Filter.h"
#include "Rng.h"

namespace SoundGen {

// The voices every sound is made of: shaped oscillators, struck bells, soft plucks and
// filtered noise, each written (added) into a buffer at a start time in seconds.
class Synth {
  public:
    enum class Wave { Sine, Triangle, Saw, Square };

    struct Note {
        double frequency = 440.0;
        double glideTo = 0.0;     // when above 0, the pitch slides exponentially to this
        double glideTime = 0.05;  // time constant of the slide, seconds
        double gate = 0.2;        // seconds held (gated envelopes only)
        Envelope envelope = Envelope::Percussive(0.002, 0.1);
        Wave wave = Wave::Sine;
        double gain = 0.5;
        double pan = 0.0;
        double vibratoHz = 0.0;
        double vibratoCents = 0.0;
        int unison = 1;  // detuned copies, spread across the stereo field
        double detuneCents = 0.0;
        double cutoff = 0.0;     // low-pass cutoff in Hz; 0 leaves the tone unfiltered
        double cutoffEnd = 0.0;  // cutoff at the end of the note (0: unchanged)
        double q = 0.707;
    };

    struct Noise {
        double duration = 0.05;
        Envelope envelope = Envelope::Percussive(0.0005, 0.01);
        Filter::Mode mode = Filter::Mode::BandPass;
        double cutoff = 3000.0;
        double cutoffEnd = 0.0;  // 0: unchanged
        double q = 1.0;
        double gain = 0.5;
        double pan = 0.0;
    };

    explicit Synth(uint64_t seed);

    static double Midi(double note);

    void Play(AudioBuffer& out, double start, const Note& note);
    // A struck metal or glass bar: inharmonic partials, the high ones dying first.
    // brightness 0..1 sets how much of the upper partials is heard.
    void Bell(AudioBuffer& out, double start, double frequency, double decay, double gain,
              double pan, double brightness);
    // A soft electric-piano pluck (two-operator FM whose brightness fades with the note).
    void Pluck(AudioBuffer& out, double start, double frequency, double decay, double gain,
               double pan);
    void Burst(AudioBuffer& out, double start, const Noise& noise);

    Rng& Random() { return rng; }

  private:
    static double Oscillator(Wave wave, double phase, double phaseStep);

    Rng rng;
};

}  // namespace SoundGen
