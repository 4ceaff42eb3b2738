#include "lsp/LspCommand.h"

#include "Version.h"
#include "lsp/LanguageServer.h"
#include "lsp/ServerLoop.h"

#include <optional>

namespace tessary::lsp {

namespace {

constexpr std::string_view kUsage =
    "usage: tessary-lsp [--server 3.0|3.1] [--stdio]\n"
    "       tessary-lsp --help | --version\n"
    "  a language server for world files: the protocol on standard input and output\n"
    "  --server   the server whose loader to follow (default 3.0)\n"
    "  --stdio    talk over standard input and output (the only way; for clients that ask)\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "exit status: 0 after the client's shutdown and exit, 1 when the input ends first, "
    "2 bad usage\n";

struct Options {
    world::Server server = world::Server::V30;
    bool help = false;
    bool version = false;
};

// The options, or the reason they are wrong.
std::optional<Options> parse(std::span<const std::string> args, std::string& problem)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--stdio")
            continue;
        std::string name = arg;
        std::optional<std::string> value;
        if (const std::size_t eq = arg.find('='); eq != arg.npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--server") {
            problem = "unknown argument " + arg;
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                problem = name + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        const std::optional<world::Server> server = world::serverFromName(*value);
        if (!server) {
            problem = "--server takes 3.0 or 3.1, not " + *value;
            return std::nullopt;
        }
        options.server = *server;
    }
    return options;
}

} // namespace

int runLspCommand(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    std::string problem;
    const std::optional<Options> options = parse(args, problem);
    if (!options) {
        err << "tessary-lsp: " << problem << '\n' << kUsage;
        return 2;
    }
    if (options->help) {
        out << kUsage;
        return 0;
    }
    if (options->version) {
        out << "tessary-lsp " << kVersion << '\n';
        return 0;
    }
    LanguageServer server(std::string(kVersion), options->server);
    return runServerLoop(server, in, out);
}

} // namespace tessary::lsp
