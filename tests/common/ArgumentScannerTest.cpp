// A command's arguments one at a time: paths, flags, options with their
// value in either form, everything a path after "--", a missing value told.
#include "common/ArgumentScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessary;

namespace {

// What the scanner reads, an item a word: "path:X", "flag:NAME",
// "NAME=VALUE", or "NAME!PROBLEM" for a value that is missing.
std::vector<std::string> scanned(const std::vector<std::string>& args)
{
    std::vector<std::string> out;
    ArgumentScanner scan(args);
    while (scan.next()) {
        if (scan.isPath()) {
            out.push_back("path:" + scan.argument());
        } else if (scan.name().starts_with("--v")) {
            std::string problem;
            const std::optional<std::string> value = scan.value(problem);
            out.push_back(value ? scan.name() + "=" + *value : scan.name() + "!" + problem);
        } else {
            out.push_back("flag:" + scan.name());
        }
    }
    return out;
}

TEST(ArgumentScanner, ReadsPathsFlagsAndOptions)
{
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> read;
    } rows[] = {
        {{}, {}},
        {{"lib/world", "-", "30.wld"}, {"path:lib/world", "path:-", "path:30.wld"}},
        {{"--help", "-h"}, {"flag:--help", "flag:-h"}},
        {{"--value", "3.1", "x"}, {"--value=3.1", "path:x"}},
        {{"--value=3.1", "x"}, {"--value=3.1", "path:x"}},
        {{"--value="}, {"--value="}},
        {{"--", "--help", "-x"}, {"path:--help", "path:-x"}},
        {{"x", "--value"}, {"path:x", "--value!--value needs a value"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(scanned(row.args), row.read) << ::testing::PrintToString(row.args);
}

} // namespace
