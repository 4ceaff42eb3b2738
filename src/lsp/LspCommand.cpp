#include "lsp/LspCommand.h"

#include "Version.h"
#include "common/ArgumentScanner.h"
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
    world::Server server = world::kDefaultServer;
    bool help = false;
    bool version = false;
};

// The options, or the reason they are wrong.
std::optional<Options> parse(std::span<const std::string> args, std::string& problem)
{
    Options options;
    ArgumentScanner scan(args);
    while (scan.next()) {
        const std::string& name = scan.name();
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--stdio") {
            // The only transport there is.
        } else if (name == "--server") {
            const std::optional<std::string> value = scan.value(problem);
            if (!value)
                return std::nullopt;
            const std::optional<world::Server> server = world::serverOption(*value, problem);
            if (!server)
                return std::nullopt;
            options.server = *server;
        } else {
            problem = "unknown argument " + scan.argument();
            return std::nullopt;
        }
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
