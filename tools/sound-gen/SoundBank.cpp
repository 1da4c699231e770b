/*
 * Builds the game's sound clips out of synthesised notes, bells and noise bursts. Clips lists them
 * with their build functions, and Render runs one of these and then finishes the result. Each
 * builder creates its own buffer and its own Synth with a fixed seed, so no generator state passes
 * from one clip to the next. Inside a builder, a Note or Noise is a bundle of settings that is
 * often played, altered and played again: a field keeps its value until it is reassigned, so the
 * order of assignments and plays matters.
 */
#include "SoundBank.h"

#include <cmath>

#include "MusicLoop.h"
#include "Synth.h"

namespace SoundGen {

using Mode = Filter::Mode;
using Wave = Synth::Wave;

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. The channel count in a row matches the buffer its builder makes, and the builder's length
// lies between the two numbers that follow: the music, for instance, lasts 25.6 seconds, between
// 16 and 32. Keep the row in step when a builder's length changes.
const std::vector<SoundBank::Clip>& SoundBank::Clips() {
    static const std::vector<Clip> clips = {
        {"button_click.wav", 1, 0.05, 0.2, false, ButtonClick},
        {"tap.wav", 1, 0.05, 0.25, false, Tap},
        {"break_two.wav", 2, 0.5, 1.5, false, BreakTwo},
        {"small_win.wav", 1, 0.4, 1.2, false, SmallWin},
        {"firework.wav", 2, 1.0, 2.5, false, Firework},
        {"level_win.wav", 2, 1.3, 1.8, false, LevelWin},
        {"ticking.wav", 1, 1.9, 2.2, false, Ticking},
        {"level_lose.wav", 1, 1.0, 2.5, false, LevelLose},
        {"coins.wav", 2, 0.5, 1.2, false, Coins},
        {"low_time.wav", 1, 0.08, 0.25, false, LowTime},
        {"music.wav", 2, 16.0, 32.0, true, [] { return MusicLoop().Render(); }},
    };
    return clips;
}

AudioBuffer SoundBank::Render(const Clip& clip) {
    AudioBuffer buffer = clip.build();
    // A loop keeps its edges as they are: they join each other, not silence.
    if (!clip.loop) {
        // The offset has to go before the fades: subtracting a mean afterwards would lift the
        // faded ends away from zero and bring back the click.
        buffer.RemoveDc();
        buffer.Fade(0.002, 0.02);
    }
    // This comes last because both steps above can change the peak. It also means that the gains
    // in a builder only set the balance within its clip, not how loud the clip is next to others.
    buffer.Normalise(kPeakDb);
    return buffer;
}

AudioBuffer SoundBank::ButtonClick() {
    AudioBuffer out(1, 0.09);
    Synth synth(101);
    Synth::Note body;
    body.frequency = 1500.0;
    body.glideTo = 720.0;
    body.glideTime = 0.012;
    body.envelope = Envelope::Percussive(0.0008, 0.018);
    body.gain = 0.8;
    synth.Play(out, 0.0, body);
    // The copy keeps the body's 12 ms glide time, so both layers fall in pitch together while the
    // upper one dies away sooner.
    Synth::Note top = body;
    top.wave = Wave::Triangle;
    top.frequency = 2900.0;
    top.glideTo = 1900.0;
    top.envelope = Envelope::Percussive(0.0005, 0.008);
    top.gain = 0.3;
    synth.Play(out, 0.0, top);
    Synth::Noise snap;
    snap.duration = 0.012;
    snap.envelope = Envelope::Percussive(0.0003, 0.003);
    snap.cutoff = 4200.0;
    snap.q = 1.2;
    snap.gain = 0.5;
    synth.Burst(out, 0.0, snap);
    return out;
}

AudioBuffer SoundBank::Tap() {
    AudioBuffer out(1, 0.12);
    Synth synth(202);
    // A ratchet: the main click of the pawl, a ring of the metal, and a lighter second click.
    Synth::Noise click;
    click.mode = Mode::HighPass;
    click.cutoff = 2500.0;
    click.duration = 0.02;
    click.envelope = Envelope::Percussive(0.0002, 0.004);
    click.gain = 1.0;
    synth.Burst(out, 0.0, click);
    Synth::Noise ring;
    ring.cutoff = 3200.0;
    ring.q = 6.0;
    ring.duration = 0.06;
    ring.envelope = Envelope::Percussive(0.0003, 0.012);
    ring.gain = 2.2;
    synth.Burst(out, 0.0, ring);
    Synth::Note knock;
    knock.frequency = 820.0;
    knock.glideTo = 560.0;
    knock.glideTime = 0.01;
    knock.envelope = Envelope::Percussive(0.0005, 0.016);
    knock.gain = 0.45;
    synth.Play(out, 0.0, knock);
    // The second click reuses both noises 34 ms later at about half their gain or less, with
    // higher cutoffs and shorter decays. Mode and duration carry over from the first click, and
    // the knock is left out, which makes it lighter.
    click.cutoff = 3000.0;
    click.envelope = Envelope::Percussive(0.0002, 0.003);
    click.gain = 0.45;
    synth.Burst(out, 0.034, click);
    ring.cutoff = 4300.0;
    ring.q = 8.0;
    ring.envelope = Envelope::Percussive(0.0003, 0.008);
    ring.gain = 1.1;
    synth.Burst(out, 0.034, ring);
    return out;
}

AudioBuffer SoundBank::BreakTwo() {
    AudioBuffer out(2, 1.0);
    Synth synth(303);
    Rng& rng = synth.Random();
    Synth::Noise impact;
    impact.mode = Mode::HighPass;
    impact.cutoff = 1800.0;
    impact.duration = 0.15;
    impact.envelope = Envelope::Percussive(0.0005, 0.03);
    impact.gain = 0.9;
    synth.Burst(out, 0.0, impact);
    Synth::Note thump;
    thump.frequency = 190.0;
    thump.glideTo = 90.0;
    thump.glideTime = 0.03;
    thump.envelope = Envelope::Percussive(0.001, 0.04);
    thump.gain = 0.35;
    synth.Play(out, 0.0, thump);
    // The crack rings as a high, slightly sour interval...
    synth.Bell(out, 0.0, 1568.0, 0.35, 0.22, -0.2, 0.8);
    synth.Bell(out, 0.004, 2349.0, 0.3, 0.18, 0.2, 0.8);
    // ...then the pieces tinkle down, dense at first and thinning out.
    for (int i = 0; i < 40; ++i) {
        const double u = rng.Unit();
        // Squaring crowds the pieces towards the start: u = 0.5 gives 0.131 s, so about half of
        // them fall in the first quarter of the half-second spread.
        const double t = 0.006 + 0.5 * u * u;
        const double f = rng.Range(2200.0, 7600.0);
        // The latest t is just under 0.506, so dividing by 0.51 keeps the bracket positive. The
        // gain runs from about 0.27 for the earliest piece down to about 0.05 for the last.
        const double gain = 0.05 + 0.22 * (1.0 - t / 0.51);
        synth.Bell(out, t, f, rng.Range(0.04, 0.18), gain, rng.Range(-0.8, 0.8), 0.3);
    }
    Synth::Noise dust;
    dust.cutoff = 6500.0;
    dust.q = 2.0;
    dust.duration = 0.5;
    dust.envelope = Envelope::Percussive(0.01, 0.09);
    dust.gain = 0.2;
    // Starting at 0.01 s and lasting 0.5 s, the dust spans almost the same stretch as the falling
    // pieces.
    synth.Burst(out, 0.01, dust);
    return out;
}

AudioBuffer SoundBank::SmallWin() {
    AudioBuffer out(1, 0.9);
    Synth synth(404);
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        // The strikes fall at 0, 0.065, 0.13 and 0.195 s, so the glow below, which starts at 0.19
        // s, swells in under the top note.
        synth.Bell(out, 0.065 * i, Synth::Midi(notes[i]), 0.28 + 0.06 * i, 0.4, 0.0, 0.45);
    }
    Synth::Note glow;
    glow.frequency = Synth::Midi(84);
    glow.envelope = Envelope::Adsr(0.05, 0.2, 0.5, 0.15);
    glow.gate = 0.35;
    glow.gain = 0.12;
    glow.vibratoHz = 6.0;
    glow.vibratoCents = 8.0;
    // The gate closes at 0.54 s, leaving 0.36 s of buffer. That is 2.4 release constants, enough
    // to fall to about 9 percent of the level at release; the closing fade in Render takes the
    // rest to zero.
    synth.Play(out, 0.19, glow);
    return out;
}

