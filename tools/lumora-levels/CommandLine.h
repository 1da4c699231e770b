#pragma once
// The arguments of one subcommand: positional words and "--name value" options.

#include <optional>
#include <set>
#include <string>
#include <vector>

class CommandLine {
  public:
    // `flags` are the options that take no value; every other "--name" takes the next word.
    CommandLine(const std::vector<std::string>& args, const std::set<std::string>& flags);

    const std::vector<std::string>& Positional() const { return positional; }
    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    // Parses an integer option; a malformed value is reported in Error().
    long long Number(const std::string& name, long long fallback);
    const std::string& Error() const { return error; }

  private:
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::string error;
};
