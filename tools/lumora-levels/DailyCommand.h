#pragma once

#include <ostream>
#include <string>
#include <vector>

// lumora-levels daily --date YYYY-MM-DD [--days N] [--version V]: the daily puzzle of a day (its
// catalogue line, fewest taps, generator version and hash), or with --days the golden lines of
// N days from that date.
class DailyCommand {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
