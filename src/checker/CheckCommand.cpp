#include "checker/CheckCommand.h"

#include "Version.h"
#include "checker/Checker.h"
#include "checker/DiagnosticFormat.h"
#include "common/ArgumentScanner.h"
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
    bool help = false;
    bool version = false;
    std::vector<std::string> paths;
};

// The options, or the reason they are wrong.
std::optional<Options> parse(std::span<const std::string> args, std::string& problem)
{
    Options options;
    ArgumentScanner scan(args);
    while (scan.next()) {
        const std::string& name = scan.name();
        if (scan.isPath()) {
            options.paths.push_back(scan.argument());
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--werror") {
            options.werror = true;
        } else if (name == "--server" || name == "--format") {
            const std::optional<std::string> value = scan.value(problem);
            if (!value)
                return std::nullopt;
            if (name == "--server") {
                const std::optional<Server> server = serverOption(*value, problem);
                if (!server)
                    return std::nullopt;
                options.server = *server;
                options.serverChosen = true;
            } else if (*value == "text" || *value == "json") {
                options.json = *value == "json";
            } else {
                problem = "--format takes text or json, not " + *value;
                return std::nullopt;
            }
        } else {
            problem = "unknown option " + scan.argument();
            return std::nullopt;
        }
    }
    if (!options.help && !options.version && options.paths.empty()) {
        problem = "no PATH given";
        return std::nullopt;
    }
    return options;
}

} // namespace

int runCheckCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::string problem;
    const std::optional<Options> options = parse(args, problem);
    if (!options) {
        err << "tessary-check: " << problem << '\n' << kUsage;
        return 2;
    }
    if (options->help) {
        out << kUsage;
        return 0;
    }
    if (options->version) {
        out << "tessary-check " << kVersion << '\n';
        return 0;
    }

    std::vector<std::filesystem::path> worlds;
    std::vector<std::string> worldNames;
    std::vector<std::string> fileNames;
    std::vector<SourceFile> files;
    std::deque<std::string> bytes;
    for (const std::string& name : options->paths) {
        const std::filesystem::path path(name);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            if (const std::optional<std::filesystem::path> world = worldFolderAt(path)) {
                worlds.push_back(*world);
            } else {
                err << "tessary-check: " << name
                    << " is not a lib/world folder (it has no wld, mob, obj, zon or shp "
                       "folder)\n";
                return 2;
            }
            worldNames.push_back(name);
            continue;
        }
        const std::filesystem::file_status status = std::filesystem::status(path, ec);
        if (status.type() == std::filesystem::file_type::not_found) {
            err << "tessary-check: " << name << ": there is no such file or folder\n";
            return 2;
        }
        const std::optional<FileKind> kind = fileKindOfName(name);
        if (!kind) {
            err << "tessary-check: " << name
                << ": the kind of file is told by its extension: .wld, .mob, .obj, .zon, "
                   ".shp, .trg or .qst\n";
            return 2;
        }
        std::string failure;
        if (!readFileBytes(path, bytes.emplace_back(), &failure)) {
            err << "tessary-check: cannot read " << name << ": " << failure << '\n';
            return 2;
        }
        files.push_back({name, *kind, bytes.back()});
        fileNames.push_back(name);
    }

    // Without --server, the first world (a folder, or the one a file lies
    // in) may say which server its files are written for.
    Server server = options->server;
    if (!options->serverChosen) {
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

    if (options->json)
        writeJson(out, sets, server);
    else
        writeText(out, sets, server);

    bool failed = false;
    for (const CheckedSet& set : sets)
        failed = failed || set.result.errors > 0 || (options->werror && set.result.warnings > 0);
    return failed ? 1 : 0;
}

} // namespace tessary::check