AudioBuffer SoundBank::Firework() {
    AudioBuffer out(2, 1.8);
    Synth synth(505);
    Rng& rng = synth.Random();
    Synth::Noise pop;
    pop.mode = Mode::LowPass;
    pop.cutoff = 1400.0;
    pop.duration = 0.14;
    pop.envelope = Envelope::Percussive(0.0005, 0.025);
    pop.gain = 1.6;
    synth.Burst(out, 0.0, pop);
    Synth::Note boom;
    boom.frequency = 150.0;
    boom.glideTo = 55.0;
    boom.glideTime = 0.05;
    boom.envelope = Envelope::Percussive(0.001, 0.07);
    boom.gain = 0.7;
    synth.Play(out, 0.0, boom);
    Synth::Noise rumble;
    rumble.mode = Mode::LowPass;
    rumble.cutoff = 420.0;
    rumble.duration = 0.6;
    rumble.envelope = Envelope::Percussive(0.003, 0.13);
    rumble.gain = 1.2;
    synth.Burst(out, 0.0, rumble);
    // Crackle: tiny bright bursts scattered over the stereo field, fewer and softer with time.
    for (int i = 0; i < 150; ++i) {
        // An exponent above 1 pulls the grains towards the start: a draw of 0.5 lands at about
        // 0.60 s, not at the midpoint of 0.845 s. The latest possible start is just under 1.57 s,
        // which leaves room for an 8 ms grain in the 1.8 s buffer.
        const double t = 0.12 + 1.45 * std::pow(rng.Unit(), 1.6);
        Synth::Noise grain;
        grain.mode = Mode::HighPass;
        grain.cutoff = rng.Range(2000.0, 5500.0);
        grain.duration = 0.008;
        grain.envelope = Envelope::Percussive(0.0002, rng.Range(0.0015, 0.004));
        // The fraction (t - 0.12) / 1.45 undoes the offset and scale used for t, so it runs from 0
        // to 1 and the factor falls from 1.0 to 0.4. Change these constants together with those in
        // t.
        grain.gain = rng.Range(0.25, 0.6) * (1.0 - 0.6 * (t - 0.12) / 1.45);
        grain.pan = rng.Range(-0.9, 0.9);
        synth.Burst(out, t, grain);
    }
    Synth::Noise shimmer;
    shimmer.cutoff = 7000.0;
    shimmer.q = 1.5;
    shimmer.duration = 1.4;
    shimmer.envelope = Envelope::Adsr(0.3, 0.5, 0.3, 0.2);
    shimmer.gain = 0.05;
    synth.Burst(out, 0.2, shimmer);
    return out;
}

