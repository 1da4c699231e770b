#include "CheckCommand.h"

#include "CatalogueFile.h"
#include "CommandLine.h"

namespace {

CatalogueChecker::SolutionConfirmer& Confirmer() {
    static CatalogueChecker::SolutionConfirmer confirmer;
    return confirmer;
}

}  // namespace

void CheckCommand::SetConfirmer(CatalogueChecker::SolutionConfirmer confirmer) {
    Confirmer() = std::move(confirmer);
}

int CheckCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line(args, {"json", "model-only"});
    if (line.Positional().size() != 1) {
        err << "usage: lumora-levels check CATALOGUE [--json] [--config FILE] [--threads N] "
               "[--max-states N] [--workers N] [--model-only]\n";
        return 2;
    }
    CatalogueChecker::Options options;
    options.threads = static_cast<unsigned>(line.Number("threads", 0));
    options.maxStates =
        static_cast<size_t>(line.Number("max-states", LevelSolver::DefaultMaxStates));
    options.confirmWorkers = static_cast<unsigned>(line.Number("workers", 0));
    if (!line.Error().empty()) {
        err << line.Error() << "\n";
        return 2;
    }
    const std::string& path = line.Positional()[0];
    std::optional<std::string> text = CatalogueFile::Read(path);
    if (!text) {
        err << "cannot read catalogue '" << path << "'\n";
        return 2;
    }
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
    CatalogueChecker::Report report = CatalogueChecker::Check(*text, options);
    if (line.Has("json")) {
        CatalogueChecker::PrintJson(report, out);
    } else {
        CatalogueChecker::PrintText(report, out);
    }
    return report.ProblemCount() == 0 ? 0 : 1;
}
