#pragma once
// The arguments of one subcommand: positional words and options, "--name value" or
// "--name=value". Every option must be one the subcommand knows: an unknown one, a flag given a
// value or an option missing its value is an error, reported once in Error().

#include <optional>
#include <set>
#include <string>
#include <vector>

class CommandLine {
  public:
    // `flags` take no value, `valued` take one; "--help" is always known.
    CommandLine(const std::vector<std::string>& args, const std::set<std::string>& flags,
                const std::set<std::string>& valued);

    const std::vector<std::string>& Positional() const { return positional; }
    bool Has(const std::string& name) const;
    bool WantsHelp() const { return Has("help"); }
    // The last value given for an option.
    std::optional<std::string> Value(const std::string& name) const;
    // Every value given for an option, in order.
    std::vector<std::string> Values(const std::string& name) const;
    // A whole number within min..max; anything else is reported in Error().
    long long Number(const std::string& name, long long fallback, long long min, long long max);
    const std::string& Error() const { return error; }

  private:
    void Fail(const std::string& message);

    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::string error;
};
