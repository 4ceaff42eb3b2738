#include "common/CommandLine.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessary {
namespace {

constexpr std::string_view kHelp = "usage: tool [--flag] PATH\n";

// A command with one flag and paths, scanned from `args`.
struct Scanned {
    // Declared before cli, as members are built in declaration order and cli's constructor is
    // handed both streams.
    std::ostringstream out;
    std::ostringstream err;
    CommandLine cli;
    bool scanned = false;
    bool flag = false;
    std::vector<std::string> paths;

    Scanned(std::vector<std::string> args, bool version = true)
        : cli("tool", std::string(kHelp), version, out, err)
    {
        // Scanning waits for the constructor body because the handler fills flag and paths, which
        // are initialized after cli. An empty return lets the scan go on; other text ends it and
        // becomes problem().
        scanned = cli.scan(args, [this](ArgumentScanner& scan) -> std::string {
            if (scan.isPath()) {
                paths.push_back(scan.argument());
                return {};
            }
            if (scan.name() == "--flag") {
                flag = true;
                return {};
            }
            return "unknown option " + scan.argument();
        });
    }
};

TEST(CommandLine, HelpAndVersionAreTheBasesAndHelpComesFirst)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const std::string version = "tool " + std::string(kVersion) + "\n";
    // In the fourth row help wins although --version stands before it.
    const std::vector<Case> cases = {
        {{"--help"}, std::string(kHelp)},
        {{"-h", "x"}, std::string(kHelp)},
        {{"--version"}, version},
        {{"--version", "--help"}, std::string(kHelp)},
        {{"--flag", "--version", "a"}, version},
    };
    for (const Case& c : cases) {
        Scanned s(c.args);
        ASSERT_TRUE(s.scanned) << c.args.front();
        ASSERT_TRUE(s.cli.asked()) << c.args.front();
        EXPECT_EQ(s.cli.answer(), 0);
        EXPECT_EQ(s.out.str(), c.out) << c.args.front();
        EXPECT_EQ(s.err.str(), "");
    }
}

TEST(CommandLine, WithoutAVersionItsOptionIsTheCommands)
{
    // With version off, --version reaches the handler, which knows only --flag and refuses it.
    Scanned s({"--version"}, false);
    EXPECT_FALSE(s.scanned);
    EXPECT_EQ(s.cli.problem(), "unknown option --version");
}

TEST(CommandLine, AfterDashDashHelpIsAPath)
{
    Scanned s({"--", "--help"});
    ASSERT_TRUE(s.scanned);
    EXPECT_FALSE(s.cli.asked());
    EXPECT_EQ(s.paths, std::vector<std::string>{"--help"});
}

TEST(CommandLine, TheFirstProblemStopsTheScanAndIsReportedWithTheHelp)
{
    Scanned s({"--bad", "--help", "--flag"});
    EXPECT_FALSE(s.scanned);
    // --flag comes after the bad option, so the handler never sees it.
    EXPECT_FALSE(s.flag);
    EXPECT_EQ(s.cli.badUsage(s.cli.problem()), 2);
    EXPECT_EQ(s.err.str(), "tool: unknown option --bad\nusage: tool [--flag] PATH\n");
    EXPECT_EQ(s.out.str(), "");
}

TEST(CommandLine, AFailureIsOneLineWithItsStatus)
{
    Scanned s({"a"});
    EXPECT_EQ(s.cli.fail("a: there is no such file"), 2);
    // Without a status fail() returns 2; kExitFound makes it 1. Neither call adds the help.
    EXPECT_EQ(s.cli.fail("the world has no zone 9", kExitFound), 1);
    EXPECT_EQ(s.err.str(), "tool: a: there is no such file\ntool: the world has no zone 9\n");
}

} // namespace
} // namespace tessary
