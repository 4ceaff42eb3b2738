// tessary-world map: the zone's SVG on standard output, a picture through
// the PNG writer, and what bad usage gets.

#include "map/MapCommand.h"
#include "map/WorldRooms.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::map;

// Drives runMapCommand with an argument list and string streams, and checks the exit status and
// what reaches each stream. Most tests go through run(), which hands over a PngWriter explicitly.
// The writers here are lambdas that record their arguments or return an error text, so no picture
// is written. One test calls the three-argument form instead, which takes its writer from
// setMapPngWriter; that setting outlives a single call, so the test clears it before it ends.
const std::string kWorld = std::string(TESSARY_TEST_DATA) + "/world/lib/world";

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Fresh streams for each call keep one run's output out of the next. Without a second argument the
// command gets an empty PngWriter, which is enough for cases that never ask for a picture.
Outcome run(const std::vector<std::string>& args, const PngWriter& png = {})
{
    std::ostringstream out;
    std::ostringstream err;
    Outcome result;
    result.status = runMapCommand(args, out, err, png);
    result.out = out.str();
    result.err = err.str();
    return result;
}

TEST(MapCommand, WritesTheZonesSvg)
{
    const Outcome r = run({"--zone", "30", kWorld});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto world = world::parseWorldFolder(kWorld, world::Server::V30);
    // Compares the whole output with zoneMapSvg over the same folder, so this proves only that the
    // command adds and drops nothing; the title check below pins actual text.
    EXPECT_EQ(r.out, *zoneMapSvg(*world, 30));
    EXPECT_NE(r.out.find(">Zone 30: Millbrook, layer 0</text>"), std::string::npos);
    // The lib folder holding the world does too.
    EXPECT_EQ(run({kWorld + "/..", "--zone", "30"}).out, r.out);
}

TEST(MapCommand, WritesAPictureThroughThePngWriter)
{
    std::string written;
    double scaled = 0;
    const Outcome r = run({"--zone", "12", "--png", "zone12.png", "--scale", "50", kWorld},
                          [&](const MapDrawing& drawing, const std::string& title, double scale,
                              const std::string& path) {
                              // Joins title, path and the first layer's box count into one string,
                              // so a single comparison below covers all three.
                              written = title + " " + path + " " +
                                        std::to_string(drawing.layers.front().boxes.size());
                              scaled = scale;
                              return std::string();
                          });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(written, "Zone 12: The Quiet Rooms zone12.png 2");
    // --scale 50 is a percentage and reaches the writer as the factor 0.5, which a double holds
    // exactly, so plain equality works.
    EXPECT_EQ(scaled, 0.5);
    const Outcome failed = run({"--zone", "12", "--png", "x.png", kWorld},
                               [](const MapDrawing&, const std::string&, double,
                                  const std::string&) { return std::string("Permission denied"); });
    // A writer reports failure by returning a text and success by returning an empty string. The
    // command puts the file's path before that text and ends with 2.
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "tessary-world map: x.png: Permission denied\n");
}

// The form a table of subcommands calls: the program's own PNG writer, or
// none.
TEST(MapCommand, UsesTheProgramsPngWriter)
{
    const std::vector<std::string> args = {"--zone", "30", "--png", "zone30.png", kWorld};
    std::ostringstream out;
    std::ostringstream err;
    // Has to run before setMapPngWriter below, since it expects that no writer is set.
    EXPECT_EQ(runMapCommand(args, out, err), 2);
    EXPECT_EQ(err.str(), "tessary-world map: --png: this program was built without the picture "
                         "writer; the SVG on standard output is the map\n");
    std::string written;
    setMapPngWriter(
        [&](const MapDrawing&, const std::string& title, double, const std::string& path) {
            written = title + " " + path;
            return std::string();
        });
    // err still holds the first call's message, so this call is judged by its status and by what
    // the writer recorded.
    EXPECT_EQ(runMapCommand(args, out, err), 0);
    EXPECT_EQ(written, "Zone 30: Millbrook zone30.png");
    // The lambda refers to the local string written, so it must not stay set once this test
    // returns.
    setMapPngWriter({});
}

// Status 2 stands for arguments or a folder the command can't use, 1 for a readable world that
// lacks the zone asked for.
struct BadUsage {
    std::vector<std::string> args;
    int status;
    std::string firstLine;
};

TEST(MapCommand, TellsWhatIsWrong)
{
    const BadUsage cases[] = {
        {{kWorld}, 2, "tessary-world map: --zone is needed"},
        {{"--zone", "30"}, 2, "tessary-world map: a PATH is needed"},
        {{"--zone", "thirty", kWorld},
         2,
         "tessary-world map: --zone takes a zone number, not \"thirty\""},
        {{"--zone", "30", "--server", "4", kWorld},
         2,
         "tessary-world map: --server takes 3.0, 3.1 or tba, not 4"},
        {{"--zone", "30", "--scale", "0", kWorld},
         2,
         "tessary-world map: --scale is a percentage from 1 to 800, not \"0\""},
        {{"--zone", "30", "--frame", kWorld}, 2, "tessary-world map: unknown option --frame"},
        {{"--zone", "30", std::string(TESSARY_TEST_DATA) + "/map"},
         2,
         "tessary-world map: " + std::string(TESSARY_TEST_DATA) +
             "/map is not a lib/world folder (it has no wld, mob, obj, zon or shp folder)"},
        {{"--zone", "31", kWorld}, 1, "tessary-world map: the world has no zone 31"},
    };
    for (const BadUsage& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.firstLine;
        // Only the first line is compared, so further lines may follow the message. Without a line
        // break find gives npos and substr takes the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
        EXPECT_EQ(r.out, "");
    }
    // Asking for help is no error: it needs neither --zone nor a PATH, and the usage goes to
    // standard output with status 0.
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
              "usage: tessary-world map --zone N [--server 3.0|3.1] [--png FILE [--scale "
              "PERCENT]] PATH");
}

} // namespace
