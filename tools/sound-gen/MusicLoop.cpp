#include "MusicLoop.h"

#include <cmath>

namespace SoundGen {

namespace {

// Fmaj7, Gadd9, Em7, Am(add9): no leading tone pulls, so the loop never sounds finished.
constexpr int kChordCount = 4;
constexpr MusicLoop::Chord kChords[kChordCount] = {
    {41, {53, 57, 60, 64}},
    {43, {55, 59, 62, 69}},
    {40, {52, 55, 59, 62}},
    {45, {57, 60, 64, 71}},
};

// Which eighth notes of a bar the arpeggio plays, and which chord tone each takes.
constexpr int kArpMask[2][8] = {{1, 0, 1, 1, 1, 0, 1, 1}, {1, 1, 0, 1, 1, 1, 0, 1}};
constexpr int kArpTone[8] = {0, 2, 1, 3, 2, 4, 3, 1};

}  // namespace

MusicLoop::MusicLoop() : synth(4242) {}

AudioBuffer MusicLoop::Render() {
    AudioBuffer out(2, kSeconds, true);
    AudioBuffer arp(2, kSeconds, true);
    const double chordLength = kSeconds / kChordCount;
    for (int c = 0; c < kChordCount; ++c) {
        const Chord& chord = kChords[c];
        Pad(out, chord, c * chordLength, chordLength);
        for (int b = 0; b < 2; ++b) {
            const int bar = 2 * c + b;
            Arpeggio(arp, chord, bar);
            Bass(out, chord, bar);
            Shaker(out, bar);
        }
    }
    out.Mix(arp, 0, 1.0);
    Echo(out, arp, 3 * kBeat / 2, 0.42, 5);
    return out;
}

void MusicLoop::Pad(AudioBuffer& out, const Chord& chord, double start, double length) {
    Synth::Note pad;
    pad.wave = Synth::Wave::Saw;
    pad.unison = 3;
    pad.detuneCents = 9.0;
    pad.envelope = Envelope::Adsr(1.4, 1.0, 1.0, 0.55);
    // The pad breathes out before the next chord swells in, which also keeps the loop's join
    // quiet for the very first play.
    pad.gate = length - 1.0;
    pad.cutoff = 520.0;
    pad.cutoffEnd = 1100.0;
    pad.q = 0.8;
    pad.gain = 0.055;
    const double pans[4] = {-0.45, -0.15, 0.15, 0.45};
    for (int i = 0; i < 4; ++i) {
        pad.frequency = Synth::Midi(chord.tones[i]);
        pad.pan = pans[i];
        synth.Play(out, start, pad);
    }
    // A soft octave shimmer above the chord.
    Synth::Note air = pad;
    air.wave = Synth::Wave::Sine;
    air.unison = 2;
    air.detuneCents = 5.0;
    air.cutoff = 0.0;
    air.gain = 0.018;
    air.vibratoHz = 0.3;
    air.vibratoCents = 6.0;
    air.frequency = Synth::Midi(chord.tones[3] + 12);
    air.pan = 0.0;
    synth.Play(out, start + 0.4, air);
}

void MusicLoop::Arpeggio(AudioBuffer& out, const Chord& chord, int bar) {
    const double barStart = bar * kBar;
    for (int e = 0; e < 8; ++e) {
        if (!kArpMask[bar % 2][e]) continue;
        // The last half bar rests, so the echoes, not new notes, carry over the join.
        if (bar == kBars - 1 && e >= 4) continue;
        const int idx = kArpTone[e];
        const int note = idx < 4 ? chord.tones[idx] + 12 : chord.tones[0] + 24;
        const double t = barStart + e * kBeat / 2;
        const double accent = e == 0 ? 1.0 : (e % 2 == 0 ? 0.8 : 0.65);
        synth.Pluck(out, t, Synth::Midi(note), 0.45, 0.085 * accent, e % 2 == 0 ? -0.25 : 0.25);
    }
}

void MusicLoop::Bass(AudioBuffer& out, const Chord& chord, int bar) {
    const double barStart = bar * kBar;
    Synth::Note bass;
    bass.wave = Synth::Wave::Triangle;
    bass.cutoff = 320.0;
    bass.envelope = Envelope::Adsr(0.04, 0.9, 0.55, 0.3);
    bass.frequency = Synth::Midi(chord.root);
    bass.gate = 2.4;
    bass.gain = 0.3;
    if (bar != kBars - 1) {
        synth.Play(out, barStart, bass);
    } else {
        bass.gate = 1.4;  // the last bar lets go early, like the pad
        synth.Play(out, barStart, bass);
    }
    if (bar % 2 == 0) {
        bass.frequency = Synth::Midi(chord.root + 12);
        bass.gate = 0.25;
        bass.gain = 0.14;
        synth.Play(out, barStart + 3.5 * kBeat, bass);
    }
}

void MusicLoop::Shaker(AudioBuffer& out, int bar) {
    const double barStart = bar * kBar;
    Rng& rng = synth.Random();
    for (int s = 0; s < 16; ++s) {
        const bool offBeat = s % 4 == 2;
        if (!offBeat && s % 2 == 0) continue;
        Synth::Noise shake;
        shake.mode = Filter::Mode::HighPass;
        shake.cutoff = 6500.0;
        shake.duration = 0.07;
        shake.envelope = Envelope::Percussive(0.004, offBeat ? 0.022 : 0.012);
        shake.gain = (offBeat ? 0.05 : 0.022) * rng.Range(0.8, 1.0);
        shake.pan = 0.3;
        // A touch of swing on the sixteenths keeps it from sounding mechanical.
        const double swing = s % 2 == 1 ? 0.03 : 0.0;
        synth.Burst(out, barStart + s * kBeat / 4 + swing, shake);
    }
}

void MusicLoop::Echo(AudioBuffer& out, const AudioBuffer& dry, double delay, double feedback,
                     int repeats) {
    double gain = 1.0;
    for (int k = 1; k <= repeats; ++k) {
        gain *= feedback;
        const long offset = std::lround(k * delay * AudioBuffer::kSampleRate);
        const bool swap = k % 2 == 1;
        for (size_t i = 0; i < dry.Frames(); ++i) {
            const double l = dry.At(i, 0);
            const double r = dry.At(i, 1);
            // Each echo drifts towards the middle, so the repeats blur instead of bouncing hard.
            const double mono = 0.5 * (l + r);
            const double wet = 0.6;
            const double left = (swap ? r : l) * (1.0 - wet) + mono * wet;
            const double right = (swap ? l : r) * (1.0 - wet) + mono * wet;
            out.AddStereo(offset + static_cast<long>(i), left * gain * (swap ? 0.6 : 1.0),
                          right * gain * (swap ? 1.0 : 0.6));
        }
    }
}

}  // namespace SoundGen
