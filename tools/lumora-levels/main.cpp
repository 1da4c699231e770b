// lumora-levels: check, solve and generate level catalogues, and move levels to and from codes.

#include <iostream>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "CodeCommand.h"
#include "DailyCommand.h"
#include "GameConfirmer.h"
#include "GenerateCommand.h"
#include "RateCommand.h"
#include "SolveCommand.h"
#include "TraceCommand.h"

namespace {

using CommandFn = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Ties the word typed on the command line to its handler and its help line. The handler is a plain
// function pointer, so a subcommand must offer a static function with this signature.
struct Command {
    const char* name;
    CommandFn run;
    const char* summary;
};

// One line per subcommand.
const Command kCommands[] = {
    {"check", &CheckCommand::Run,
     "check CATALOGUE [--json] [--threads N] [--workers N] [--model-only]: every level"},
    {"solve", &SolveCommand::Run, "solve CATALOGUE --level ID [--flip none|h|v|all]"},
    {"trace", &TraceCommand::Run,
     "trace CATALOGUE --level ID [--tap R,C]... [--flip none|h|v|all] [--colors c0,...,c7]"},
    {"rate", &RateCommand::Run,
     "rate CATALOGUE [--json] [--effort] | rate --validate N: the difficulty measure"},
    {"generate", &GenerateCommand::Run, "generate --size 6x6 --sources 2 ...: random boards"},
    {"daily", &DailyCommand::Run,
     "daily --date YYYY-MM-DD [--days N]: the daily puzzle of a day (or N days' golden lines)"},
    {"encode", &CodeCommand::Encode, "encode CATALOGUE --level ID [--fewest N]: a level's code"},
    {"decode", &CodeCommand::Decode, "decode CODE [--id N]: a code's level as a catalogue record"},
};

// The caller chooses the stream: requested help goes to standard output, while help after a
// mistake goes to standard error and stays out of piped results.
void Usage(std::ostream& out) {
    out << "usage: lumora-levels COMMAND ...   (lumora-levels COMMAND --help for its options)\n";
    for (const Command& c : kCommands) out << "  " << c.summary << "\n";
}

}  // namespace

// Finds the subcommand by its first argument and hands it the rest. The exit code is the
// subcommand's own, 0 for help, or 2 when the command is absent or unknown.
int main(int argc, char** argv) {
    // check replays every solution it finds through the real game.
    CheckCommand::SetConfirmer(&GameConfirmer::Confirm);
    if (argc < 2) {
        Usage(std::cerr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        Usage(std::cout);
        return 0;
    }
    // Drops the program and command names, so "solve FILE --level 3" passes on FILE, --level and
    // 3. With no further arguments the list is empty.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        // The std::string comparison looks at the characters, not at pointers, and needs the exact
        // name: "Rate" or "rat" falls through to the error below.
        if (command == c.name) return c.run(args, std::cout, std::cerr);
    }
    std::cerr << "unknown command '" << command << "'\n";
    Usage(std::cerr);
    return 2;
}
