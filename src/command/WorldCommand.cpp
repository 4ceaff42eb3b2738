/*
 * Runs tessary-world by matching its first argument against a table of commands and handing the
 * remaining arguments to the runner found there. The help text is built from the same table, so a
 * new entry is both runnable and listed. The runner's return value becomes the exit status.
 */
#include "command/WorldCommand.h"

#include "common/CommandLine.h"
#include "map/MapCommand.h"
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

// The column the commands' summaries start in, after their names.
constexpr std::size_t kNameWidth = 11;

// The array size must grow with the list; a size larger than the list would leave entries with a
// null runner.
constexpr std::array<Subcommand, 2> kSubcommands{{
    {"renumber", "give a record or a zone a new number, with every reference to it",
     renumber::runRenumberCommand},
    {"map", map::kMapSummary, map::runMapCommand},
}};

std::string usage()
{
    std::string text = "usage: tessary-world COMMAND [OPTIONS] PATH\n"
                       "       tessary-world --help | --version\n"
                       "commands:\n";
    // Pads names so that summaries line up: "renumber" has 8 letters and gets 3 spaces, "map" gets
    // 8. A name of 10 letters or more still gets one space, as the min keeps the subtraction from
    // wrapping below zero.
    for (const Subcommand& command : kSubcommands)
        text += "  " + std::string(command.name) +
                std::string(kNameWidth - std::min(command.name.size(), kNameWidth - 1), ' ') +
                std::string(command.summary) + '\n';
    text += "  --help     print this help and exit\n"
            "  --version  print the version and exit\n"
            "tessary-world COMMAND --help tells a command's options\n";
    return text;
}

} // namespace

int runWorldCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    const CommandLine cli("tessary-world", usage(), true, out, err);
    // Must come before the tests below, since front() on an empty span is undefined.
    if (args.empty())
        return cli.badUsage("no COMMAND given");
    // Only the first argument is tested, so "map --help" reaches the map command's own runner.
    if (args.front() == "--help" || args.front() == "-h")
        return cli.help();
    if (args.front() == "--version")
        return cli.version();
    const auto command =
        std::find_if(kSubcommands.begin(), kSubcommands.end(),
                     [&args](const Subcommand& c) { return c.name == args.front(); });
    if (command == kSubcommands.end())
        return cli.badUsage("unknown command " + args.front());
    // With the command word alone this passes an empty span, which each runner has to accept.
    return command->run(args.subspan(1), out, err);
}

} // namespace tessary::command
