// How a folder names its world files, and the names that follow its style.
#include "document/FileNameStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessary;

namespace {

struct StyleCase {
    std::vector<std::string> names;
    NameCase expected;
};

// Names without a world file's extension, such as "index", have no say. One upper-case name among
// lower-case ones does not turn the answer, and with nothing to go by it is Upper. No row has a
// tie.
TEST(FileNameStyle, TheFoldersWorldFilesDecide)
{
    const StyleCase cases[] = {
        {{"30.wld", "31.wld", "index"}, NameCase::Lower},
        {{"30.WLD", "31.WLD", "index"}, NameCase::Upper},
        {{"30.wld", "31.WLD", "32.wld"}, NameCase::Lower},
        {{"index", "index.mini", "notes.txt"}, NameCase::Upper}, // no world file
        {{}, NameCase::Upper},
        {{"30.Wld", "31.Wld"}, NameCase::Upper}, // mixed case is neither
        {{"12.zon", "12.mob"}, NameCase::Lower},
    };
    // The names are printed on failure because the rows have no labels.
    for (const StyleCase& c : cases)
        EXPECT_EQ(nameCaseOf(c.names), c.expected) << testing::PrintToString(c.names);
}

// The case picks the first letter of "untitled" as well as the extension. A third argument takes
// the place of that word.
TEST(FileNameStyle, NamesInEachStyle)
{
    EXPECT_EQ(extensionOf(FileKind::World, NameCase::Lower), ".wld");
    EXPECT_EQ(extensionOf(FileKind::Shop, NameCase::Upper), ".SHP");
    EXPECT_EQ(untitledName(FileKind::Mobile, NameCase::Lower), "untitled.mob");
    EXPECT_EQ(untitledName(FileKind::Object, NameCase::Upper), "Untitled.OBJ");
    EXPECT_EQ(untitledName(FileKind::Zone, NameCase::Lower, "30"), "30.zon");
    EXPECT_EQ(untitledName(FileKind::Zone, NameCase::Upper), "Untitled.ZON");
}

} // namespace
