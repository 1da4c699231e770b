#pragma once
// The fewest taps of each catalogue level, read from assets/lumora_ratings.txt: lines
// `ID|FEWEST|MEASURE` (the level id, the fewest taps of a win as the solver proves it, the
// difficulty measure); '#' lines and blank lines are ignored. A line that cannot be read (or
// repeats an id) is skipped: that level has no rating, and a win on it earns one star.

#include <map>
#include <optional>
#include <string_view>

namespace Tolvar::Stars {

class LevelRatings {
  public:
    static constexpr const char* AssetName = "lumora_ratings.txt";
    // Longer files are not the game's own; read as no ratings at all.
    static constexpr std::size_t MaxTextSize = 1 << 20;

    static LevelRatings Parse(std::string_view text);
    // The asset, read once and kept for the process; a missing or unreadable file, or skipped
    // lines, are told in one warning.
    static const LevelRatings& Loaded();
    // Replaces the kept ratings until the process state is reset (tests, tools).
    static void Use(LevelRatings ratings);

    std::optional<int> FewestTaps(int levelId) const;
    int Count() const { return static_cast<int>(fewest.size()); }
    int SkippedLines() const { return skippedLines; }

  private:
    std::map<int, int> fewest;
    int skippedLines = 0;
};

}  // namespace Tolvar::Stars
