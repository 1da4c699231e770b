#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumora-levels trace CATALOGUE --level ID [--tap R,C]... [--flip none|h|v|all]
//                     [--colors c0,...,c7]
// Plays the level in the real game, headless, and prints the beams after the taps as JSON.
class TraceCommand {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
