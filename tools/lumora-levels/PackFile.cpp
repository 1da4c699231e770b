/*
 * Reads the pack and rating lists that lie beside a catalogue and checks that the packs divide its
 * levels in rising order of measure. Both parsers take their lines from DataLines and stop at the
 * first bad one, giving its number in the error text. OrderProblems works on parsed packs and
 * gathers its findings instead of stopping, so one call can report several. An empty result from
 * it means that the order holds.
 */
#include "PackFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Utils/DataUtils/LevelData.h"

namespace {

// The lines that carry data, with their line numbers.
std::vector<std::pair<int, std::string>> DataLines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    int number = 0;
    for (std::string line : LevelData::Split(text, "\n")) {
        // Counted before lines are skipped, so the numbers in error messages match the file as an
        // editor shows it.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The blank test comes first, so line[0] exists when it is read. Only a '#' in the first
        // column marks a comment; an indented one is treated as data.
        if (LevelData::IsBlank(line) || line[0] == '#') continue;
        lines.emplace_back(number, line);
    }
    return lines;
}

bool ParseDecimal(const std::string& text, double& value) {
    if (text.empty() || LevelData::IsBlank(text)) return false;
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so the end test below is what refuses
    // "1.5x". Its decimal sign follows the C locale in force.
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

std::string Fixed2(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// Text without data lines gives an empty list, not an error; nullopt is kept for a malformed line.
// Gaps and overlaps between packs are not tested here but in OrderProblems.
std::optional<std::vector<PackFile::Pack>> PackFile::ParsePacks(const std::string& text,
                                                                std::string& error) {
    std::vector<Pack> packs;
    for (const auto& [number, line] : DataLines(text)) {
        const size_t a = line.find('|');
        // Carries a missing first bar through as npos, so one test of b covers both bars. In
        // "0|9|Intro" the bars are at 1 and 3, which gives first 0, last 9 and the name "Intro".
        const size_t b = a == std::string::npos ? a : line.find('|', a + 1);
        Pack pack;
        if (b == std::string::npos || !LevelData::TryParseNumber(line.substr(0, a), pack.first) ||
            !LevelData::TryParseNumber(line.substr(a + 1, b - a - 1), pack.last) ||
            pack.first < 0 || pack.last < pack.first) {
            error = "packs line " + std::to_string(number) + ": not FIRST|LAST|Name";
            return std::nullopt;
        }
        // Takes all that follows the second bar, so a name may itself contain '|'.
        pack.name = line.substr(b + 1);
        if (LevelData::IsBlank(pack.name)) {
            error = "packs line " + std::to_string(number) + ": the pack has no name";
            return std::nullopt;
        }
        packs.push_back(pack);
    }
    return packs;
}

std::optional<std::vector<PackFile::Rating>> PackFile::ParseRatings(const std::string& text,
                                                                    std::string& error) {
    std::vector<Rating> ratings;
    for (const auto& [number, line] : DataLines(text)) {
        std::vector<std::string> parts = LevelData::Split(line, "|");
        Rating rating;
        // Exactly three fields are required, so unlike in a pack line a further bar makes the line
        // invalid.
        if (parts.size() != 3 || !LevelData::TryParseNumber(parts[0], rating.id) ||
            !LevelData::TryParseNumber(parts[1], rating.fewest) ||
            !ParseDecimal(parts[2], rating.measure) || rating.id < 0 || rating.fewest < 0) {
            error = "ratings line " + std::to_string(number) + ": not ID|FEWEST|MEASURE";
            return std::nullopt;
        }
        ratings.push_back(rating);
    }
    return ratings;
}

// Counts the pairs in which an earlier value is larger than a later one: 3, 1, 2 gives two, (3,1)
// and (3,2). Equal values do not count. The work grows with the square of the list's length.
int PackFile::Inversions(const std::vector<double>& values) {
    int count = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        for (size_t j = i + 1; j < values.size(); ++j) {
            if (values[i] > values[j]) ++count;
        }
    }
    return count;
}

// Takes measures indexed by level id, and packs with 0 <= first <= last as ParsePacks ensures.
// Without that, the slice below could be empty and the mean would divide by zero.
std::vector<std::string> PackFile::OrderProblems(const std::vector<Pack>& packs,
                                                 const std::vector<double>& measures,
                                                 const std::vector<int>& guided) {
    std::vector<std::string> problems;
    const int levels = static_cast<int>(measures.size());
    int expected = 0;
    double lastMean = 0;
    for (size_t p = 0; p < packs.size(); ++p) {
        const Pack& pack = packs[p];
        const std::string name = "pack " + std::to_string(p + 1) + " (" + pack.name + ")";
        if (pack.first != expected) {
            problems.push_back(name + " starts at level " + std::to_string(pack.first) + ", not " +
                               std::to_string(expected));
        }
        // Follows the pack's own end even when its start was wrong, so one gap is reported once
        // and not again for each later pack.
        expected = pack.last + 1;
        // Skips the rest because the slice would run beyond measures. lastMean keeps its value, so
        // the next pack is compared with the last one that could be measured.
        if (pack.last >= levels) {
            problems.push_back(name + " ends past the last level");
            continue;
        }
        std::vector<double> inside(measures.begin() + pack.first, measures.begin() + pack.last + 1);
        double mean = 0;
        for (double m : inside) mean += m;
        mean /= static_cast<double>(inside.size());
        // Equal means are a problem too, as the mean has to rise strictly. The first pack has
        // nothing before it to compare with.
        if (p > 0 && !(mean > lastMean)) {
            problems.push_back(name + ": mean measure " + Fixed2(mean) +
                               " is not above the previous pack's " + Fixed2(lastMean));
        }
        std::vector<double> ordered;
        for (int id = pack.first; id <= pack.last; ++id) {
            // Guided levels are exempt from the ordering, though their measures did count in the
            // mean above.
            if (std::find(guided.begin(), guided.end(), id) == guided.end())
                ordered.push_back(measures[static_cast<size_t>(id)]);
        }
        const int inversions = Inversions(ordered);
        // One swapped pair is tolerated: 1, 3, 2 passes, while 3, 1, 2 has two and is reported.
        if (inversions > 1) {
            problems.push_back(name + ": " + std::to_string(inversions) +
                               " pairs of levels out of the measure's order (at most 1)");
        }
        lastMean = mean;
    }
    // expected is now one past the last pack's end, so this catches levels left over after it as
    // well as a pack list that runs too far.
    if (expected != levels) {
        problems.push_back("the packs cover levels 0.." + std::to_string(expected - 1) +
                           " but the catalogue holds " + std::to_string(levels));
    }
    return problems;
}

namespace {
// Keeps the directory with its slash: "data/levels.txt" leads to "data/" plus the name. A path
// without a slash gives the bare name, relative to the current directory.
std::string Beside(const std::string& cataloguePath, const std::string& name) {
    const size_t slash = cataloguePath.find_last_of('/');
    return slash == std::string::npos ? name : cataloguePath.substr(0, slash + 1) + name;
}
}  // namespace

std::string PackFile::PacksPathBeside(const std::string& cataloguePath) {
    return Beside(cataloguePath, "lumora_packs.txt");
}

std::string PackFile::RatingsPathBeside(const std::string& cataloguePath) {
    return Beside(cataloguePath, "lumora_ratings.txt");
}
