/*
 * Turns the command line into an AppOptions value, or into one error message. Parse walks the
 * arguments once, splits off an inline value, and matches the name against a chain of options;
 * each branch asks for a value or refuses one, checks it and stores it. The first problem ends the
 * parse with no options returned. Defaults that depend on several options wait until later: the
 * test-mode seed until the loop is done, the frame count until FramesToRun is called.
 */
#include "App/AppOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "Share/IncomingLink.h"

namespace Lumora {

namespace {

// Accepts the text only if the whole of it is a decimal number within min and max, both included.
// On failure *out keeps its old value.
bool ParseInt(const std::string& text, long long min, long long max, long long* out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno but never clears it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // end stops at the first character that is not part of the number: for "12ab" it points at
    // 'a', so the text is refused.
    if (errno != 0 || end == nullptr || *end != '\0' || value < min || value > max) return false;
    *out = value;
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part is "960x2",
// which ParseInt refuses. *out is written only once both sides have passed.
bool ParseSize(const std::string& text, Engine::Int2* out) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long w = 0;
    long long h = 0;
    const long long most = AppOptions::MaxWindowSide;
    if (!ParseInt(text.substr(0, x), 1, most, &w) || !ParseInt(text.substr(x + 1), 1, most, &h))
        return false;
    *out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

}  // namespace

// The limits and defaults in this text are typed out, not built from MaxWindowSide or
// DefaultHeadlessFrames, so a change to those constants has to be made here too.
std::string AppOptions::Usage() {
    return "usage: lumora [options]\n"
           "  --headless         no window: draw with the software renderer in memory\n"
           "  --frames N         step N frames of 1/60 s (headless: default 120), then stop\n"
           "  --screenshot FILE  write a PNG of the last frame after the frames were stepped\n"
           "                     (only to a regular file or a new one)\n"
           "  --window WxH       window (or headless frame) size in pixels, default 540x960,\n"
           "                     at most 8192 on a side\n"
           "  --data-dir DIR     folder of the settings store (prefs.sqlite3)\n"
           "  --assets DIR       folder of the game's files (lumora_levels.txt, sprites/)\n"
           "  --seed N           seed the random generator (replays become reproducible)\n"
           "  --test-mode        settings in memory only, no sound, seed 1 unless --seed\n"
           "  --demo             show the platform test scene instead of the game\n"
           "  --timings          print milliseconds from start to the first frame on screen and\n"
           "                     to the first playable board; in a window, every 5 s, how often\n"
           "                     the loop woke, stepped a frame and drew one\n"
           "  --quit-after S     in a window, quit after S seconds of real time\n"
           "  --frame-times FILE in a window, write a line per frame to FILE: seconds from the\n"
           "                     start to the end of its wait, and milliseconds it took\n"
           "  --open CODE|LINK   open a shared level: its code, or a link with #l=CODE\n"
           "  --help             show this text\n";
}

// args must not include the program's name, since the first element is already read as an option.
// error must point to a string; it is written only when the result is empty. A repeated option
// overwrites its earlier value, and --help does not stop the parse, so a mistake after it still
// fails.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args,
                                            std::string* error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        std::string name = arg;
        // --name=value is accepted as well as --name value.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Only the first '=' splits: "--open=#l=CODE" gives the name "--open" and the value
            // "#l=CODE".
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasInlineValue = true;
        }
        // Moves i past the argument it consumes, so the loop does not read the value as an option.
        // The next argument is taken whatever it looks like: "--data-dir --demo" names a folder
        // "--demo". An inline value may be empty, as in "--data-dir=", which is why callers check
        // for that themselves.
        auto takeValue = [&]() -> bool {
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) {
                *error = name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (hasInlineValue) *error = name + " takes no value";
            return !hasInlineValue;
        };
        if (name == "--headless") {
            if (!noValue()) return std::nullopt;
            options.headless = true;
        } else if (name == "--test-mode") {
            if (!noValue()) return std::nullopt;
            options.testMode = true;
        } else if (name == "--demo") {
            if (!noValue()) return std::nullopt;
            options.demo = true;
        } else if (name == "--timings") {
            if (!noValue()) return std::nullopt;
            options.timings = true;
        } else if (name == "--quit-after") {
            if (!takeValue()) return std::nullopt;
            char* end = nullptr;
            double seconds = std::strtod(value.c_str(), &end);
            // Written as !(seconds > 0) so that NaN, which strtod can parse from "nan", is refused
            // as well; the upper limit refuses infinity.
            if (value.empty() || end == nullptr || *end != '\0' || !(seconds > 0) ||
                seconds > 1e6) {
                *error = "--quit-after wants a positive number of seconds, not '" + value + "'";
                return std::nullopt;
            }
            options.quitAfter = seconds;
        } else if (name == "--frame-times") {
            if (!takeValue()) return std::nullopt;
            if (value.empty()) {
                *error = "--frame-times wants a file name";
                return std::nullopt;
            }
            options.frameTimes = value;
        } else if (name == "--open") {
            if (!takeValue()) return std::nullopt;
            // The length is tested first, so Holds is not run on overlong text.
            if (value.size() > MaxOpenLength || !Tolvar::Share::IncomingLink::Holds(value)) {
                *error = "--open wants a level code or a link with #l=CODE, at most " +
                         std::to_string(MaxOpenLength) + " characters";
                return std::nullopt;
            }
            options.open = value;
        } else if (name == "--help" || name == "-h") {
            if (!noValue()) return std::nullopt;
            options.help = true;
        } else if (name == "--frames") {
            if (!takeValue()) return std::nullopt;
            long long frames = 0;
            if (!ParseInt(value, 0, 100000000, &frames)) {
                *error = "--frames wants a whole number of frames, not '" + value + "'";
                return std::nullopt;
            }
            // The cast loses nothing, because ParseInt has capped the number at 100000000.
            options.frames = static_cast<int>(frames);
        } else if (name == "--screenshot") {
            if (!takeValue()) return std::nullopt;
            if (value.empty()) {
                *error = "--screenshot wants a file name";
                return std::nullopt;
            }
            options.screenshot = value;
        } else if (name == "--window") {
            if (!takeValue()) return std::nullopt;
            // Writes straight into the options; a refused size leaves the default there, but the
            // parse ends anyway.
            if (!ParseSize(value, &options.windowSize)) {
                *error = "--window wants WIDTHxHEIGHT in pixels, each 1 to " +
                         std::to_string(MaxWindowSide) + " (e.g. 540x960), not '" + value + "'";
                return std::nullopt;
            }
        } else if (name == "--data-dir") {
            if (!takeValue()) return std::nullopt;
            if (value.empty()) {
                *error = "--data-dir wants a folder";
                return std::nullopt;
            }
            options.dataDir = value;
        } else if (name == "--assets") {
            if (!takeValue()) return std::nullopt;
            if (value.empty()) {
                *error = "--assets wants a folder";
                return std::nullopt;
            }
            options.assetsDir = value;
        } else if (name == "--seed") {
            if (!takeValue()) return std::nullopt;
            errno = 0;
            char* end = nullptr;
            unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
            // strtoull would take "-1" and wrap it round to the largest value, so a leading minus
            // is refused by hand. The empty test comes before value[0] is looked at.
            if (value.empty() || value[0] == '-' || errno != 0 || *end != '\0') {
                *error = "--seed wants a non-negative whole number, not '" + value + "'";
                return std::nullopt;
            }
            options.seed = static_cast<std::uint64_t>(seed);
        } else {
            *error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Done after the loop so that --seed wins whether it stands before or after --test-mode.
    if (options.testMode && !options.seed) options.seed = 1;
    return options;
}

int AppOptions::FramesToRun() const {
    // Tests whether a count was given, not whether it is nonzero: "--frames 0" returns 0 even when
    // headless, instead of the default.
    if (frames) return *frames;
    return headless ? DefaultHeadlessFrames : 0;
}

}  // namespace Lumora
