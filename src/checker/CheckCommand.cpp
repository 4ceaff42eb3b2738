/*
 * Turns the command line into one run of the checker and its exit status. Each path is sorted into
 * world folders, kept as paths, or loose files, read into memory at once; a bad path ends the run
 * there, before a check starts or a report is written. The server is settled only after that,
 * since without --server it may depend on the first world. The loose files then form one set and
 * each folder a set of its own, and the sets go to one writer, text or JSON.
 */
#include "checker/CheckCommand.h"

#include "checker/Checker.h"
#include "checker/DiagnosticFormat.h"
#include "common/CommandLine.h"
#include "world/AllOrNothing.h"
#include "world/WorldFolder.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace tessary::check {

using namespace tessary::world;

namespace {

constexpr std::string_view kUsage =
    "usage: tessary-check [--server 3.0|3.1|tba] [--format text|json] [--werror] PATH...\n"
    "       tessary-check --help | --version\n"
    "  PATH: a world file (.wld .mob .obj .zon .shp .trg .qst) or a lib/world folder\n"
    "  --server   the server whose loader to follow (default 3.0)\n"
    "  --format   text lines like a compiler's (default), or one JSON document\n"
    "  --werror   exit 1 on warnings too\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "exit status: 0 no error, 1 errors, 2 bad usage or an unreadable path\n";

struct Options {
    Server server = world::kDefaultServer;
    bool serverChosen = false; // --server given: otherwise the world's files may tell
    bool json = false;
    bool werror = false;
    std::vector<std::string> paths;
};

// Takes the argument at hand into `options`; the problem with it, or empty
// text.
std::string take(Options& options, ArgumentScanner& scan)
{
    const std::string& name = scan.name();
    if (scan.isPath()) {
        options.paths.push_back(scan.argument());
        return {};
    }
    if (name == "--werror") {
        options.werror = true;
        return {};
    }
    // Refused before a value is asked for, so that an unknown option is named as such; below this
    // point the name is one of the two that take a value.
    if (name != "--server" && name != "--format")
        return "unknown option " + scan.argument();
    std::string problem;
    const std::optional<std::string> value = scan.value(problem);
    if (!value)
        return problem;
    if (name == "--server") {
        // The default server and `serverChosen` change only with a server in hand; otherwise the
        // text left in `problem` is what the caller gets.
        const std::optional<Server> server = serverOption(*value, problem);
        if (server) {
            options.server = *server;
            options.serverChosen = true;
        }
        return problem;
    }
    if (*value != "text" && *value != "json")
        return "--format takes text or json, not " + *value;
    options.json = *value == "json";
    return {};
}

} // namespace

int runCheckCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    CommandLine cli("tessary-check", std::string(kUsage), true, out, err);
    Options options;
    // A status from start() ends the run with it; no status means that `options` is filled and the
    // work goes on.
    if (const std::optional<int> status =
            cli.start(args, [&options](ArgumentScanner& scan) { return take(options, scan); }))
        return *status;
    if (options.paths.empty())
        return cli.badUsage("no PATH given");

    std::vector<std::filesystem::path> worlds;
    // Runs parallel to `worlds`, with the path as it was typed, for the report. For `lib` this
    // holds `lib`, while `worlds` may hold `lib/world`.
    std::vector<std::string> worldNames;
    std::vector<std::string> fileNames;
    std::vector<SourceFile> files;
    // Owns the bytes that `files` only views. A deque leaves its strings in place as it grows; a
    // vector would move them, and the view of a short string, whose characters lie inside the
    // object, would dangle.
    std::deque<std::string> bytes;
    for (const std::string& name : options.paths) {
        const std::filesystem::path path(name);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            if (const std::optional<std::filesystem::path> world = worldFolderAt(path)) {
                // A change another program left half done is finished first.
                if (const std::string note = world::recoveryNote(*world); !note.empty())
                    err << "tessary-check: " << note << '\n';
                worlds.push_back(*world);
            } else {
                return cli.fail(name + " is not a lib/world folder (it has no wld, mob, obj, "
                                       "zon or shp folder)");
            }
            worldNames.push_back(name);
            continue;
        }
        // Asked again because is_directory() says false for a missing path and for a failed query
        // alike. The missing path is tested before `ec`, which may be set in that case too.
        const std::filesystem::file_status status = std::filesystem::status(path, ec);
        if (status.type() == std::filesystem::file_type::not_found)
            return cli.fail(name + ": there is no such file or folder");
        // A loop of symbolic links, a folder on the way that cannot be
        // entered: what stops the reading, before the name's extension.
        if (ec)
            return cli.fail("cannot read " + name + ": " + ec.message());
        const std::optional<FileKind> kind = fileKindOfName(name);
        if (!kind)
            return cli.fail(name + ": the kind of file is told by its extension: .wld, .mob, "
                                   ".obj, .zon, .shp, .trg or .qst");
        std::string failure;
        if (!readFileBytes(path, bytes.emplace_back(), &failure))
            return cli.fail("cannot read " + name + ": " + failure);
        // The view is taken after the read, since filling the string may move its characters.
        files.push_back({name, *kind, bytes.back()});
        fileNames.push_back(name);
    }

    // Without --server, the first world (a folder, or the one a file lies
    // in) may say which server its files are written for.
    Server server = options.server;
    if (!options.serverChosen) {
        // A folder goes before a file wherever it stands: `a.wld lib/world` asks lib/world. One
        // server serves the whole run, so later worlds are not asked, and the default stays when
        // the first one tells nothing.
        std::optional<std::filesystem::path> first;
        if (!worlds.empty())
            first = worlds.front();
        else if (!fileNames.empty())
            first = worldFolderOfFile(fileNames.front());
        if (first)
            if (const world::Dialect* dialect = dialectOfFolder(*first))
                server = dialect->server;
    }

    std::vector<CheckedSet> sets;
    if (!files.empty())
        sets.push_back({fileNames, checkFiles(files, server)});
    for (std::size_t i = 0; i < worlds.size(); ++i)
        sets.push_back({{worldNames[i]}, checkWorldFolder(worlds[i], server)});

    if (options.json)
        writeJson(out, sets, server);
    else
        writeText(out, sets, server);

    bool failed = false;
    // A set with no errors and 3 warnings passes, but fails with --werror; one failed set is
    // enough to fail the run.
    for (const CheckedSet& set : sets)
        failed = failed || set.result.errors > 0 || (options.werror && set.result.warnings > 0);
    return failed ? kExitFound : kExitDone;
}

} // namespace tessary::check
