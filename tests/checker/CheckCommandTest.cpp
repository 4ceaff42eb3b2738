// tessary-check run in-process: its exit status for each kind of outcome and
// its exact output in both formats.
#include "checker/CheckCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace tessary::check;

namespace {

const std::string kCases = std::string(TESSARY_TEST_DATA) + "/checker/";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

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
        if (row.status == 2) {
            EXPECT_NE(r.err.find("tessary-check: "), std::string::npos) << row.name;
        }
    }
}

TEST(CheckCommand, HelpAndVersion)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.out, "tessary-check " TESSARY_PROJECT_VERSION "\n");
    EXPECT_EQ(version.err, "");
    const Outcome help = run({"--help"});
    EXPECT_TRUE(help.out.starts_with(
        "usage: tessary-check [--server 3.0|3.1] [--format text|json] [--werror] PATH...\n"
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
    const Outcome r =
        run({"--format", "json", "--server", "3.1", kCases + "zon-header-form/30.zon"});
    EXPECT_EQ(r.out, "{\"server\":\"3.1\",\"errors\":1,\"warnings\":0,\"checks\":[\n"
                     "{\"paths\":[\"zon-header-form/30.zon\"],\"boots\":false,"
                     "\"stop\":{\"file\":\"zon-header-form/30.zon\",\"line\":3,\"column\":1,"
                     "\"offset\":23,\"length\":7,\"severity\":\"error\","
                     "\"code\":\"zon-header-form\",\"message\":\"the header line needs "
                     "\\\"bottom top lifespan reset_mode\\\" (or \\\"top lifespan "
                     "reset_mode\\\")\",\"server\":\"Format error in 3-constant line of "
                     "30.zon\"},\"errors\":1,\"warnings\":0,\"diagnostics\":[\n"
                     "{\"file\":\"zon-header-form/30.zon\",\"line\":3,\"column\":1,"
                     "\"offset\":23,\"length\":7,\"severity\":\"error\","
                     "\"code\":\"zon-header-form\",\"message\":\"the header line needs "
                     "\\\"bottom top lifespan reset_mode\\\" (or \\\"top lifespan "
                     "reset_mode\\\")\",\"server\":\"Format error in 3-constant line of "
                     "30.zon\"}]}]}\n");
}

} // namespace
