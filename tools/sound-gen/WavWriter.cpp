/*
 * Builds a complete WAV image in memory, a 44-byte header followed by interleaved little-endian
 * samples, and then writes it in one go. The sizes in the header are computed from the buffer
 * before any sample is converted, so they must match what the loop appends.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace SoundGen {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

bool WavWriter::Write(const std::string& path, const AudioBuffer& buffer, std::string& error) {
    const uint16_t channels = static_cast<uint16_t>(buffer.Channels());
    const uint32_t rate = AudioBuffer::kSampleRate;
    // Must fit in 32 bits, the width of the header field. One second of stereo is 44100 * 2 * 2 =
    // 176400 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.Frames() * channels * 2);

    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts everything after this field: the 44 header bytes less the first 8, plus the samples.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, channels);
    PutU32(bytes, rate);
    PutU32(bytes, rate * channels * 2);
    PutU16(bytes, static_cast<uint16_t>(channels * 2));
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (size_t f = 0; f < buffer.Frames(); ++f) {
        for (int c = 0; c < channels; ++c) {
            // Symmetric range: a full-scale negative sample would read as clipping.
            const double v = std::clamp(buffer.At(f, c), -1.0, 1.0) * 32767.0;
            const auto s = static_cast<int16_t>(std::lround(v));
            // The cast keeps the two's complement bits, so -1 is stored as FF FF.
            PutU16(bytes, static_cast<uint16_t>(s));
        }
    }

    // Opening replaces an existing file, and a failed write can leave a partial one behind.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace SoundGen
