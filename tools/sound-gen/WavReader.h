#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

// Reads a PCM WAV file back: enough of the format to check what the generator wrote, and to
// reject anything else with a reason.
class WavReader {
  public:
    struct Data {
        int format = 0;  // 1 = integer PCM
        int channels = 0;
        int sampleRate = 0;
        int bitsPerSample = 0;
        std::vector<int16_t> samples;  // interleaved

        size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
        double Seconds() const {
            return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
        }
    };

    // Returns false, with a reason in error, unless path holds a 16-bit PCM WAV file.
    static bool Read(const std::string& path, Data& data, std::string& error);
    // The same for bytes already in memory.
    static bool Parse(const std::vector<uint8_t>& bytes, Data& data, std::string& error);
};

}  // namespace SoundGen
