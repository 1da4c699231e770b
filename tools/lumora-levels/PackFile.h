#pragma once
// The files beside the catalogue that name its packs and rate its levels:
//   lumora_packs.txt    FIRST|LAST|Name   (level ids, inclusive; packs in order)
//   lumora_ratings.txt  ID|FEWEST|MEASURE (fewest taps of a win, the difficulty measure)
// Lines starting with '#' and blank lines are ignored. The tool reads them strictly: a
// malformed line is an error, so that a file the game would fall back from never ships.

#include <optional>
#include <string>
#include <vector>

class PackFile {
  public:
    struct Pack {
        int first = 0;
        int last = 0;
        std::string name;
    };
    struct Rating {
        int id = 0;
        int fewest = 0;
        double measure = 0;
    };

    // Nothing, with the reason in `error`, when a line is malformed.
    static std::optional<std::vector<Pack>> ParsePacks(const std::string& text, std::string& error);
    static std::optional<std::vector<Rating>> ParseRatings(const std::string& text,
                                                           std::string& error);

    // What breaks the rule of a pack order, given the measure of every level by id: packs run
    // from level 0 without gaps or overlaps to the last level, each harder on average than the
    // one before, with at most one inverted pair of measures inside a pack. Levels in `guided`
    // (the lessons, whose tutorial shows the taps) count in a pack's mean but not in its order.
    static std::vector<std::string> OrderProblems(const std::vector<Pack>& packs,
                                                  const std::vector<double>& measures,
                                                  const std::vector<int>& guided = {});
    // Pairs i < j with values[i] > values[j].
    static int Inversions(const std::vector<double>& values);

    static std::string PacksPathBeside(const std::string& cataloguePath);
    static std::string RatingsPathBeside(const std::string& cataloguePath);
};
