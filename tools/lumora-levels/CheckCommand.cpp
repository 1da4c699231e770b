/*
 * Turns the arguments of `check` into checker options, runs the catalogue check and prints its
 * report as text or JSON. The confirmer lives in one shared slot that Run copies from, so
 * SetConfirmer has to be called before Run to have an effect. The exit status is 0 without
 * problems, 1 when the report counts some, and 2 when the arguments, the catalogue or a named
 * configuration cannot be used.
 */
#include "CheckCommand.h"

#include "CatalogueFile.h"
#include "CommandLine.h"
#include "CpuCores.h"
#include "PackFile.h"

namespace {

constexpr const char* Usage =
    "usage: lumora-levels check CATALOGUE [--json] [--config FILE] [--threads N] "
    "[--max-states N] [--workers N] [--model-only] [--packs FILE] [--ratings FILE]\n"
    "  --packs, --ratings  the pack names and level ratings (default: the files beside the\n"
    "               catalogue, lumora_packs.txt and lumora_ratings.txt, checked when there)\n"
    "  --threads N  solver threads, 0 (the default) for one per usable core\n"
    "  --workers N  processes replaying solutions through the game, 0 for as many as threads\n";

// The static is built on the first call, so the slot exists whenever SetConfirmer is reached, even
// during start-up. Until then it holds an empty function, which leaves the check model-only.
CatalogueChecker::SolutionConfirmer& Confirmer() {
    static CatalogueChecker::SolutionConfirmer confirmer;
    return confirmer;
}

}  // namespace

void CheckCommand::SetConfirmer(CatalogueChecker::SolutionConfirmer confirmer) {
    Confirmer() = std::move(confirmer);
}

int CheckCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {"json", "model-only"},
                     {"config", "threads", "max-states", "workers", "packs", "ratings"});
    if (line.WantsHelp() && line.Error().empty()) {
        out << Usage;
        return 0;
    }
    const long long cores = CpuCores::Usable();
    CatalogueChecker::Options options;
    options.threads = static_cast<unsigned>(line.Number("threads", 0, 0, cores));
    options.maxStates = static_cast<size_t>(
        line.Number("max-states", LevelSolver::DefaultMaxStates, 1, 1'000'000'000));
    options.confirmWorkers = static_cast<unsigned>(line.Number("workers", 0, 0, cores));
    // Tested after the Number calls, so that errors they record are seen too, and before any file
    // is read.
    if (!line.Error().empty() || line.Positional().size() != 1) {
        if (!line.Error().empty()) err << line.Error() << "\n";
        err << Usage;
        return 2;
    }
    const std::string& path = line.Positional()[0];
    const std::optional<std::string> text = CatalogueFile::ReadCatalogue(path, err);
    if (!text) return 2;
    // A configuration named on the command line must be readable, or the run stops with 2. The
    // default one may be missing: numOfLevels then stays empty and the check still runs.
    if (std::optional<std::string> config = line.Value("config")) {
        if (!CatalogueFile::Read(*config)) {
            err << "cannot read configuration '" << *config << "'\n";
            return 2;
        }
        options.numOfLevels = CatalogueFile::NumOfLevels(*config);
    } else {
        options.numOfLevels = CatalogueFile::NumOfLevels(CatalogueFile::DefaultConfigPath(path));
    }
    if (!line.Has("model-only")) options.confirmer = Confirmer();
    // The pack and rating files that sit beside the catalogue are part of what ships with it.
    options.packsText =
        CatalogueFile::Read(line.Value("packs").value_or(PackFile::PacksPathBeside(path)));
    options.ratingsText =
        CatalogueFile::Read(line.Value("ratings").value_or(PackFile::RatingsPathBeside(path)));
    CatalogueChecker::Report report = CatalogueChecker::Check(*text, options);
    if (line.Has("json")) {
        CatalogueChecker::PrintJson(report, out);
    } else {
        CatalogueChecker::PrintText(report, out);
    }
    return report.ProblemCount() == 0 ? 0 : 1;
}
