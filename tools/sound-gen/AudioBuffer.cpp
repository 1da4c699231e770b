/*
 * Holds samples interleaved in one array, with channel c of frame i at i * channels + c. Add and
 * Mix both end in AddStereo, which alone decides whether a position wraps, is dropped or is folded
 * to mono. The other passes rewrite the array in place, and those that change levels should run
 * before Normalise, because it scales by the peak it finds at that moment.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

AudioBuffer::AudioBuffer(int channels, double seconds, bool looping)
    : channels(channels == 2 ? 2 : 1),
      frames(static_cast<size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate))),
      looping(looping),
      data(frames * this->channels, 0.0) {}

void AudioBuffer::AddStereo(long frame, double left, double right) {
    // An empty looping buffer would otherwise divide by zero in the remainder below.
    if (frames == 0) return;
    if (looping) {
        const long n = static_cast<long>(frames);
        // The remainder keeps the sign of frame: with 100 frames, -130 becomes -30 and then 70.
        frame %= n;
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= static_cast<long>(frames)) {
        return;
    }
    const size_t i = static_cast<size_t>(frame) * channels;
    if (channels == 2) {
        data[i] += left;
        data[i + 1] += right;
    } else {
        // Averaging leaves equal sides unchanged, which Add relies on for mono buffers.
        data[i] += 0.5 * (left + right);
    }
}

void AudioBuffer::PanGains(double pan, double& left, double& right) {
    // Equal-power pan, scaled so that the centre keeps the mono level on each side.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    left = std::cos(angle) * std::sqrt(2.0);
    right = std::sin(angle) * std::sqrt(2.0);
}

void AudioBuffer::Add(long frame, double value, double pan) {
    if (channels == 1) {
        AddStereo(frame, value, value);
        return;
    }
    double left = 1.0;
    double right = 1.0;
    PanGains(pan, left, right);
    AddStereo(frame, value * left, value * right);
}

void AudioBuffer::Mix(const AudioBuffer& other, long frame, double gain) {
    for (size_t i = 0; i < other.frames; ++i) {
        const long at = frame + static_cast<long>(i);
        if (other.channels == 2) {
            AddStereo(at, other.At(i, 0) * gain, other.At(i, 1) * gain);
        } else {
            AddStereo(at, other.At(i, 0) * gain, other.At(i, 0) * gain);
        }
    }
}

double AudioBuffer::Peak() const {
    double peak = 0.0;
    for (double v : data) peak = std::max(peak, std::fabs(v));
    return peak;
}

void AudioBuffer::Normalise(double peakDb) {
    const double peak = Peak();
    if (peak <= 0.0) return;
    // A target of -6 dB is a factor of about 0.5, so a peak of 2.0 gives a scale of about 0.25.
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& v : data) v *= scale;
}

void AudioBuffer::Fade(double inSeconds, double outSeconds) {
    const size_t in = std::min(frames, static_cast<size_t>(inSeconds * kSampleRate));
    const size_t out = std::min(frames, static_cast<size_t>(outSeconds * kSampleRate));
    for (size_t i = 0; i < in; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(in);
        for (int c = 0; c < channels; ++c) data[i * channels + c] *= g;
    }
    for (size_t i = 0; i < out; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(out);
        // Counting back from the end puts the zero gain on the very last frame.
        const size_t f = frames - 1 - i;
        for (int c = 0; c < channels; ++c) data[f * channels + c] *= g;
    }
}

void AudioBuffer::RemoveDc() {
    if (frames == 0) return;
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (size_t i = 0; i < frames; ++i) sum += data[i * channels + c];
        const double mean = sum / static_cast<double>(frames);
        for (size_t i = 0; i < frames; ++i) data[i * channels + c] -= mean;
    }
}

}  // namespace SoundGen
