#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

CommandLine::CommandLine(const std::vector<std::string>& args, const std::set<std::string>& flags) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            std::string name = word.substr(2);
            if (flags.count(name) != 0) {
                options.emplace_back(name, "");
            } else if (i + 1 < args.size()) {
                options.emplace_back(name, args[++i]);
            } else {
                error = "option --" + name + " needs a value";
            }
        } else {
            positional.push_back(word);
        }
    }
}

bool CommandLine::Has(const std::string& name) const {
    for (const auto& option : options) {
        if (option.first == name) return true;
    }
    return false;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    std::optional<std::string> found;
    for (const auto& option : options) {
        if (option.first == name) found = option.second;  // the last one wins
    }
    return found;
}

long long CommandLine::Number(const std::string& name, long long fallback) {
    std::optional<std::string> text = Value(name);
    if (!text) return fallback;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text->c_str(), &end, 10);
    if (text->empty() || end == nullptr || *end != '\0' || errno != 0) {
        error = "option --" + name + " expects a whole number, got '" + *text + "'";
        return fallback;
    }
    return value;
}
