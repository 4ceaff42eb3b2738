// tessary-world in process: its commands, the dry run's diff, and files
// rewritten all or none.

#include "command/WorldCommand.h"
#include "Version.h"
#include "support/TempFolder.h"
#include "support/WorldFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
namespace fs = std::filesystem;
using test::bytesOf;
using test::filesOf;

// The sample world, shared by the tests here. A test whose command line would get as far as
// writing runs on a WorldCopy instead. What runs on this path directly draws a map or stops at a
// usage error, so the sample stays as it is for the next test.
const fs::path kWorld = fs::path(TESSARY_TEST_DATA) / "renumber" / "lib" / "world";

// What one run leaves behind. The tests hold the command to three statuses: 0 for success, 1 where
// the world itself forbids the request (a number taken, a zone it has not), 2 for a bad command
// line or for files that cannot be read or written.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Takes the arguments without the program name, the command first. The two streams are caught
// apart, so a test can demand that one stays empty while the other holds the whole message.
Outcome run(std::vector<std::string> args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = command::runWorldCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(WorldCommand, NamesItsCommands)
{
    // Compared whole in three places: alone on standard output for --help, and after a line naming
    // the problem on standard error when the command is absent or unknown. A command added to the
    // table or a reworded line has to be changed here too.
    const std::string usage = "usage: tessary-world COMMAND [OPTIONS] PATH\n"
                              "       tessary-world --help | --version\n"
                              "commands:\n"
                              "  renumber   give a record or a zone a new number, with every "
                              "reference to it\n"
                              "  map        draw a zone's rooms and exits: SVG on standard "
                              "output, or a PNG picture\n"
                              "  --help     print this help and exit\n"
                              "  --version  print the version and exit\n"
                              "tessary-world COMMAND --help tells a command's options\n";
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage);
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tessary-world ")) << version.out;
    // Built from kVersion, so a new version number needs no edit here.
    EXPECT_EQ(version.out, "tessary-world " + std::string(kVersion) + "\n");
    const Outcome none = run({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "tessary-world: no COMMAND given\n" + usage);
    const Outcome unknown = run({"rename", "x"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "tessary-world: unknown command rename\n" + usage);
}

// The map command is reached through the same table: its SVG on standard
// output, its refusal of a zone the world has not.
TEST(WorldCommand, RunsTheMapCommand)
{
    const Outcome drawn = run({"map", "--zone", "31", kWorld.string()});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    // A failure shows the first 80 characters, enough to see a wrong header without putting the
    // whole picture in the log.
    EXPECT_TRUE(drawn.out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "))
        << drawn.out.substr(0, 80);
    // The angle brackets make 3101 the whole text of an element, so the same digits within a
    // longer number or an attribute do not count.
    EXPECT_NE(drawn.out.find(">3101<"), std::string::npos);
    // Status 1 and not 2: the command line is well formed, and it is the world that has no zone
    // 77.
    const Outcome none = run({"map", "--zone", "77", kWorld.string()});
    EXPECT_EQ(none.status, 1);
}

TEST(WorldCommand, RenumberHelpAndBadUsage)
{
    const Outcome help = run({"renumber", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(
        "usage: tessary-world renumber (--zone|--room|--mobile|--object|--shop) N --to M\n"));
    // Each row breaks one rule and keeps the others, so the message expected does not hang on the
    // order in which the options are checked.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } rows[] = {
        {{"--zone", "31", kWorld.string()}, "say the new number with --to"},
        {{"--to", "5", kWorld.string()},
         "say what to renumber: --zone, --room, --mobile, --object or --shop"},
        {{"--zone", "31", "--room", "3001", "--to", "5", kWorld.string()},
         "give one of --zone, --room, --mobile, --object, --shop, not two"},
        {{"--zone", "3x", "--to", "5", kWorld.string()}, "--zone takes a whole number, not 3x"},
        {{"--zone", "31", "--to", "35"}, "no PATH given"},
        {{"--zone", "31", "--to", "35", "--server", "2.2", kWorld.string()},
         "--server takes 3.0, 3.1 or tba, not 2.2"},
        {{"--zone", "31", "--to", "35", "--force", kWorld.string()}, "unknown option --force"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = row.args;
        args.insert(args.begin(), "renumber");
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2) << row.problem;
        // The line break and "usage:" after the problem pin where the message ends: a longer
        // message that merely begins with the same words would fail.
        EXPECT_TRUE(outcome.err.starts_with("tessary-world renumber: " + row.problem + "\nusage:"))
            << outcome.err;
    }
    // A folder that does not exist shares status 2 with bad usage, but the exact comparison shows
    // that no usage text follows: the options were right.
    const Outcome missing = run({"renumber", "--zone", "31", "--to", "35", "/nonexistent/world"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "tessary-world renumber: /nonexistent/world: there is no such folder\n");
}

// The new number lies in the same zone, so the one obstacle is that another room holds it. The
// message says where that room stands, by file and line.
TEST(WorldCommand, ConflictIsRefusedWithExitOne)
{
    const test::WorldCopy world("tessary-world-conflict", kWorld);
    // Taken before the run and compared after it: the status and message alone would not show that
    // the folder was left as it was.
    const std::map<std::string, std::string> before = filesOf(world.folder());
    const Outcome outcome =
        run({"renumber", "--room", "3102", "--to", "3100", world.folder().string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tessary-world renumber: cannot renumber room 3102 to 3100:\n"
                           "  room 3100 is taken (wld/31.wld line 1)\n");
    EXPECT_EQ(filesOf(world.folder()), before);
}

TEST(WorldCommand, DryRunPrintsTheUnifiedDiffAndChangesNothing)
{
    const test::WorldCopy world("tessary-world-dry-run", kWorld);
    const std::map<std::string, std::string> before = filesOf(world.folder());
    const Outcome outcome =
        run({"renumber", "--mobile", "3111", "--to", "3105", "--dry-run", world.folder().string()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The zone command and the shop's keeper take the new number; the
    // mobile moves before 3110 to keep the file ascending.
    EXPECT_EQ(outcome.out, "--- a/zon/31.zon\n"
                           "+++ b/zon/31.zon\n"
                           "@@ -3,7 +3,7 @@\n"
                           " 3199 20 2\n"
                           " M 0 3110 1 3101\n"
                           " E 1 3121 5 16\n"
                           "-M 0 3111 1 3102\n"
                           "+M 0 3105 1 3102\n"
                           " G 1 3122 5\n"
                           " O 0 3120 1 3102\n"
                           " P 1 3121 5 3120\n"
                           "--- a/mob/31.mob\n"
                           "+++ b/mob/31.mob\n"
                           "@@ -1,3 +1,14 @@\n"
                           "+#3105\n"
                           "+apprentice boy~\n"
                           "+the apprentice~\n"
                           "+An apprentice sweeps shavings into a pile.\n"
                           "+~\n"
                           "+He whistles as he works.\n"
                           "+~\n"
                           "+b 0 200 S\n"
                           "+2 20 8 1d8+10 1d2+0\n"
                           "+5 50\n"
                           "+8 8 1\n"
                           " #3110\n"
                           " boatwright wright~\n"
                           " the boatwright~\n"
                           "@@ -9,15 +20,4 @@\n"
                           " 6 17 5 2d8+40 1d6+1\n"
                           " 60 800\n"
                           " 8 8 2\n"
                           "-#3111\n"
                           "-apprentice boy~\n"
                           "-the apprentice~\n"
                           "-An apprentice sweeps shavings into a pile.\n"
                           "-~\n"
                           "-He whistles as he works.\n"
                           "-~\n"
                           "-b 0 200 S\n"
                           "-2 20 8 1d8+10 1d2+0\n"
                           "-5 50\n"
                           "-8 8 1\n"
                           " $\n"
                           "--- a/shp/31.shp\n"
                           "+++ b/shp/31.shp\n"
                           "@@ -17,7 +17,7 @@\n"
                           " %s You get %d coins.~\n"
                           " 0\n"
                           " 0\n"
                           "-3111\n"
                           "+3105\n"
                           " 0\n"
                           " 3101\n"
                           " 3102\n");
    EXPECT_EQ(filesOf(world.folder()), before);
}

// The files keep their names when their zone gets a new number; what changes is their place in the
// indexes. Zone 29 sorts between 12 and 30, so 31.zon has to be listed before 30.zon.
TEST(WorldCommand, ZoneFilesMoveInTheirIndexes)
{
    const test::WorldCopy world("tessary-world-index", kWorld);
    // The dry run comes first on the same copy. The real run after it finds zone 31 still under
    // its old number only because the dry run wrote nothing.
    const Outcome dry =
        run({"renumber", "--zone", "31", "--to", "29", "--dry-run", world.folder().string()});
    EXPECT_EQ(dry.status, 0);
    EXPECT_NE(dry.out.find("--- a/zon/index\n"
                           "+++ b/zon/index\n"
                           "@@ -1,4 +1,4 @@\n"
                           " 12.zon\n"
                           "-30.zon\n"
                           "-31.zon\n"
                           "+31.zon\n"
                           "+30.zon\n"
                           " $\n"),
              std::string::npos)
        << dry.out;
    const Outcome done = run({"renumber", "--zone", "31", "--to", "29", world.folder().string()});
    EXPECT_EQ(done.status, 0);
    // With no lower file listed in mob/index there is nothing to move after, so the report names
    // the top of the index and the file that follows.
    EXPECT_NE(done.out.find("  zon/index:\n"
                            "    31.zon moves after 12.zon\n"
                            "  wld/index:\n"
                            "    31.wld moves after 12.wld\n"
                            "  mob/index:\n"
                            "    31.mob moves to the top of the index, before 30.mob\n"),
              std::string::npos)
        << done.out;
    EXPECT_EQ(bytesOf(world.folder() / "zon" / "index"), "12.zon\n31.zon\n30.zon\n$\n");
    EXPECT_EQ(bytesOf(world.folder() / "obj" / "index"), "31.obj\n30.obj\n$\n");
    // An index of one file has no order to change.
    EXPECT_EQ(bytesOf(world.folder() / "shp" / "index"), "31.shp\n$\n");
}

// The folders are made first because a stream does not create them. Binary mode keeps line ends as
// given, so later byte comparisons hold on every platform. The stream is a temporary, closed at
// the end of the statement, so the text is on disk when the function returns.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WorldCommand, ZoneInAFileOfSeveralZonesMovesItsRecordsTogether)
{
    test::TempFolder temp("tessary-world-mixed");
    const fs::path world = temp.path();
    // The end of a room without exits, from the close of its name on: "#3001\nA" and this make a
    // whole record. Room 3101 is spelled out instead, since its exit to 3102 is a reference that
    // must change with the zone.
    const std::string room = "~\n~\n0 0 0\nS\n";
    writeFile(world / "wld" / "index", "all.wld\n$\n");
    writeFile(world / "wld" / "all.wld", "#3001\nA" + room +
                                             "#3101\nB~\n~\n0 0 0\nD0\n~\n~\n0 -1 "
                                             "3102\nS\n#3102\nC" +
                                             room + "#3201\nD" + room + "$\n");
    writeFile(world / "zon" / "index", "30.zon\n31.zon\n32.zon\n$\n");
    for (const char* zone : {"30", "31", "32"})
        writeFile(world / "zon" / (std::string(zone) + ".zon"),
                  "#" + std::string(zone) + "\nZone~\n" + zone + "99 10 2\nS\n$\n");

    const Outcome outcome = run({"renumber", "--zone", "31", "--to", "33", world.string()});
    EXPECT_EQ(outcome.err, "");
    // The 5 numbers are the zone's own and its top (31 to 33, 3199 to 3399), the two rooms' and
    // the exit's target. The third file is zon/index, which has lines moved but no number changed.
    // Room 3102 is placed after 3301, the room moved just before it, which keeps the pair in
    // order.
    EXPECT_EQ(outcome.out, "renumbered zone 31 to 33: 2 records, 5 numbers in 3 files\n"
                           "  zon/31.zon: 2 numbers\n"
                           "  wld/all.wld: 3 numbers\n"
                           "    room 3101, now 3301, moves after room 3201\n"
                           "    room 3102, now 3302, moves after room 3301\n"
                           "  zon/index:\n"
                           "    31.zon moves after 32.zon\n");
    EXPECT_EQ(bytesOf(world / "wld" / "all.wld"),
              "#3001\nA" + room + "#3201\nD" + room +
                  "#3301\nB~\n~\n0 0 0\nD0\n~\n~\n0 -1 3302\nS\n#3302\nC" + room + "$\n");
    EXPECT_EQ(bytesOf(world / "zon" / "index"), "30.zon\n32.zon\n31.zon\n$\n");
    // The file is still called 31.zon though it now holds zone 33.
    EXPECT_EQ(bytesOf(world / "zon" / "31.zon"), "#33\nZone~\n3399 10 2\nS\n$\n");
}

TEST(WorldCommand, FileThatCannotBeWrittenChangesNone)
{
    const test::WorldCopy world("tessary-world-read-only", kWorld);
    const fs::path shop = world.folder() / "shp" / "31.shp";
    // Replaces the permissions outright, so no write bit is left for anyone. The shop's keeper and
    // rooms carry zone 31's numbers, so this file is among those the run has to change.
    fs::permissions(shop, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::map<std::string, std::string> before = filesOf(world.folder());
    const Outcome outcome =
        run({"renumber", "--zone", "31", "--to", "131", world.folder().string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tessary-world renumber: no file was changed: " + shop.string() +
                               ": the file is read-only\n");
    EXPECT_EQ(filesOf(world.folder()), before);
}

TEST(WorldCommand, CopyThatCannotBeWrittenChangesNone)
{
    const test::WorldCopy world("tessary-world-blocked", kWorld);
    // A folder where the new copy of the mobile file would be written.
    const fs::path blocked = world.folder() / "mob" / "31.mob.tessary-new";
    // Something inside keeps the folder from being removed as an empty one would be, so it stays
    // in the way.
    fs::create_directories(blocked / "inside");
    // Taken once the obstacle is in place, since that change is the test's and not the command's.
    const std::map<std::string, std::string> before = filesOf(world.folder());
    const Outcome outcome =
        run({"renumber", "--zone", "31", "--to", "131", world.folder().string()});
    EXPECT_EQ(outcome.status, 2);
    // Only the start is compared; the reason after the path is left open.
    EXPECT_TRUE(outcome.err.starts_with(
        "tessary-world renumber: no file was changed: " + blocked.string() + ": "))
        << outcome.err;
    EXPECT_EQ(filesOf(world.folder()), before);
    // Copies made for other files before the failure must be gone as well. The blocking folder and
    // its content are passed over, being the test's own.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(world.folder()))
        if (entry.path() != blocked && entry.path().parent_path() != blocked) {
            // The extension is what follows the last dot, dot included, so 31.zon.tessary-new
            // would be caught here.
            EXPECT_NE(entry.path().extension(), ".tessary-new") << entry.path();
        }
}

} // namespace
