#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "CatalogueChecker.h"

// lumora-levels check CATALOGUE [--json] [--config FILE] [--threads N] [--max-states N]
//                    [--workers N] [--model-only]
// --threads: solver threads; --workers: processes replaying solutions through the game (default
// as many as --threads); --model-only: skip the replays.
class CheckCommand {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Installs the real-game confirmation of found solutions; without one check is model-only.
    static void SetConfirmer(CatalogueChecker::SolutionConfirmer confirmer);
};
