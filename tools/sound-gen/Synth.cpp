/*
 * Adds oscillator notes, bells, plucks and noise bursts into a buffer, sample by sample. Each
 * voice turns its start and length into frames, shapes a source with an envelope, splits it by pan
 * gains and adds it at its offset, so calls can overlap and layer. Play, Bell and Burst draw from
 * one shared generator: a seed repeats a sound only when the same calls come in the same order.
 * Pluck draws nothing.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace SoundGen {

namespace {

constexpr double kTwoPi = 2.0 * AudioBuffer::kPi;
// Filter sweeps and envelopes of sustained voices move in steps of this many samples
// (0.36 ms), interpolated: a tan() or exp() per sample buys nothing audible.
constexpr int kControlStep = 16;

long FrameOf(double seconds) {
    return std::lround(seconds * AudioBuffer::kSampleRate);
}

// Band-limited step correction, so saw and square waves do not alias into whistles.
double PolyBlep(double t, double dt) {
    // Phase t and step dt are in cycles, and only samples within one step of the wrap are bent.
    // For a saw at phase 0 the correction is -1, giving -1 + 1 = 0; just before the wrap it nears
    // 1, giving 1 - 1 = 0. Both sides thus meet halfway instead of jumping.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Synth::Synth(uint64_t seed) : rng(seed) {}

// Equal temperament around note 69 = 440 Hz: 12 notes up, 81 gives 880 Hz. Fractional notes work
// too.
double Synth::Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Synth::Oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at 0.5 and back, so there is no jump to correct.
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            // A square jumps twice per cycle, up at 0 and down at 0.5, so the second correction is
            // shifted by half a cycle and subtracted.
            v += PolyBlep(phase, dt);
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            return v;
        }
    }
    return 0.0;
}

void Synth::Play(AudioBuffer& out, double start, const Note& note) {
    const double length = note.envelope.Length(note.gate);
    const long frames = FrameOf(length);
    const long first = FrameOf(start);
    const int voices = std::max(1, note.unison);
    const double rate = AudioBuffer::kSampleRate;
    const double cutoffEnd = note.cutoffEnd > 0.0 ? note.cutoffEnd : note.cutoff;

    for (int v = 0; v < voices; ++v) {
        // Spread copies evenly in pitch and across the stereo field around the note's pan.
        const double spread = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0);
        // With three copies and 12 cents the spreads are -1, 0 and 1: pitch factors of about
        // 0.993, 1 and 1.007, and pans 0.35 to either side of the note's own.
        const double detune = std::pow(2.0, spread * note.detuneCents / 1200.0);
        const double pan = std::clamp(note.pan + spread * 0.35, -1.0, 1.0);
        // Copies with random phases add in power rather than amplitude, so four copies at half
        // gain sound about as loud as one at full gain.
        const double gain = note.gain / std::sqrt(static_cast<double>(voices));
        double phase = rng.Unit();
        // The 1000 Hz only gives the constructor a usable value; with cutoff 0 the filter is never
        // run.
        Filter filter(Filter::Mode::LowPass, note.cutoff > 0.0 ? note.cutoff : 1000.0, note.q);
        double gl = 1.0;
        double gr = 1.0;
        AudioBuffer::PanGains(pan, gl, gr);
        double envFrom = 0.0;
        double envTo = 0.0;
        double f = note.frequency;
        for (long i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const long step = i % kControlStep;
            if (step == 0) {
                f = note.frequency;
                if (note.glideTo > 0.0) {
                    // From 880 to 440 Hz, the pitch after one glideTime is 440 + 440 * 0.368,
                    // about 602 Hz. glideTime must not be 0, as it divides t.
                    f = note.glideTo +
                        (note.frequency - note.glideTo) * std::exp(-t / note.glideTime);
                }
                if (note.vibratoHz > 0.0) {
                    const double cents = note.vibratoCents * std::sin(kTwoPi * note.vibratoHz * t);
                    f *= std::pow(2.0, cents / 1200.0);
                }
                f *= detune;
                if (note.cutoff > 0.0) {
                    const double k = length > 0.0 ? t / length : 0.0;
                    // Sweeps by equal ratios, as pitch is heard: 4000 to 1000 Hz passes 2000 Hz
                    // halfway through the note, release included.
                    filter.SetCutoff(note.cutoff * std::pow(cutoffEnd / note.cutoff, k));
                }
                // The end value of one block is the start value of the next, so the ramp between
                // them has no steps.
                envFrom = note.envelope.At(t, note.gate);
                envTo = note.envelope.At(t + kControlStep / rate, note.gate);
            }
            const double dt = f / rate;
            double s = Oscillator(note.wave, phase, dt);
            phase += dt;
            // A single subtraction keeps phase below 1 only while dt is below 1, that is, while f
            // stays under the sample rate. PolyBlep relies on that range.
            if (phase >= 1.0) phase -= 1.0;
            if (note.cutoff > 0.0) s = filter.Process(s);
            const double env =
                envFrom + (envTo - envFrom) * static_cast<double>(step) / kControlStep;
            const double value = s * gain * env;
            out.AddStereo(first + i, value * gl, value * gr);
        }
    }
}

void Synth::Bell(AudioBuffer& out, double start, double frequency, double decay, double gain,
                 double pan, double brightness) {
    struct Partial {
        double ratio, level, decay;
    };
    // Ratios of a free bar, slightly stretched: they make the glassy, not organ-like, colour.
    const Partial partials[] = {{1.0, 1.0, 1.0},
                                {2.01, 0.55, 0.6},
                                {2.76, 0.4, 0.45},
                                {5.40, 0.25, 0.25},
                                {8.93, 0.14, 0.15}};
    const double rate = AudioBuffer::kSampleRate;
    const long first = FrameOf(start);
    double gl = 1.0;
    double gr = 1.0;
    AudioBuffer::PanGains(pan, gl, gr);
    for (const Partial& p : partials) {
        const double f = frequency * p.ratio;
        // Partials above 19845 Hz are dropped before they can alias: a 2300 Hz bell loses its 8.93
        // partial at 20539 Hz. A dropped partial draws no random phase, so it also shifts the
        // draws that follow.
        if (f > rate * 0.45) continue;
        // The fundamental ignores brightness, so at 0 it rings alone.
        const double level = gain * (p.ratio == 1.0 ? 1.0 : p.level * brightness);
        if (level <= 0.0) continue;
        const Envelope env = Envelope::Percussive(0.0015, decay * p.decay);
        const long frames = FrameOf(env.Length(0.0));
        const double phase0 = rng.Unit();
        for (long i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double v = level * env.At(t, 0.0) * std::sin(kTwoPi * (phase0 + f * t));
            out.AddStereo(first + i, v * gl, v * gr);
        }
    }
}

void Synth::Pluck(AudioBuffer& out, double start, double frequency, double decay, double gain,
                  double pan) {
    const double rate = AudioBuffer::kSampleRate;
    const Envelope env = Envelope::Percussive(0.004, decay);
    const long frames = FrameOf(env.Length(0.0));
    const long first = FrameOf(start);
    double gl = 1.0;
    double gr = 1.0;
    AudioBuffer::PanGains(pan, gl, gr);
    double level = 0.0;
    double index = 0.0;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % kControlStep == 0) {
            level = gain * env.At(t, 0.0);
            // The modulation depth fades to 37 percent after 0.35 of decay, so the overtones die
            // well before the note does.
            index = 1.6 * std::exp(-t / (decay * 0.35));
        }
        // The modulator runs at the carrier's own frequency, which puts the sidebands on whole
        // multiples of it and keeps the tone harmonic.
        const double mod = index * std::sin(kTwoPi * frequency * t);
        const double value = level * std::sin(kTwoPi * frequency * t + mod);
        out.AddStereo(first + i, value * gl, value * gr);
    }
}

void Synth::Burst(AudioBuffer& out, double start, const Noise& noise) {
    const double rate = AudioBuffer::kSampleRate;
    const long frames = FrameOf(noise.duration);
    const long first = FrameOf(start);
    const double cutoffEnd = noise.cutoffEnd > 0.0 ? noise.cutoffEnd : noise.cutoff;
    Filter filter(noise.mode, noise.cutoff, noise.q);
    double gl = 1.0;
    double gr = 1.0;
    AudioBuffer::PanGains(noise.pan, gl, gr);
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A fixed cutoff stays as the constructor set it, sparing the recalculation.
        if (i % kControlStep == 0 && cutoffEnd != noise.cutoff) {
            filter.SetCutoff(noise.cutoff * std::pow(cutoffEnd / noise.cutoff, t / noise.duration));
        }
        const double s = filter.Process(rng.Bipolar());
        // The last millisecond fades, so a burst cut short never ends on a step.
        const double tail = std::min(1.0, static_cast<double>(frames - i) / (0.001 * rate));
        // The envelope's gate is the whole burst. The tail spans 44.1 samples, so the last one is
        // scaled to about 0.023.
        const double v = noise.gain * noise.envelope.At(t, noise.duration) * s * tail;
        out.AddStereo(first + i, v * gl, v * gr);
    }
}

}  // namespace SoundGen
