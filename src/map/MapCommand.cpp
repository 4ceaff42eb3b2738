#include "map/MapCommand.h"

#include "checker/Checker.h"
#include "common/ArgumentScanner.h"
#include "map/MapSvg.h"
#include "map/WorldRooms.h"
#include "world/AllOrNothing.h"
#include "world/ParsedWorld.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace tessary::map {

namespace {

constexpr std::string_view kOptions =
    "  PATH: a lib/world folder (or the lib folder holding it)\n"
    "  --zone     the zone to draw: its number, as on the # line of its zone file\n"
    "  --server   the server whose loader to follow (default 3.0)\n"
    "  --png      write a PNG picture to FILE instead of the SVG on standard output\n"
    "  --scale    the picture's scale in percent (default 100)\n"
    "  --help     print this help and exit\n";
constexpr std::string_view kStatus =
    "exit status: 0 drawn, 1 no such zone, 2 bad usage or an unreadable path\n";

constexpr double kLargestScale = 800;

PngWriter& programPngWriter()
{
    static PngWriter writer;
    return writer;
}

struct Options {
    std::optional<int> zone;
    world::Server server = world::kDefaultServer;
    std::string png;
    double scale = 100;
    bool help = false;
    std::string path;
};

bool numberOf(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end;
}

bool numberOf(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end;
}

std::optional<Options> parse(std::span<const std::string> args, std::string& problem)
{
    Options options;
    ArgumentScanner scan(args);
    while (scan.next()) {
        const std::string& name = scan.name();
        if (scan.isPath()) {
            if (!options.path.empty()) {
                problem = "one PATH only";
                return std::nullopt;
            }
            options.path = scan.argument();
            continue;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name != "--zone" && name != "--server" && name != "--png" && name != "--scale") {
            problem = "unknown option " + scan.argument();
            return std::nullopt;
        }
        const std::optional<std::string> value = scan.value(problem);
        if (!value)
            return std::nullopt;
        if (name == "--zone") {
            int zone = 0;
            if (!numberOf(*value, zone) || zone < 0) {
                problem = "--zone takes a zone number, not \"" + *value + "\"";
                return std::nullopt;
            }
            options.zone = zone;
        } else if (name == "--server") {
            const std::optional<world::Server> server = world::serverOption(*value, problem);
            if (!server)
                return std::nullopt;
            options.server = *server;
        } else if (name == "--png") {
            options.png = *value;
        } else if (!numberOf(*value, options.scale) || options.scale <= 0 ||
                   options.scale > kLargestScale) {
            problem = "--scale is a percentage from 1 to 800, not \"" + *value + "\"";
            return std::nullopt;
        }
    }
    if (options.help)
        return options;
    if (!options.zone) {
        problem = "--zone is needed";
        return std::nullopt;
    }
    if (options.path.empty()) {
        problem = "a PATH is needed";
        return std::nullopt;
    }
    return options;
}

} // namespace

std::string mapCommandHelp(std::string_view more)
{
    return std::string(kMapSynopsis) + '\n' + std::string(kOptions) + std::string(more) +
           std::string(kStatus);
}

int runMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  const PngWriter& png)
{
    std::string problem;
    const std::optional<Options> options = parse(args, problem);
    if (!options) {
        err << "tessary-world map: " << problem << '\n' << mapCommandHelp();
        return 2;
    }
    if (options->help) {
        out << mapCommandHelp();
        return 0;
    }
    std::error_code ec;
    const std::optional<std::filesystem::path> folder =
        std::filesystem::is_directory(options->path, ec) ? check::worldFolderAt(options->path)
                                                         : std::nullopt;
    if (!folder) {
        err << "tessary-world map: " << options->path
            << " is not a lib/world folder (it has no wld, mob, obj, zon or shp folder)\n";
        return 2;
    }
    // A change another program left half done is finished first.
    if (const world::Recovery recovery = world::recoverInterruptedChange(*folder);
        recovery.kind != world::Recovery::Kind::Nothing)
        err << "tessary-world map: " << folder->string() << ": " << recovery.message << '\n';
    const std::unique_ptr<world::ParsedWorld> world =
        world::parseWorldFolder(*folder, options->server);
    const std::optional<ZoneMap> map = zoneMapOf(*world, *options->zone, options->server);
    if (!map) {
        err << "tessary-world map: the world has no zone " << *options->zone << '\n';
        return 1;
    }
    if (options->png.empty()) {
        out << mapSvg(map->drawing, map->title);
        return out ? 0 : 2;
    }
    if (!png) {
        err << "tessary-world map: --png: this program was built without the picture writer; "
               "the SVG on standard output is the map\n";
        return 2;
    }
    if (const std::string failure =
            png(map->drawing, map->title, options->scale / 100, options->png);
        !failure.empty()) {
        err << "tessary-world map: " << options->png << ": " << failure << '\n';
        return 2;
    }
    return 0;
}

int runMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    return runMapCommand(args, out, err, programPngWriter());
}

void setMapPngWriter(PngWriter png)
{
    programPngWriter() = std::move(png);
}

} // namespace tessary::map
