#include "command/WorldCommand.h"

#include "renumber/RenumberCommand.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tessary::command {

namespace {

// One command of tessary-world: its word, what it does, and its runner
// (given the arguments after the word).
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};

constexpr std::array<Subcommand, 1> kSubcommands{{
    {"renumber", "give a record or a zone a new number, with every reference to it",
     renumber::runRenumberCommand},
}};

void writeUsage(std::ostream& to)
{
    to << "usage: tessary-world COMMAND [OPTIONS] PATH\n"
          "commands:\n";
    for (const Subcommand& command : kSubcommands)
        to << "  " << command.name
           << std::string(10 - std::min<std::size_t>(command.name.size(), 9), ' ')
           << command.summary << '\n';
    to << "tessary-world COMMAND --help tells a command's options\n";
}

} // namespace

int runWorldCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << "tessary-world: no COMMAND given\n";
        writeUsage(err);
        return 2;
    }
    if (args.front() == "--help" || args.front() == "-h") {
        writeUsage(out);
        return 0;
    }
    const auto command =
        std::find_if(kSubcommands.begin(), kSubcommands.end(),
                     [&args](const Subcommand& c) { return c.name == args.front(); });
    if (command == kSubcommands.end()) {
        err << "tessary-world: unknown command " << args.front() << '\n';
        writeUsage(err);
        return 2;
    }
    return command->run(args.subspan(1), out, err);
}

} // namespace tessary::command
