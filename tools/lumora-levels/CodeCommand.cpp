/*
 * Converts levels between catalogue records and share codes, one level per call. Encode looks a
 * level up by id and prints its code; Decode takes the code out of its argument, rebuilds the
 * level and prints it as a record. Results go to `out` and messages to `err`. Both return 0 on
 * success, 1 when the conversion fails and 2 when the arguments or the catalogue level cannot be
 * used.
 */
#include "CodeCommand.h"

#include <optional>

#include "CatalogueFile.h"
#include "CommandLine.h"
#include "GamePlay/Rules/LevelLayout.h"
#include "Share/LevelCode.h"
#include "Share/LevelLink.h"
#include "Utils/DataUtils/LevelsData.h"

using Tolvar::Share::LevelCode;
using Tolvar::Share::LevelLink;

namespace {
constexpr const char* EncodeUsage =
    "usage: lumora-levels encode CATALOGUE --level ID [--fewest N]\n"
    "  prints the level's code; --fewest is the fewest taps the code claims (0, the default, "
    "claims none)\n";
constexpr const char* DecodeUsage =
    "usage: lumora-levels decode CODE [--id N]\n"
    "  prints the level of a code, a link or \"#l=CODE\" as a catalogue record with id N "
    "(default 0)\n";
}  // namespace

int CodeCommand::Encode(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    CommandLine line(args, {}, {"level", "fewest"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << EncodeUsage;
        return 0;
    }
    // The upper bound is the largest 32-bit int. The default of -1 is never looked up, because a
    // missing --level is turned away below.
    const long long id = line.Number("level", -1, 0, 2147483647);
    const long long fewest = line.Number("fewest", 0, 0, LevelCode::MaxClaim);
    if (!line.Error().empty() || line.Positional().size() != 1 || !line.Value("level")) {
        if (!line.Error().empty()) err << line.Error() << "\n";
        err << EncodeUsage;
        return 2;
    }
    // Must stay alive as long as `level` is used, since that pointer refers to a level held in
    // here.
    LevelsData data;
    const LevelData* level = CatalogueFile::LoadLevel(line.Positional()[0], id, data, err);
    if (level == nullptr) return 2;
    std::string error;
    const std::string code = LevelCode::Encode(*level, static_cast<int>(fewest), &error);
    // An empty code is the sign of failure, with the reason in `error`.
    if (code.empty()) {
        err << "level " << id << " has no code: " << error << "\n";
        return 1;
    }
    out << code << "\n";
    return 0;
}

int CodeCommand::Decode(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    CommandLine line(args, {}, {"id"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << DecodeUsage;
        return 0;
    }
    const long long id = line.Number("id", 0, 0, 2147483647);
    if (!line.Error().empty() || line.Positional().size() != 1) {
        if (!line.Error().empty()) err << line.Error() << "\n";
        err << DecodeUsage;
        return 2;
    }
    const std::optional<std::string> code = LevelLink::CodeFrom(line.Positional()[0]);
    // Set beforehand because Decode is not called when CodeFrom finds no code, and the message
    // printed below would otherwise be empty.
    std::string error = LevelCode::Message(LevelCode::Refusal::NotACode);
    const auto decoded = code ? LevelCode::Decode(*code, &error) : std::nullopt;
    if (!decoded) {
        err << error << "\n";
        return 1;
    }
    LevelLayout layout = LevelLayout::FromLevel(decoded->level);
    // The record takes its id from the command line: --id 12 gives a record with id 12, and no
    // option gives 0.
    layout.id = static_cast<int>(id);
    out << layout.ToRecord() << "\n";
    if (decoded->claimedFewest > 0) {
        err << "claimed fewest taps: " << decoded->claimedFewest << "\n";
    }
    return 0;
}
