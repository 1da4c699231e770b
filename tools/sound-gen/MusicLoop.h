#pragma once

#include "AudioBuffer.h"
#include "Synth.h"

namespace SoundGen {

// The background music: eight calm bars (IV - V - iii - vi in C, two bars each) of a warm
// pad, a soft plucked arpeggio with ping-pong echoes, a round bass and a light shaker.
// Everything is written into a looping buffer, so the end flows into the start.
class MusicLoop {
  public:
    static constexpr double kBeat = 0.8;  // 75 beats per minute
    static constexpr int kBars = 8;
    static constexpr double kBar = 4 * kBeat;
    static constexpr double kSeconds = kBars * kBar;

    MusicLoop();

    struct Chord {
        int root;      // bass note (MIDI)
        int tones[4];  // pad voicing (MIDI)
    };

    AudioBuffer Render();

  private:
    void Pad(AudioBuffer& out, const Chord& chord, double start, double length);
    void Arpeggio(AudioBuffer& out, const Chord& chord, int bar);
    void Bass(AudioBuffer& out, const Chord& chord, int bar);
    void Shaker(AudioBuffer& out, int bar);
    // Adds echoes of dry, alternating sides, each delay seconds later and feedback quieter.
    static void Echo(AudioBuffer& out, const AudioBuffer& dry, double delay, double feedback,
                     int repeats);

    Synth synth;
};

}  // namespace SoundGen
