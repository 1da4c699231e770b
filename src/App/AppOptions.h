#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Lumora {

class AppOptions {
  public:
    // Frames a headless run steps when --frames is not given: two seconds of game time.
    static constexpr int DefaultHeadlessFrames = 120;
    // The largest window or screenshot side: a frame of 8192 x 8192 is 256 MiB of pixels.
    static constexpr int MaxWindowSide = 8192;

    bool headless = false;
    std::optional<int> frames;
    std::string screenshot;
    Engine::Int2 windowSize{540, 960};
    std::string dataDir;
    std::string assetsDir;
    std::optional<std::uint64_t> seed;
    bool testMode = false;
    bool demo = false;
    bool help = false;
    // Print the milliseconds from start to the first frame and to the first playable board.
    bool timings = false;
    // In a window: quit after this many seconds of real time (for measuring scripts).
    std::optional<double> quitAfter;
    // In a window: one line per frame written here ("SECONDS MILLISECONDS": when the frame's
    // wait ended, from the start, and how long the frame took).
    std::string frameTimes;
    // A level code or a link to open (a shared level): held for the feature that shows it.
    std::string open;
    // Longer than any link the game makes; a longer --open is refused.
    static constexpr std::size_t MaxOpenLength = 2048;

    // The arguments after the program name. Returns nullopt and an explanation in `error` for
    // an unknown option, a missing or malformed value.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args,
                                           std::string* error);
    static std::string Usage();

    // How many frames to step before the screenshot (headless) or before quitting (window);
    // 0 in a window means "until closed".
    int FramesToRun() const;
};

}  // namespace Lumora