AudioBuffer SoundBank::LevelWin() {
    AudioBuffer out(2, 1.5);
    Synth synth(606);
    Synth::Note brass;
    brass.wave = Wave::Saw;
    brass.unison = 2;
    brass.detuneCents = 8.0;
    brass.envelope = Envelope::Adsr(0.012, 0.12, 0.7, 0.06);
    brass.cutoff = 1200.0;
    brass.cutoffEnd = 2600.0;
    brass.q = 0.9;
    brass.gain = 0.22;
    // Start time in seconds, MIDI note number, and how long the note is held in seconds.
    struct Step {
        double at, note, gate;
    };
    // A rising call, a short answer and a held major chord.
    const Step phrase[] = {{0.00, 67, 0.09}, {0.11, 72, 0.09}, {0.22, 76, 0.09},
                           {0.33, 79, 0.17}, {0.55, 76, 0.07}, {0.66, 79, 0.07}};
    for (const Step& s : phrase) {
        brass.frequency = Synth::Midi(s.note);
        brass.gate = s.gate;
        synth.Play(out, s.at, brass);
        // A quiet bell an octave above doubles each brass note and gives it a brighter edge.
        synth.Bell(out, s.at, Synth::Midi(s.note + 12), 0.2, 0.1, 0.3, 0.3);
    }
    // The last note of the phrase lets go at 0.73 s, so the chord at 0.80 s gets a clear start.
    // Vibrato is switched on only now, which leaves the short notes before it steady.
    brass.gate = 0.5;
    brass.envelope = Envelope::Adsr(0.015, 0.25, 0.65, 0.08);
    brass.vibratoHz = 5.5;
    brass.vibratoCents = 10.0;
    const double chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        brass.frequency = Synth::Midi(chord[i]);
        // The four voices spread evenly from left to right, at -0.45, -0.15, 0.15 and 0.45.
        brass.pan = -0.45 + 0.3 * i;
        synth.Play(out, 0.80, brass);
    }
    synth.Bell(out, 0.80, Synth::Midi(96), 0.5, 0.12, -0.3, 0.5);
    synth.Bell(out, 0.86, Synth::Midi(100), 0.45, 0.1, 0.3, 0.5);
    Synth::Note bass;
    bass.wave = Wave::Triangle;
    bass.envelope = Envelope::Adsr(0.01, 0.2, 0.6, 0.08);
    bass.gain = 0.35;
    bass.frequency = Synth::Midi(43);
    bass.gate = 0.3;
    synth.Play(out, 0.0, bass);
    // The bass moves from G under the opening call to C under the held chord, the step from
    // dominant to tonic that makes the ending sound settled.
    bass.frequency = Synth::Midi(48);
    bass.gate = 0.5;
    synth.Play(out, 0.80, bass);
    Synth::Noise cymbal;
    cymbal.mode = Mode::HighPass;
    cymbal.cutoff = 6000.0;
    cymbal.duration = 0.65;
    cymbal.envelope = Envelope::Percussive(0.004, 0.15);
    cymbal.gain = 0.11;
    synth.Burst(out, 0.80, cymbal);
    return out;
}

