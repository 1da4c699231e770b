/*
 * Solves one catalogue level, mirrored if asked, and prints the taps of the solution or why there
 * is none. Options are checked before the catalogue is read; the level then becomes a layout, is
 * mirrored, built into a model and handed to the solver. Results go to the output, complaints to
 * the error stream. The return value is 0 for a solution or the help text, 1 for a level that was
 * not solved, and 2 for bad arguments or a level that could not be loaded.
 */
#include "SolveCommand.h"

#include "CatalogueChecker.h"
#include "CatalogueFile.h"
#include "CommandLine.h"
#include "GamePlay/Rules/BeamModel.h"
#include "GamePlay/Rules/LevelSolver.h"
#include "LevelMirror.h"
#include "Utils/DataUtils/LevelsData.h"

using Tolvar::Data::RandomFlipType;

namespace {
constexpr const char* Usage =
    "usage: lumora-levels solve CATALOGUE --level ID [--flip none|h|v|all] [--max-states N]\n";
}  // namespace

int SolveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {}, {"level", "flip", "max-states"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << Usage;
        return 0;
    }
    // A missing --level leaves id at the default; the test on Value below turns that into a usage
    // error.
    long long id = line.Number("level", -1, 0, 2147483647);
    long long maxStates =
        line.Number("max-states", LevelSolver::DefaultMaxStates, 1, 1'000'000'000);
    std::string flipName = line.Value("flip").value_or("none");
    if (!line.Error().empty() || line.Positional().size() != 1 || !line.Value("level")) {
        if (!line.Error().empty()) err << line.Error() << "\n";
        err << Usage;
        return 2;
    }
    const std::optional<RandomFlipType> flip = LevelMirror::FromName(flipName);
    if (!flip) {
        err << "unknown --flip '" << flipName << "' (none, h, v or all)\n";
        return 2;
    }
    const std::string& path = line.Positional()[0];
    LevelsData data;
    const LevelData* level = CatalogueFile::LoadLevel(path, id, data, err);
    if (level == nullptr) return 2;
    LevelLayout layout = LevelMirror::Apply(LevelLayout::FromLevel(*level), *flip);
    BeamModel model(layout);
    // Issues are reported but do not stop the solve, so the verdict is about the model as it was
    // built.
    for (const std::string& issue : model.BuildIssues()) err << "warning: " << issue << "\n";
    LevelSolver::Result result = LevelSolver::Solve(model, static_cast<size_t>(maxStates));
    out << "level " << id << " (flip " << flipName << "): ";
    switch (result.status) {
        case LevelSolver::Status::Solved: {
            out << result.taps.size() << " taps\ntaps:";
            for (Engine::Int2 cell : result.taps) out << " " << CatalogueChecker::CellText(cell);
            out << "\nstates explored: " << result.statesExplored << "\n";
            return 0;
        }
        // The search stopped at the cap, so a larger --max-states may still settle the question.
        case LevelSolver::Status::StateCap:
            out << "no solution within " << maxStates << " states (cap reached; not a verdict)\n";
            break;
        case LevelSolver::Status::Unsolvable:
            out << "unsolvable\n";
            break;
        case LevelSolver::Status::Unsupported:
            out << "the model cannot carry this level\n";
            break;
    }
    out << "states explored: " << result.statesExplored << "\n";
    return 1;
}
