/*
 * Judges finished WAV files against the shape the bank declares for each clip. CheckDirectory
 * walks the bank, has WavReader decode each file and passes the samples to Problem, which stops at
 * the first rule that fails. The order of the rules matters: the seam and edge tests index samples
 * that the silence test has already shown to exist.
 */
#include "SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AudioBuffer.h"

namespace SoundGen {

namespace {

constexpr double kFullScale = 32767.0;

// Zero maps to a finite -200 dB instead of the minus infinity of log10, so a silent edge compares
// and prints normally.
double ToDb(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -200.0;
}

// The values arrive as doubles, so a pattern may use only floating-point conversions; trailing
// values it does not mention are ignored. Text beyond 159 characters is cut.
std::string Format(const char* pattern, double a, double b = 0.0, double c = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

std::string SoundCheck::Problem(const SoundBank::Clip& clip, const WavReader::Data& data) {
    if (data.sampleRate != AudioBuffer::kSampleRate) {
        return Format("sample rate %.0f Hz, expected %.0f Hz", data.sampleRate,
                      AudioBuffer::kSampleRate);
    }
    if (data.channels != clip.channels) {
        return Format("%.0f channels, expected %.0f", data.channels, clip.channels);
    }
    const double seconds = data.Seconds();
    if (seconds < clip.minSeconds || seconds > clip.maxSeconds) {
        return Format("%.2f s long, expected %.2f to %.2f s", seconds, clip.minSeconds,
                      clip.maxSeconds);
    }
    int peak = 0;
    size_t fullScale = 0;
    for (int16_t s : data.samples) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        const int a = std::abs(static_cast<int>(s));
        peak = std::max(peak, a);
        if (a >= 32767) ++fullScale;
    }
    if (fullScale > 0) {
        return Format("clips: %.0f samples at full scale", static_cast<double>(fullScale));
    }
    // Empty data ends here too, since peak stays 0. As the reader delivers whole frames, at least
    // one exists below and frames - 1 cannot wrap.
    if (peak == 0) return "silent: every sample is zero";
    const double peakDb = ToDb(peak / kFullScale);
    if (peakDb < kSilentPeakDb) return Format("silent: peak %.1f dBFS", peakDb);
    if (peakDb > kMaxPeakDb) return Format("no headroom: peak %.2f dBFS", peakDb);

    const size_t frames = data.Frames();
    const int ch = data.channels;
    // Taken over all channels, this is the yardstick for the loop seam below; a seam equal to it
    // still passes.
    int largestStep = 0;
    for (size_t i = 1; i < frames; ++i) {
        for (int c = 0; c < ch; ++c) {
            const int step = std::abs(data.samples[i * ch + c] - data.samples[(i - 1) * ch + c]);
            largestStep = std::max(largestStep, step);
        }
    }
    for (int c = 0; c < ch; ++c) {
        const int first = data.samples[c];
        const int last = data.samples[(frames - 1) * ch + c];
        if (clip.loop) {
            // The join is one more step of the waveform: it must not stand out from the rest.
            const int seam = std::abs(first - last);
            if (seam > largestStep) {
                return Format("loop seam jumps by %.0f, more than any step inside (%.0f)", seam,
                              largestStep);
            }
        } else {
            // The louder of the two edges decides. At -40 dB the limit is 1 percent of full scale:
            // 327 passes, 328 fails.
            const double edgeDb = ToDb(std::max(std::abs(first), std::abs(last)) / kFullScale);
            if (edgeDb > kEdgeDb) return Format("clicks: edge sample at %.1f dBFS", edgeDb);
        }
    }
    return "";
}

int SoundCheck::CheckDirectory(const std::string& dir, std::ostream& report) {
    int failures = 0;
    for (const SoundBank::Clip& clip : SoundBank::Clips()) {
        const std::string path = (std::filesystem::path(dir) / clip.file).string();
        WavReader::Data data;
        std::string problem;
        // A file the reader rejects keeps the reader's reason as its problem.
        if (WavReader::Read(path, data, problem)) problem = Problem(clip, data);
        if (problem.empty()) {
            // Problem returns only text, so the peak is measured again for the report.
            int peak = 0;
            for (int16_t s : data.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
            report << "ok   " << clip.file
                   << Format("  %.2f s, %.0f ch, peak %.1f dBFS", data.Seconds(), data.channels,
                             ToDb(peak / kFullScale))
                   << "\n";
        } else {
            ++failures;
            report << "FAIL " << clip.file << ": " << problem << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace SoundGen
