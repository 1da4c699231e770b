#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumora-levels rate CATALOGUE [--json] [--effort] [--threads N]: the difficulty measure of
// every level and its mirrors; rate --validate N: the measure against the simulated player on N
// generated boards.
class RateCommand {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Spearman's rank correlation (ties share their mean rank).
    static double Spearman(const std::vector<double>& a, const std::vector<double>& b);
};
