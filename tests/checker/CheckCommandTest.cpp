// tessary-check run in-process: its exit status for each kind of outcome and
// its exact output in both formats.
#include "checker/CheckCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tessary::check;

namespace {

// Runs the checker's command inside the test process on fixture files and on small worlds made in
// temporary folders, then compares its status and its two output streams with fixed expectations.
// The tests go through one helper, which captures both streams and shortens fixture paths in the
// normal output. Fixture tests pin statuses, wording, counts and positions; the temporary-folder
// tests build things a fixture can't easily hold, such as a FIFO, a link loop or a file with no
// permissions. No test leaves state for another, so they can run in any order.
const std::string kCases = std::string(TESSARY_TEST_DATA) + "/checker/";

// What one run produced. The fixture folder's path has been cut from out but not from err, so an
// expectation on err has to spell paths in full.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Gives the command string streams in place of the console, then erases each occurrence of the
// fixture folder from the normal output, inside messages as well as at line starts. The search
// restarts from the beginning after an erase; it ends because kCases is never empty, so the text
// gets shorter each time.
Outcome run(std::vector<std::string> args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCheckCommand(args, out, err);
    std::string text = out.str();
    // Names relative to the cases' folder, for exact comparisons.
    for (std::size_t at = text.find(kCases); at != text.npos; at = text.find(kCases))
        text.erase(at, kCases.size());
    return {status, text, err.str()};
}

TEST(CheckCommand, ExitStatus)
{
    const std::string good = kCases + "room-good/rooms.wld";
    const std::string bad = kCases + "room-expect-des/rooms.wld";
    const std::string warned = kCases + "room-flags/rooms.wld";
    // The statuses fall into three groups: 0 when nothing counts as a failure, 1 when the check
    // ran and found an error (or a warning under --werror), 2 when the arguments or a path kept it
    // from running. Rows without --server run under 3.0, which is why the CR LF blank-line file
    // gives 1 alone and 0 with "--server 3.1".
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {"a clean file", {good}, 0},
        {"a file with an error", {bad}, 1},
        {"an error found only by 3.0", {kCases + "room-crlf-blank-line/rooms.wld"}, 1},
        {"the same under 3.1", {"--server", "3.1", kCases + "room-crlf-blank-line/rooms.wld"}, 0},
        {"warnings only", {warned}, 0},
        {"warnings with --werror", {"--werror", warned}, 1},
        {"a world folder", {kCases + "world-good/world"}, 0},
        {"a lib folder holding world", {kCases + "world-good"}, 0},
        {"json and an error", {"--format=json", bad}, 1},
        {"no path", {}, 2},
        {"unknown option", {"--fast", good}, 2},
        {"a third server", {"--server", "2.2", good}, 2},
        {"a format with no value", {good, "--format"}, 2},
        {"a path that does not exist", {kCases + "none.wld"}, 2},
        {"an unknown extension", {kCases + "room-good/expected-3.0.txt"}, 2},
        {"a folder that is no world", {kCases + "room-good"}, 2},
        {"help", {"--help"}, 0},
        {"version", {"--version"}, 0},
    };
    for (const auto& row : rows) {
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, row.status) << row.name << "\n" << r.out << r.err;
        // Status 2 must come with an explanation on the error stream, so a silent refusal fails
        // here too.
        if (row.status == 2) {
            EXPECT_NE(r.err.find("tessary-check: "), std::string::npos) << row.name;
        }
    }
}

TEST(CheckCommand, HelpAndVersion)
{
    // The expected text is joined from adjacent literals, so TESSARY_PROJECT_VERSION has to be
    // defined as a quoted string or this won't compile.
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.out, "tessary-check " TESSARY_PROJECT_VERSION "\n");
    EXPECT_EQ(version.err, "");
    const Outcome help = run({"--help"});
    EXPECT_TRUE(help.out.starts_with(
        "usage: tessary-check [--server 3.0|3.1|tba] [--format text|json] [--werror] PATH...\n"
        "       tessary-check --help | --version\n"))
        << help.out;
    EXPECT_NE(help.out.find("\n  --version  print the version and exit\n"), std::string::npos)
        << help.out;
}

