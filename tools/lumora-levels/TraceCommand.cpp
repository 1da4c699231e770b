/*
 * Plays a list of taps on one catalogue level and prints the resulting state as JSON. Options are
 * parsed and checked before the catalogue is opened. The game is then loaded with the chosen flip
 * and colours, the taps are applied in the order given, and the state is read after the last one.
 * Returns 0 on success or for the help text, 1 when the level does not load into the game, and 2
 * for bad arguments or a level that could not be read.
 */
#include "TraceCommand.h"

#include <array>
#include <optional>

#include "CatalogueFile.h"
#include "CommandLine.h"
#include "GameHarness.h"
#include "LevelMirror.h"
#include "Utils/DataUtils/LevelsData.h"

namespace {

constexpr const char* Usage =
    "usage: lumora-levels trace CATALOGUE --level ID [--tap R,C]... [--flip none|h|v|all] "
    "[--colors c0,...,c7]\n";

// Comma-separated integers, exactly `count` of them.
bool ParseNumbers(const std::string& text, std::size_t count, std::vector<int>& values) {
    // Cleared first because the caller reuses one vector for the taps and the colours.
    values.clear();
    for (const std::string& part : LevelData::Split(text, ",")) {
        int v = 0;
        if (!LevelData::TryParseNumber(part, v)) return false;
        values.push_back(v);
    }
    // Too many parts fail as well as too few: 1,2,3 is refused where 2 are wanted.
    return values.size() == count;
}

}  // namespace

int TraceCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {}, {"level", "tap", "flip", "colors"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << Usage;
        return 0;
    }
    const long long id = line.Number("level", -1, 0, 2147483647);
    if (!line.Error().empty() || line.Positional().size() != 1 || !line.Value("level")) {
        if (!line.Error().empty()) err << line.Error() << "\n";
        err << Usage;
        return 2;
    }
    const int levelId = static_cast<int>(id);
    std::vector<Engine::Int2> taps;
    std::vector<int> numbers;
    for (const std::string& value : line.Values("tap")) {
        if (!ParseNumbers(value, 2, numbers)) {
            err << "--tap takes ROW,COLUMN, not '" << value << "'\n";
            return 2;
        }
        taps.emplace_back(numbers[0], numbers[1]);
    }
    GameHarness::Variation variation;
    // Without the option the flip stays unset instead of being set to none.
    if (std::optional<std::string> name = line.Value("flip")) {
        variation.flip = LevelMirror::FromName(*name);
        if (!variation.flip) {
            err << "unknown --flip '" << *name << "' (none, h, v or all)\n";
            return 2;
        }
    }
    if (std::optional<std::string> value = line.Value("colors")) {
        bool ok = ParseNumbers(*value, 8, numbers);
        // ok carries the count test along, so seven good numbers fail just as eight with one
        // outside 0..7 do.
        for (int c : numbers) ok = ok && c >= 0 && c <= 7;
        if (!ok) {
            err << "--colors takes eight colours 0..7, not '" << *value << "'\n";
            return 2;
        }
        std::array<int, 8> colors{};
        for (std::size_t k = 0; k < 8; ++k) colors[k] = numbers[k];
        variation.colors = colors;
    }
    const std::string& path = line.Positional()[0];
    LevelsData data;
    const LevelData* level = CatalogueFile::LoadLevel(path, levelId, data, err);
    if (level == nullptr) return 2;

    GameHarness harness;
    if (!harness.Load(*level, variation)) {
        for (const std::string& m : harness.Messages()) err << "warning: " << m << "\n";
        err << "level " << levelId << " did not come up on the board\n";
        return 1;
    }
    for (const Engine::Int2& tap : taps) harness.Tap(tap);
    // Read after the taps, so that messages raised while playing can be shown too.
    for (const std::string& m : harness.Messages()) err << "warning: " << m << "\n";
    out << GameHarness::ToJson(levelId, taps, harness.State()).dump() << "\n";
    return 0;
}
