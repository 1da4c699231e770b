#include "GenerateCommand.h"

#include "CatalogueChecker.h"
#include "CommandLine.h"
#include "GamePlay/Rules/BeamModel.h"
#include "LevelGenerator.h"
#include "Utils/DataUtils/LevelData.h"

namespace {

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
    CommandLine line(args, {"mirror-safe", "pressable-filters"});
    LevelGenerator::Params p;
    std::string size = line.Value("size").value_or("6x6");
    size_t x = size.find('x');
    if (x == std::string::npos || !LevelData::TryParseNumber(size.substr(0, x), p.cols) ||
        !LevelData::TryParseNumber(size.substr(x + 1), p.rows) || p.cols < 2 || p.rows < 2 ||
        p.cols > 16 || p.rows > 16) {
        err << "--size expects COLSxROWS between 2x2 and 16x16, got '" << size << "'\n";
        return 2;
    }
    p.sources = static_cast<int>(line.Number("sources", 1));
    p.colours = static_cast<int>(line.Number("colors", 1));
    p.bounce = static_cast<int>(line.Number("bounce", 4));
    p.barriers = static_cast<int>(line.Number("barriers", 0));
    p.teleports = static_cast<int>(line.Number("teleports", 0));
    p.filters = static_cast<int>(line.Number("filters", 0));
    p.crystalsPerSource = static_cast<int>(line.Number("crystals", 1));
    p.minTaps = static_cast<int>(line.Number("min-taps", 1));
    p.maxTaps = static_cast<int>(line.Number("max-taps", 100));
    p.maxStates = static_cast<size_t>(line.Number("max-states", 300000));
    p.mirrorSafe = line.Has("mirror-safe");
    p.pressableFilters = line.Has("pressable-filters");
    int count = static_cast<int>(line.Number("count", 1));
    long long seed = line.Number("seed", 1);
    int firstId = static_cast<int>(line.Number("first-id", 0));
    int attempts = static_cast<int>(line.Number("attempts", 20000));
    unsigned threads = static_cast<unsigned>(line.Number("threads", 0));
    if (std::optional<std::string> shapes = line.Value("shapes")) {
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
    if (std::optional<std::string> cells = line.Value("pressable")) {
        if (!ParseCells(*cells, p.pressable)) {
            err << "--pressable takes cells as r,c;r,c\n";
            return 2;
        }
    }
    if (!line.Error().empty()) {
        err << line.Error() << "\n";
        return 2;
    }
    if (p.sources < 1 || p.colours < 1 || p.colours > 8 || p.colours > p.sources || p.bounce < 1 ||
        p.crystalsPerSource < 1 || p.minTaps > p.maxTaps || count < 1) {
        err << "need sources >= colors >= 1 (at most 8 colours), bounce >= 1, crystals >= 1, "
               "min-taps <= max-taps and count >= 1\n";
        return 2;
    }
    std::vector<LevelGenerator::Candidate> found =
        LevelGenerator::Generate(p, static_cast<uint64_t>(seed), count, attempts, threads);
    for (size_t i = 0; i < found.size(); ++i) {
        LevelGenerator::Candidate& c = found[i];
        c.layout.id = firstId + static_cast<int>(i);
        out << c.layout.ToRecord() << "\n";
        err << "# level " << c.layout.id << ": " << c.fewestTaps << " taps, " << c.states
            << " states, solution";
        for (Engine::Int2 cell : c.taps) err << " " << CatalogueChecker::CellText(cell);
        err << ", uses";
        if (c.events & BeamModel::EventSplit) err << " split";
        if (c.events & BeamModel::EventTeleport) err << " teleport";
        if (c.events & (BeamModel::EventFilterPass | BeamModel::EventFilterStop)) err << " filter";
        if (c.events & BeamModel::EventBarrierStop) err << " barrier";
        err << "\n";
    }
    if (static_cast<int>(found.size()) < count) {
        err << "found " << found.size() << " of " << count << " boards in " << attempts
            << " attempts\n";
        return 1;
    }
    return 0;
}
