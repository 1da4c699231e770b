#pragma once

#include <string>

#include "AudioBuffer.h"

namespace SoundGen {

// Writes a buffer as a 16-bit PCM WAV file (mono or stereo, 44100 Hz).
class WavWriter {
  public:
    // Returns false, with a reason in error, when the file cannot be written.
    static bool Write(const std::string& path, const AudioBuffer& buffer, std::string& error);
};

}  // namespace SoundGen
