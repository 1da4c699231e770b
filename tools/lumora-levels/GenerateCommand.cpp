/*
 * Turns command-line options into generator parameters, runs the search and prints the boards
 * found. Numbers are range-checked while they are read, with errors gathered in the CommandLine,
 * then the list and size options are parsed, and last come the rules that tie several options
 * together. Records go to the output stream and the notes about them to the error stream, so the
 * output can be saved as a catalogue. The result is 0 when the full count was found, 1 when fewer
 * were, and 2 for unusable options.
 */
#include "GenerateCommand.h"

#include <limits>

#include "CatalogueChecker.h"
#include "CommandLine.h"
#include "CpuCores.h"
#include "Data/Const.h"
#include "GamePlay/Rules/BeamModel.h"
#include "LevelGenerator.h"
#include "Utils/DataUtils/LevelData.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

constexpr const char* Usage =
    "usage: lumora-levels generate [--size CxR] [--sources N] [--colors K] [--bounce B]\n"
    "    [--barriers N] [--teleports N] [--filters N] [--crystals N] [--shapes 1,2,3]\n"
    "    [--min-taps A] [--max-taps B] [--count N] [--seed S] [--first-id ID] [--attempts N]\n"
    "    [--max-states N] [--mirror-safe] [--same-in-mirrors] [--pressable r,c;r,c] "
    "[--pressable-filters]\n"
    "    [--threads N]   (threads: 0, the default, for one per usable core)\n";

// Reads "1,2;3,4" as the cells (1,2) and (3,4). Blank items are skipped, so a trailing semicolon
// does no harm. On failure the cells parsed before the bad item stay in the list, so the caller
// must not go on with it.
bool ParseCells(const std::string& text, std::vector<Engine::Int2>& cells) {
    for (const std::string& item : LevelData::Split(text, ";")) {
        if (LevelData::IsBlank(item)) continue;
        std::vector<std::string> parts = LevelData::Split(item, ",");
        Engine::Int2 cell;
        if (parts.size() != 2 || !LevelData::TryParseNumber(parts[0], cell.x) ||
            !LevelData::TryParseNumber(parts[1], cell.y))
            return false;
        cells.push_back(cell);
    }
    return true;
}

}  // namespace

