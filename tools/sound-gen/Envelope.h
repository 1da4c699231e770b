#pragma once

namespace SoundGen {

// Amplitude envelope: linear attack, exponential decay towards the sustain level while the
// gate is held, exponential release after it. Exponential curves sound natural and never
// step, so a voice can be cut off once it has fallen below hearing.
class Envelope {
  public:
    // attack: seconds to full level; decay: time constant towards sustain; release: time
    // constant after the gate closes.
    static Envelope Adsr(double attack, double decay, double sustain, double release);
    // A struck sound: quick attack, then a free exponential decay (no gate).
    static Envelope Percussive(double attack, double decay);

    // Level at time t (seconds since the note began) for a note held for gate seconds.
    double At(double t, double gate) const;
    // Time after which the level stays below about -60 dB.
    double Length(double gate) const;

  private:
    Envelope(double attack, double decay, double sustain, double release, bool gated);
    double Held(double t) const;

    double attack;
    double decay;
    double sustain;
    double release;
    bool gated;
};

}  // namespace SoundGen
