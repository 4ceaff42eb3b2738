// Golden cases: each folder under tests/data/checker holds world files (or a
// lib/world folder named "world") and the text the checker prints for each
// server, expected-3.0.txt and expected-3.1.txt. Adding a case is adding a
// folder. TESSARY_UPDATE_GOLDEN=1 writes the texts instead of comparing.
#include "CheckerCases.h"
#include "checker/Checker.h"
#include "checker/DiagnosticFormat.h"
#include "world/Dialect.h"
#include "world/WorldFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace tessary;
using namespace tessary::check;
using namespace tessary::world;

namespace {

const fs::path kCases = test::casesFolder();

// Directory iteration has no defined order, so the names are sorted to keep the order of the
// generated tests the same from run to run.
std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot be replaced again without end. The searched text must not be empty.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// What tessary-check prints for the case, with names relative to its folder.
std::string checkCase(const fs::path& dir, Server server)
{
    std::vector<CheckedSet> sets{test::checkCase(dir, server)};
    std::ostringstream out;
    writeText(out, sets, server);
    return replaceAll(out.str(), (dir / "world").string() + "/", "world/");
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GoldenCase {
    std::string name;
    Server server;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoldenCase.
void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name << " under " << serverName(c.server);
}

class CheckerGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(CheckerGolden, PrintsTheExpectedDiagnostics)
{
    const GoldenCase& c = GetParam();
    const fs::path dir = kCases / c.name;
    const fs::path expected = dir / ("expected-" + std::string(serverName(c.server)) + ".txt");
    const std::string actual = checkCase(dir, c.server);
    // Being set is enough, whatever the value. This comes before the existence check so that a new
    // case can get its first expected texts.
    if (std::getenv("TESSARY_UPDATE_GOLDEN")) {
        std::ofstream(expected, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(readText(expected), actual);
}

std::vector<GoldenCase> allCases()
{
    std::vector<GoldenCase> cases;
    // Every case under every server described: a new one needs its
    // expected-NAME.txt in each case.
    for (const std::string& name : caseNames())
        for (const world::Dialect* dialect : world::dialects())
            cases.push_back({name, dialect->server});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckerGolden, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<GoldenCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique: folders "a-b" and "a_b" would collide.
                             std::string name = param.param.name + "_" +
                                                std::string(serverName(param.param.server));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