AudioBuffer SoundBank::Ticking() {
    AudioBuffer out(1, 2.0);
    Synth synth(707);
    // Four ticks a second, alternating a higher tick and a lower tock.
    for (int i = 0; i < 8; ++i) {
        const bool tick = i % 2 == 0;
        // The 10 ms lead keeps the first tick clear of the 2 ms fade-in that Render applies. The
        // last tick falls at 1.76 s, so if the two-second clip is played end to end the next one
        // follows after the same 0.25 s, and the even count keeps tick and tock alternating.
        const double t = 0.01 + 0.25 * i;
        Synth::Noise body;
        body.cutoff = tick ? 3300.0 : 2300.0;
        body.q = 5.0;
        body.duration = 0.04;
        body.envelope = Envelope::Percussive(0.0002, 0.006);
        body.gain = 2.0;
        synth.Burst(out, t, body);
        Synth::Note ring;
        ring.frequency = tick ? 2100.0 : 1500.0;
        ring.envelope = Envelope::Percussive(0.0003, 0.01);
        ring.gain = 0.3;
        synth.Play(out, t, ring);
    }
    return out;
}

AudioBuffer SoundBank::LowTime() {
    AudioBuffer out(1, 0.14);
    Synth synth(1010);
    // One short, bright tick a second while the time runs out: a clock's click over a high
    // bell-like ping a fifth apart, quick enough to stay out of the way of the music.
    Synth::Noise click;
    click.cutoff = 3800.0;
    click.q = 5.0;
    click.duration = 0.03;
    click.envelope = Envelope::Percussive(0.0002, 0.005);
    click.gain = 1.8;
    synth.Burst(out, 0.0, click);
    Synth::Note ping;
    ping.frequency = 1760.0;
    ping.envelope = Envelope::Percussive(0.0008, 0.03);
    ping.gain = 0.45;
    synth.Play(out, 0.0, ping);
    // The upper ping reuses the note with less gain and a shorter decay, so it colours the attack
    // and is gone before the lower one.
    ping.frequency = 2640.0;
    ping.envelope = Envelope::Percussive(0.0006, 0.018);
    ping.gain = 0.2;
    synth.Play(out, 0.0, ping);
    return out;
}

