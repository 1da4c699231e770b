#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumora-levels generate --size CxR --sources N --colors K --bounce B [--barriers N]
//   [--teleports N] [--filters N] [--crystals N] [--shapes 1,2,3] [--min-taps A] [--max-taps B]
//   [--count N] [--seed S] [--first-id ID] [--attempts N] [--max-states N] [--mirror-safe]
//   [--pressable r,c;r,c] [--pressable-filters] [--threads N]
// Prints catalogue records on the output and one note per record on the error stream.
class GenerateCommand {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
