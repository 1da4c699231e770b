#pragma once
// lumora-levels encode CATALOGUE --level ID [--fewest N]: the level's code, as a player shares it.
// lumora-levels decode CODE [--id N]: the level of a code (or of a link, or of "#l=CODE") as a
// catalogue record, so that designers move levels both ways. The maker's claimed fewest taps,
// when the code has one, is told on the error stream, leaving the output a record alone.

#include <ostream>
#include <string>
#include <vector>

class CodeCommand {
  public:
    static int Encode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Decode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