TEST(CheckCommand, TextOutput)
{
    const Outcome r = run({kCases + "resync-two-errors/rooms.wld", kCases + "room-good/rooms.wld"});
    EXPECT_EQ(r.out,
              "resync-two-errors/rooms.wld:6:1: error: a room goes on with a D (exit), E (extra "
              "description) or S (end) line [room-expect-des]\n"
              "resync-two-errors/rooms.wld:6:1: note: the server logs \"Format error in room "
              "#101 (expecting D/E/S)\"\n"
              "resync-two-errors/rooms.wld:18:1: error: the line after the description needs "
              "three fields: zone, flags, sector [room-flags-form]\n"
              "resync-two-errors/rooms.wld:18:1: note: the server logs \"Format error in "
              "roomflags/sector type of room #103\"\n"
              "room-good/rooms.wld:1:1: warning: a second room #101 (the first is at "
              "resync-two-errors/rooms.wld:1): the server cannot find one of them "
              "[room-vnum-duplicate]\n"
              "room-good/rooms.wld:15:1: warning: a second room #102 (the first is at "
              "resync-two-errors/rooms.wld:8): the server cannot find one of them "
              "[room-vnum-duplicate]\n"
              "resync-two-errors/rooms.wld, room-good/rooms.wld: the 3.0 server stops booting "
              "at resync-two-errors/rooms.wld:6:1 [room-expect-des]\n"
              "2 errors, 2 warnings\n");
}

TEST(CheckCommand, JsonOutput)
{
    // The error appears twice in the expected text, as the "stop" that keeps the server from
    // booting and in the list of diagnostics. "server" is the version at the top level but the
    // server's log line inside a diagnostic.
    const Outcome r =
        run({"--format", "json", "--server", "3.1", kCases + "zon-header-form/30.zon"});
    EXPECT_EQ(r.out, "{\"server\":\"3.1\",\"errors\":1,\"warnings\":0,\"checks\":[\n"
                     "{\"paths\":[\"zon-header-form/30.zon\"],\"boots\":false,"
                     "\"stop\":{\"file\":\"zon-header-form/30.zon\",\"line\":3,\"column\":1,"
                     "\"offset\":23,\"length\":7,\"severity\":\"error\","
                     "\"code\":\"zon-header-form\",\"message\":\"the header line needs "
                     "four numbers: bottom room, top room, lifespan, reset mode\","
                     "\"server\":\"Format error in numeric constant line of "
                     "world/zon/30.zon\"},\"errors\":1,\"warnings\":0,\"diagnostics\":[\n"
                     "{\"file\":\"zon-header-form/30.zon\",\"line\":3,\"column\":1,"
                     "\"offset\":23,\"length\":7,\"severity\":\"error\","
                     "\"code\":\"zon-header-form\",\"message\":\"the header line needs "
                     "four numbers: bottom room, top room, lifespan, reset mode\","
                     "\"server\":\"Format error in numeric constant line of "
                     "world/zon/30.zon\"}]}]}\n");
}

// A diagnostic with a note at another place lists it under "related"; one
// without has no such member (above).
TEST(CheckCommand, JsonOutputHasTheRelatedPlaces)
{
    const Outcome r = run({"--format=json", kCases + "zon-name-two-lines/30.zon"});
    const std::string diagnostic =
        "{\"file\":\"zon-name-two-lines/30.zon\",\"line\":2,\"column\":1,\"offset\":4,"
        "\"length\":8,\"severity\":\"error\",\"code\":\"zon-header-form\",\"message\":\"the "
        "zone's name runs over two lines: the server reads the name as one line, and its second "
        "line as the header line\",\"server\":\"Format error in 3-constant line of "
        "world/zon/30.zon\","
        "\"related\":[{\"line\":3,\"column\":1,\"offset\":13,\"length\":9,\"message\":\"the "
        "server reads this line as the header line\"}]}";
    EXPECT_EQ(r.out, "{\"server\":\"3.0\",\"errors\":1,\"warnings\":0,\"checks\":[\n"
                     "{\"paths\":[\"zon-name-two-lines/30.zon\"],\"boots\":false,\"stop\":" +
                         diagnostic + ",\"errors\":1,\"warnings\":0,\"diagnostics\":[\n" +
                         diagnostic + "]}]}\n");
}

using tessary::test::TempFolder;

