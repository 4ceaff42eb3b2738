/*
 * Runs the map command: it reads the arguments, finds and parses the world folder, works out the
 * drawing of one zone, and writes it as SVG to the output stream or as a picture through a
 * PngWriter. The arguments are gathered into an Options first, so the path is not looked at until
 * the command line has been accepted. The writer comes from the caller or from one slot held for
 * the whole program, which starts empty and must be set before a --png run that relies on it.
 */
#include "map/MapCommand.h"

#include "checker/Checker.h"
#include "common/CommandLine.h"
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

// Returns a reference to the one slot, so what setMapPngWriter assigns is what later runs read.
// Being local, it is built on first use and does not depend on the order in which other files'
// statics are set up.
PngWriter& programPngWriter()
{
    static PngWriter writer;
    return writer;
}

struct Options {
    // Optional because 0 is a zone number that can be asked for, so it cannot stand for "not
    // given".
    std::optional<int> zone;
    world::Server server = world::kDefaultServer;
    std::string png;
    double scale = 100;
    std::string path;
};

// The whole text must be the number: "50x" stops short of the end and gives false, though `value`
// is 50 by then. Empty text fails as well.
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

// Takes the argument at hand into `options`; the problem with it, or empty
// text.
std::string take(Options& options, ArgumentScanner& scan)
{
    const std::string& name = scan.name();
    if (scan.isPath()) {
        if (!options.path.empty())
            return "one PATH only";
        options.path = scan.argument();
        return {};
    }
    // Checked before the value is asked for, so a mistyped option is reported as unknown and not
    // as lacking a value.
    if (name != "--zone" && name != "--server" && name != "--png" && name != "--scale")
        return "unknown option " + scan.argument();
    std::string problem;
    const std::optional<std::string> value = scan.value(problem);
    if (!value)
        return problem;
    if (name == "--zone") {
        int zone = 0;
        if (!numberOf(*value, zone) || zone < 0)
            return "--zone takes a zone number, not \"" + *value + "\"";
        options.zone = zone;
    } else if (name == "--server") {
        if (const std::optional<world::Server> server = world::serverOption(*value, problem))
            options.server = *server;
        // Serves both outcomes, so it relies on serverOption leaving `problem` empty when it gives
        // a server.
        return problem;
    } else if (name == "--png") {
        options.png = *value;
    } else if (!numberOf(*value, options.scale) || options.scale <= 0 ||
               options.scale > kLargestScale) {
        return "--scale is a percentage from 1 to 800, not \"" + *value + "\"";
    }
    return {};
}

} // namespace

// No line break is added after `more`, so it must end with its own.
std::string mapCommandHelp(std::string_view more)
{
    return std::string(kMapSynopsis) + '\n' + std::string(kOptions) + std::string(more) +
           std::string(kStatus);
}

int runMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  const PngWriter& png)
{
    CommandLine cli("tessary-world map", mapCommandHelp(), false, out, err);
    Options options;
    if (!cli.scan(args, [&options](ArgumentScanner& scan) { return take(options, scan); }))
        return cli.badUsage(cli.problem());
    // Help is answered before the checks below, so it needs neither --zone nor PATH.
    if (cli.asked())
        return cli.answer();
    if (!options.zone)
        return cli.badUsage("--zone is needed");
    if (options.path.empty())
        return cli.badUsage("a PATH is needed");
    // Passing `ec` keeps is_directory from throwing; a path it cannot examine counts as no folder.
    std::error_code ec;
    const std::optional<std::filesystem::path> folder =
        std::filesystem::is_directory(options.path, ec) ? check::worldFolderAt(options.path)
                                                        : std::nullopt;
    if (!folder)
        return cli.fail(options.path +
                        " is not a lib/world folder (it has no wld, mob, obj, zon or shp folder)");
    // A change another program left half done is finished first.
    if (const world::Recovery recovery = world::recoverInterruptedChange(*folder);
        recovery.kind != world::Recovery::Kind::Nothing)
        err << "tessary-world map: " << folder->string() << ": " << recovery.message << '\n';
    // Parsed only after the recovery above, which may change the files read here.
    const std::unique_ptr<world::ParsedWorld> world =
        world::parseWorldFolder(*folder, options.server);
    const std::optional<ZoneMap> map = zoneMapOf(*world, *options.zone);
    if (!map)
        return cli.fail("the world has no zone " + std::to_string(*options.zone), kExitFound);
    if (options.png.empty()) {
        out << mapSvg(map->drawing, map->title);
        // A stream that failed while the SVG was written must not end in the status for done.
        return out ? kExitDone : kExitBadUsage;
    }
    // Calling an empty std::function would throw, so this is tested first.
    if (!png)
        return cli.fail("--png: this program was built without the picture writer; the SVG on "
                        "standard output is the map");
    // The writer takes a factor, not a percentage: 150 becomes 1.5.
    if (const std::string failure = png(map->drawing, map->title, options.scale / 100, options.png);
        !failure.empty())
        return cli.fail(options.png + ": " + failure);
    return kExitDone;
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
