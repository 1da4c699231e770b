#pragma once

#include <cstddef>
#include <vector>

namespace SoundGen {

// Floating-point sample frames, mono or stereo, at the game's single sample rate.
// A looping buffer wraps writes past its end round to its start, so tails of notes near the
// end of a music loop sound again at its beginning and the loop has no seam.
class AudioBuffer {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kPi = 3.14159265358979323846;

    AudioBuffer(int channels, double seconds, bool looping = false);

    int Channels() const { return channels; }
    size_t Frames() const { return frames; }
    double Seconds() const { return static_cast<double>(frames) / kSampleRate; }
    bool Looping() const { return looping; }

    // Adds a mono value at frame index, placed in the stereo field by pan (-1 left .. 1 right,
    // equal power). Writes outside a non-looping buffer are dropped.
    void Add(long frame, double value, double pan = 0.0);
    void AddStereo(long frame, double left, double right);
    // The per-side gains of Add for a pan position; voices compute them once per note.
    static void PanGains(double pan, double& left, double& right);
    double At(size_t frame, int channel) const { return data[frame * channels + channel]; }
    void Set(size_t frame, int channel, double value) { data[frame * channels + channel] = value; }

    // Mixes other into this buffer starting at frame, scaled by gain.
    void Mix(const AudioBuffer& other, long frame, double gain);

    double Peak() const;
    // Scales so that the loudest sample sits at peakDb dBFS (a silent buffer stays silent).
    void Normalise(double peakDb);
    // Linear fades over the first and last seconds, against clicks when a clip starts or stops.
    void Fade(double inSeconds, double outSeconds);
    // Removes a constant offset, which would otherwise click when the clip starts.
    void RemoveDc();

  private:
    int channels;
    size_t frames;
    bool looping;
    std::vector<double> data;
};

}  // namespace SoundGen
