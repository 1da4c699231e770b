/*
 * Sorts a subcommand's words into positionals and name/value pairs in one pass, keeping the pairs
 * in the order given so that lookups can take the last or list them all. Parsing does not stop at
 * a mistake: Fail keeps the first message, and Number may add to the same error later, so callers
 * read their numbers first and then test Error.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

CommandLine::CommandLine(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& valued) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // A bare "--" and single-dash words such as "-5" count as positional.
        if (word.size() <= 2 || word.compare(0, 2, "--") != 0) {
            positional.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        std::optional<std::string> inlineValue;
        // Split at the first '=' only: --config=a=b gives config the value a=b.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (flags.count(name) != 0 || name == "help") {
            if (inlineValue) {
                Fail("option --" + name + " takes no value, not '" + *inlineValue + "'");
                continue;
            }
            options.emplace_back(name, "");
        } else if (valued.count(name) != 0) {
            if (inlineValue) {
                options.emplace_back(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                // The next word is taken whatever it looks like: --threads --json makes --json the
                // value, and ++i keeps it from being parsed again.
                options.emplace_back(name, args[++i]);
            } else {
                Fail("option --" + name + " needs a value");
            }
        } else {
            Fail("unknown option --" + name);
        }
    }
}

void CommandLine::Fail(const std::string& message) {
    if (error.empty()) error = message;  // the first mistake is the one to mend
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

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& option : options) {
        if (option.first == name) found.push_back(option.second);
    }
    return found;
}

long long CommandLine::Number(const std::string& name, long long fallback, long long min,
                              long long max) {
    std::optional<std::string> text = Value(name);
    if (!text) return fallback;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text->c_str(), &end, 10);
    // *end catches trailing text such as 12x, and errno catches values beyond long long. The
    // fallback returned here looks like a good value, so only Error tells the two apart.
    if (text->empty() || end == nullptr || *end != '\0' || errno != 0 || value < min ||
        value > max) {
        Fail("option --" + name + " wants a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not '" + *text + "'");
        return fallback;
    }
    return value;
}
