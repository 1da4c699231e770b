#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AudioBuffer.h"

namespace SoundGen {

// Every sound the game plays: its file name, its expected shape (checked by --check) and the
// recipe that synthesises it. Each recipe has its own fixed seed.
class SoundBank {
  public:
    struct Clip {
        std::string file;
        int channels;
        double minSeconds;
        double maxSeconds;
        bool loop;  // music: must join end to start without a seam
        std::function<AudioBuffer()> build;
    };

    static const std::vector<Clip>& Clips();
    // Builds a clip and finishes it: offset removed, click-free edges, -3 dBFS peak.
    static AudioBuffer Render(const Clip& clip);

    static constexpr double kPeakDb = -3.0;

  private:
    static AudioBuffer ButtonClick();
    static AudioBuffer Tap();
    static AudioBuffer BreakTwo();
    static AudioBuffer SmallWin();
    static AudioBuffer Firework();
    static AudioBuffer LevelWin();
    static AudioBuffer Ticking();
    static AudioBuffer LevelLose();
    static AudioBuffer Coins();
    static AudioBuffer LowTime();
};

}  // namespace SoundGen
