#pragma once

#include <ostream>
#include <string>

#include "SoundBank.h"
#include "WavReader.h"

namespace SoundGen {

// Verifies the written sounds: each expected file exists, is a 44100 Hz 16-bit PCM WAV of
// the expected channel count and length, is audible, does not clip, and starts and ends
// without a click (a loop: joins its end to its start without a jump).
class SoundCheck {
  public:
    // Empty when the data is fine, else the first problem found.
    static std::string Problem(const SoundBank::Clip& clip, const WavReader::Data& data);
    // Checks every clip of the bank in dir, reporting one line per file; 0 when all pass.
    static int CheckDirectory(const std::string& dir, std::ostream& report);

    static constexpr double kSilentPeakDb = -30.0;
    static constexpr double kMaxPeakDb = -1.0;
    static constexpr double kEdgeDb = -40.0;
};

}  // namespace SoundGen