int GenerateCommand::Run(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    CommandLine line(args, {"mirror-safe", "same-in-mirrors", "pressable-filters"},
                     {"size", "sources", "colors", "bounce", "barriers", "teleports", "filters",
                      "crystals", "min-taps", "max-taps", "max-states", "count", "seed", "first-id",
                      "attempts", "threads", "shapes", "pressable"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << Usage;
        return 0;
    }
    // Each Number() call below returns a value even for bad input and leaves the complaint in
    // Error(). The values must not be used until that has been checked.
    LevelGenerator::Params p;
    const int side = LevelData::MaxSide;
    const int cells = side * side;
    p.sources = static_cast<int>(line.Number("sources", 1, 1, cells));
    p.colours = static_cast<int>(line.Number("colors", 1, 1, 8));
    p.bounce = static_cast<int>(line.Number("bounce", 4, 1, cells));
    p.barriers = static_cast<int>(line.Number("barriers", 0, 0, cells));
    p.teleports = static_cast<int>(line.Number("teleports", 0, 0, 2 * side));
    p.filters = static_cast<int>(line.Number("filters", 0, 0, cells));
    p.crystalsPerSource = static_cast<int>(line.Number("crystals", 1, 1, cells));
    p.minTaps = static_cast<int>(line.Number("min-taps", 1, 1, 100000));
    p.maxTaps = static_cast<int>(line.Number("max-taps", 100, 1, 100000));
    p.maxStates = static_cast<size_t>(line.Number("max-states", 300000, 1, 1'000'000'000));
    p.mirrorSafe = line.Has("mirror-safe");
    p.sameInMirrors = line.Has("same-in-mirrors");
    p.pressableFilters = line.Has("pressable-filters");
    // The upper limit is the number of levels a catalogue may hold, so one run cannot print more
    // than that.
    const int count =
        static_cast<int>(line.Number("count", 1, 1, static_cast<long long>(LevelsData::MaxLevels)));
    const long long seed = line.Number("seed", 1, 0, std::numeric_limits<long long>::max());
    const int firstId =
        static_cast<int>(line.Number("first-id", 0, 0, Tolvar::Data::Const::MaxLevelId));
    const int attempts = static_cast<int>(line.Number("attempts", 20000, 1, 1'000'000'000));
    // Asking for more threads than there are usable cores is an error here, not a silent
    // reduction; 0 passes through and is resolved by the generator.
    const unsigned threads =
        static_cast<unsigned>(line.Number("threads", 0, 0, CpuCores::Usable()));
    // Stands after the last Number() call so that an out-of-range value of any numeric option is
    // caught before the search starts.
    if (!line.Error().empty() || !line.Positional().empty()) {
        if (!line.Error().empty()) {
            err << line.Error() << "\n";
        } else {
            err << "generate takes no catalogue, only options; '" << line.Positional()[0]
                << "' is not one\n";
        }
        err << Usage;
        return 2;
    }
    // Columns come before rows: "8x5" gives 8 columns and 5 rows. The whole text on either side of
    // the first 'x' has to parse, and the minimum side of 2 is tested only after both numbers were
    // read.
    std::string size = line.Value("size").value_or("6x6");
    size_t x = size.find('x');
    if (x == std::string::npos || !LevelData::TryParseNumber(size.substr(0, x), p.cols) ||
        !LevelData::TryParseNumber(size.substr(x + 1), p.rows) || p.cols < 2 || p.rows < 2 ||
        p.cols > side || p.rows > side) {
        err << "--size expects COLSxROWS between 2x2 and 16x16, got '" << size << "'\n";
        return 2;
    }
    if (std::optional<std::string> shapes = line.Value("shapes")) {
        // A given list replaces the default shapes instead of adding to them. Repeated numbers are
        // kept as repeated entries.
        p.shapes.clear();
        for (const std::string& s : LevelData::Split(*shapes, ",")) {
            int type = 0;
            if (!LevelData::TryParseNumber(s, type) || (type < 1 || type > 3)) {
                err << "--shapes takes a list of 1, 2 and 3\n";
                return 2;
            }
            p.shapes.push_back(type);
        }
    }
    // The cells are checked here for their form only, not against the board size.
    if (std::optional<std::string> cellList = line.Value("pressable")) {
        if (!ParseCells(*cellList, p.pressable)) {
            err << "--pressable takes cells as r,c;r,c\n";
            return 2;
        }
    }
    // Both pairs are within their own ranges by now; this tests them against each other, since
    // each colour needs a source and the tap range must not be empty.
    if (p.colours > p.sources || p.minTaps > p.maxTaps) {
        err << "need sources >= colors and min-taps <= max-taps\n";
        return 2;
    }
    // Written as a subtraction so that the sum of first id and count is never formed and cannot
    // overflow. With the first id equal to MaxLevelId, a count of 1 gives 0 > 0 and passes, while
    // a count of 2 is refused.
    if (count - 1 > Tolvar::Data::Const::MaxLevelId - firstId) {
        err << "--first-id " << firstId << " with --count " << count
            << " would go past the last level id " << Tolvar::Data::Const::MaxLevelId << "\n";
        return 2;
    }
    std::vector<LevelGenerator::Candidate> found =
        LevelGenerator::Generate(p, static_cast<uint64_t>(seed), count, attempts, threads);
    for (size_t i = 0; i < found.size(); ++i) {
        LevelGenerator::Candidate& c = found[i];
        // Ids are given by position among the boards found, so they run without gaps however many
        // attempts failed in between. The id must be set before ToRecord() writes the record.
        c.layout.id = firstId + static_cast<int>(i);
        out << c.layout.ToRecord() << "\n";
        err << "# level " << c.layout.id << ": " << c.fewestTaps << " taps, " << c.states
            << " states, solution";
        for (Engine::Int2 cell : c.taps) err << " " << CatalogueChecker::CellText(cell);
        err << ", uses";
        // events is a bit set collected while the solution was played, so the note names what the
        // solution really used, not merely what stands on the board.
        if (c.events & BeamModel::EventSplit) err << " split";
        if (c.events & BeamModel::EventTeleport) err << " teleport";
        if (c.events & (BeamModel::EventFilterPass | BeamModel::EventFilterStop)) err << " filter";
        if (c.events & BeamModel::EventBarrierStop) err << " barrier";
        err << "\n";
    }
    // The boards that were found have already been printed; the exit code 1 tells a script that
    // the list is short.
    if (static_cast<int>(found.size()) < count) {
        err << "found " << found.size() << " of " << count << " boards in " << attempts
            << " attempts\n";
        return 1;
    }
    return 0;
}
