#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumora-levels solve CATALOGUE --level ID [--flip none|h|v|all] [--max-states N]
class SolveCommand {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