AudioBuffer SoundBank::LevelLose() {
    AudioBuffer out(1, 1.7);
    Synth synth(808);
    Synth::Note voice;
    voice.wave = Wave::Triangle;
    voice.cutoff = 1800.0;
    voice.cutoffEnd = 900.0;
    voice.envelope = Envelope::Adsr(0.02, 0.3, 0.6, 0.09);
    voice.gain = 0.5;
    const double notes[] = {76, 74, 71};  // E5 D5 B4, then a long G4
    for (int i = 0; i < 3; ++i) {
        voice.frequency = Synth::Midi(notes[i]);
        voice.gate = 0.17;
        // Notes start 0.22 s apart and are held for 0.17 s, which leaves a short gap between them.
        // The long note at 0.66 s is the next step on the same grid.
        synth.Play(out, 0.22 * i, voice);
    }
    voice.frequency = Synth::Midi(67);
    voice.gate = 0.6;
    voice.envelope = Envelope::Adsr(0.03, 0.4, 0.55, 0.12);
    voice.vibratoHz = 5.0;
    voice.vibratoCents = 12.0;
    synth.Play(out, 0.66, voice);
    // The two supporting notes inherit the long note's gate, envelope and vibrato, so all three
    // swell and die together. This one enters 20 ms late and at half the gain, which keeps the
    // melody note in front.
    voice.frequency = Synth::Midi(64);
    voice.gain = 0.25;
    synth.Play(out, 0.68, voice);
    voice.frequency = Synth::Midi(52);
    voice.wave = Wave::Sine;
    voice.gain = 0.3;
    synth.Play(out, 0.66, voice);
    return out;
}

AudioBuffer SoundBank::Coins() {
    AudioBuffer out(2, 0.9);
    Synth synth(909);
    Rng& rng = synth.Random();
    const double pitches[] = {95, 100, 104, 107};  // B6 E7 G#7 B7
    const double times[] = {0.0, 0.07, 0.13, 0.2, 0.26, 0.34, 0.42};
    for (int i = 0; i < 7; ++i) {
        // Four divides the generator's range evenly, so each pitch is equally likely, and the same
        // pitch may come up twice in a row.
        const double f = Synth::Midi(pitches[rng.Next() % 4]);
        const double pan = i % 2 == 0 ? -0.5 : 0.5;
        synth.Bell(out, times[i], f, 0.16, 0.3, pan, 0.9);
        // A softer partner a fifth higher answers 12 ms later from the opposite side, so each coin
        // sounds like two pieces of metal touching.
        synth.Bell(out, times[i] + 0.012, f * 1.5, 0.1, 0.14, -pan, 0.6);
    }
    // The clip closes on two fixed pitches, after the last random coin at 0.42 s, so its ending
    // does not depend on the draws.
    synth.Bell(out, 0.5, Synth::Midi(100), 0.32, 0.36, -0.2, 0.8);
    synth.Bell(out, 0.515, Synth::Midi(107), 0.3, 0.3, 0.2, 0.8);
    return out;
}

}  // namespace SoundGen
