/*
 * Decodes a RIFF/WAVE byte image into interleaved 16-bit samples, or gives the reason it cannot.
 * Read loads the whole file and hands it to Parse, which walks the chunks in order, takes the
 * shape from the format chunk and stops at the first data chunk. The byte helpers check no bounds,
 * so Parse must establish that a range lies inside the image before reading it. After a failure,
 * data may already hold the format fields.
 */
#include "WavReader.h"

#include <fstream>
#include <iterator>

namespace SoundGen {

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
    }
    return true;
}

}  // namespace

bool WavReader::Read(const std::string& path, Data& data, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "missing or unreadable";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return Parse(bytes, data, error);
}

bool WavReader::Parse(const std::vector<uint8_t>& bytes, Data& data, std::string& error) {
    // The RIFF size field at byte 4 is not consulted; the real byte count is the limit.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the image, so this subtraction cannot wrap, whereas
        // body + size could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (Tag(bytes, at, "fmt ")) {
            // The last field read below ends at byte 16 of the chunk; longer format chunks are
            // accepted and their extra bytes skipped.
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            data.format = U16(bytes, body);
            data.channels = U16(bytes, body + 2);
            data.sampleRate = static_cast<int>(U32(bytes, body + 4));
            data.bitsPerSample = U16(bytes, body + 14);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data before format";
                return false;
            }
            if (data.format != 1 || data.bitsPerSample != 16 || data.channels < 1) {
                error = "not 16-bit integer PCM";
                return false;
            }
            // A stereo frame takes 4 bytes, so 402 bytes would leave half a frame. A size of 0
            // passes and yields no samples.
            if (size % (2u * static_cast<uint32_t>(data.channels)) != 0) {
                error = "data size is not a whole number of frames";
                return false;
            }
            data.samples.resize(size / 2);
            for (size_t i = 0; i < data.samples.size(); ++i) {
                data.samples[i] = static_cast<int16_t>(U16(bytes, body + 2 * i));
            }
            return true;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace SoundGen
