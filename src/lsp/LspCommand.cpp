/*
 * Turns the tool's command line into a running language server. Arguments are scanned one by one
 * through take(), which settles the world server whose loader is followed; bad usage, or a request
 * the command line answers itself, ends the run before any message is read. Otherwise a
 * LanguageServer is built with that choice, and what runServerLoop returns over the given streams
 * becomes the exit status.
 */
#include "lsp/LspCommand.h"

#include "Version.h"
#include "common/CommandLine.h"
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

// Takes the argument at hand into `server`; the problem with it, or empty
// text.
std::string take(world::Server& server, ArgumentScanner& scan)
{
    const std::string& name = scan.name();
    if (name == "--stdio")
        return {}; // the only transport there is
    if (name != "--server")
        return "unknown argument " + scan.argument();
    std::string problem;
    const std::optional<std::string> value = scan.value(problem);
    if (!value)
        return problem;
    // With no match `server` keeps its earlier value, and the caller learns the outcome from
    // `problem` alone.
    if (const std::optional<world::Server> chosen = world::serverOption(*value, problem))
        server = *chosen;
    return problem;
}

} // namespace

int runLspCommand(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    CommandLine cli("tessary-lsp", std::string(kUsage), true, out, err);
    world::Server server = world::kDefaultServer;
    // The lambda writes into `server` by reference, so the scan has to finish before the
    // LanguageServer below takes its value.
    if (!cli.scan(args, [&server](ArgumentScanner& scan) { return take(server, scan); }))
        return cli.badUsage(cli.problem());
    if (cli.asked())
        return cli.answer();
    LanguageServer language(std::string(kVersion), server);
    return runServerLoop(language, in, out);
}

} // namespace tessary::lsp