// Creates missing parent folders first, since opening a file for writing doesn't. Binary mode
// keeps the line ends as given, and the temporary stream closes at the end of the statement, so
// the text is on disk before a command reads it.
void writeFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(CheckCommand, PathThatDoesNotExist)
{
    const Outcome outcome = run({"/nonexistent/world"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "tessary-check: /nonexistent/world: there is no such file or folder\n");
}

TEST(CheckCommand, FifoIsRefusedWithoutOpeningIt)
{
    TempFolder temp("tessary-check-fifo");
    const std::filesystem::path fifo = temp.path() / "rooms.wld";
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it. Mode 0600 lets the owner read it, which rules out permissions as the
    // cause of the refusal.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome outcome = run({fifo.string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "tessary-check: cannot read " + fifo.string() + ": not a regular file: a FIFO\n");
}

TEST(CheckCommand, FifoListedInAWorldIndexIsReportedWithItsCause)
{
    TempFolder temp("tessary-check-world-fifo");
    const std::filesystem::path world = temp.path() / "world";
    writeFile(world / "wld" / "index", "10.wld\n$\n");
    writeFile(world / "zon" / "index", "$\n");
    ASSERT_EQ(::mkfifo((world / "wld" / "10.wld").c_str(), 0600), 0);
    const Outcome outcome = run({world.string()});
    // The path given is a real folder, so the check runs and the bad entry counts as an error in
    // the world: status 1 and a report on the normal output, where the same FIFO named directly
    // gives 2 and the error stream.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("the server logs \"File '10.wld' listed in wld/index: not a "
                               "regular file: a FIFO\""),
              std::string::npos)
        << outcome.out;
}

TEST(CheckCommand, SymbolicLinkLoopIsNamedAsSuch)
{
    TempFolder temp("tessary-check-loop");
    // Without an extension, and with one: the loop either way.
    for (const std::string name : {"rooms", "rooms.wld"}) {
        const std::filesystem::path a = temp.path() / name;
        const std::filesystem::path b = temp.path() / (name + "-back");
        // The first link dangles until the second one is made, which is allowed; after that,
        // following either leads back to itself. The names differ between the two passes, so they
        // can share one folder.
        std::filesystem::create_symlink(b, a);
        std::filesystem::create_symlink(a, b);
        const Outcome outcome = run({a.string()});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err,
                  "tessary-check: cannot read " + a.string() + ": Too many levels of symbolic links\n");
    }
}

TEST(CheckCommand, UnreadableFileGivesItsRealCause)
{
    TempFolder temp("tessary-check-unreadable");
    const std::filesystem::path file = temp.path() / "rooms.wld";
    writeFile(file, "$\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Root can open a file whatever its mode, so the refusal can't be provoked there. Trying the
    // open detects this directly, and the skip leaves the test before the expectations.
    if (std::ifstream(file).good())
        GTEST_SKIP() << "the tests run with rights to read any file";
    const Outcome outcome = run({file.string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "tessary-check: cannot read " + file.string() + ": Permission denied\n");
}

} // namespace

namespace {

// Without --server, a tbaMUD world (a trg/ folder, or six-field room lines)
// is checked as tbaMUD's; a --server given is followed as it stands.
TEST(CheckCommand, TakesATbaWorldForTbaUnlessTold)
{
    const std::string world = kCases + "tba-world/world";
    struct Case {
        std::vector<std::string> args;
        std::string last;
    };
    // The last line of output is enough to tell the cases apart: the same world has no errors when
    // taken as tbaMUD's and 17 when 3.1 is forced, so detection overriding the option would show
    // up here.
    for (const Case& c : {
             Case{{world}, "0 errors, 0 warnings\n"},
             // Its exits to rooms of files not given are all it finds.
             Case{{world + "/wld/401.wld", world + "/trg/401.trg"},
                  "401.trg: the tba server boots\n0 errors, 2 warnings\n"},
             Case{{"--server", "3.1", world}, "17 errors, 26 warnings\n"},
         }) {
        SCOPED_TRACE(c.args.front());
        const Outcome r = run(c.args);
        EXPECT_TRUE(r.out.ends_with(c.last)) << r.out;
    }
    // The totals in the first case don't say which server was used, so the folder is run again to
    // look for its name.
    const Outcome folder = run({world});
    EXPECT_NE(folder.out.find(": the tba server boots\n"), std::string::npos) << folder.out;
    // A 3.x world stays under the default server.
    const Outcome circle = run({kCases + "world-good/world"});
    EXPECT_NE(circle.out.find("the 3.0 server boots"), std::string::npos) << circle.out;
}

} // namespace
