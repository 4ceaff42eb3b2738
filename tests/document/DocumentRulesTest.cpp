/*
 * Pins down how a document is finished and named on Save As, how a name gives its file kind, and
 * how line lengths are measured against the limit. The ending and the piecewise line count run as
 * parameterized tables, where a new case is one more row; the other rules are checked in plain
 * tests. The tests share no state, so they can run in any order.
 */
#include "document/DocumentRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ostream>

namespace tessary {
namespace {

// The whole document after the Save As fix-up.
std::string fixedUp(const std::string& doc, std::optional<FileKind> kind, LineEnd lineEnd)
{
    // The rule is handed at most the last kFileEndingTail bytes, so it has to decide from those
    // alone; a shorter document is passed whole.
    const std::string tail =
        doc.size() > kFileEndingTail ? doc.substr(doc.size() - kFileEndingTail) : doc;
    // The rule returns only the bytes to add, so the text already there cannot change.
    return doc + fileEndingAppend(tail, kind, lineEnd);
}

struct FixUpCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    const char* document;
    std::optional<FileKind> kind;
    const char* expected;
    // Kept last with a default so that the CR LF rows can leave it out.
    LineEnd lineEnd = LineEnd::CrLf;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixUpCase; a failure then shows the row's name.
void PrintTo(const FixUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileEnding : public testing::TestWithParam<FixUpCase> {};

TEST_P(FileEnding, EndsWithTheTerminatorAndALineEnd)
{
    const auto& c = GetParam();
    const std::string once = fixedUp(c.document, c.kind, c.lineEnd);
    EXPECT_EQ(once, c.expected);
    // The added ending must itself be recognized as complete: "#1", CR LF, "S" gains CR LF, "$~",
    // CR LF the first time and nothing the second.
    EXPECT_EQ(fixedUp(once, c.kind, c.lineEnd), once) << "a second Save As changes nothing";
}

// The terminator is compared with the end of the text, not with a whole last line: "* GUARDS"
// already ends in S and gains just a line end, while "* guards" gains an S line. One line end
// after the terminator is accepted; with two, a new terminator follows. An empty document gets a
// line end before its terminator.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileEnding,
    testing::Values(
        FixUpCase{"EmptyWorld", "", FileKind::World, "\r\n$~\r\n"},
        FixUpCase{"WorldRecord", "#1\r\nS\r\n", FileKind::World, "#1\r\nS\r\n$~\r\n"},
        FixUpCase{"WorldNoFinalLineEnd", "#1\r\nS", FileKind::World, "#1\r\nS\r\n$~\r\n"},
        FixUpCase{"TerminatedWithLineEnd", "x\r\n$~\r\n", FileKind::World, "x\r\n$~\r\n"},
        FixUpCase{"TerminatedWithoutLineEnd", "x\r\n$~", FileKind::World, "x\r\n$~\r\n"},
        FixUpCase{"TwoLineEnds", "$~\r\n\r\n", FileKind::World, "$~\r\n\r\n$~\r\n"},
        FixUpCase{"MobileEndingWithTilde", "x\r\n$~\r\n", FileKind::Mobile, "x\r\n$~\r\n$\r\n"},
        FixUpCase{"MobileTerminated", "x\r\n$\r\n", FileKind::Mobile, "x\r\n$\r\n"},
        FixUpCase{"ZoneLastWordEndsInS", "* GUARDS", FileKind::Zone, "* GUARDS\r\n"},
        FixUpCase{"ZoneLowerCaseS", "* guards\r\n", FileKind::Zone, "* guards\r\nS\r\n"},
        FixUpCase{"ShopHeaderOnly", "CircleMUD v3.0 Shop File~\r\n", FileKind::Shop,
                  "CircleMUD v3.0 Shop File~\r\n$~\r\n"},
        FixUpCase{"ObjectEmpty", "", FileKind::Object, "\r\n$~\r\n"},
        FixUpCase{"NoKindNothingChanges", "text\r\n", std::nullopt, "text\r\n"},
        // An LF document ends with LF line ends.
        FixUpCase{"LfEmptyWorld", "", FileKind::World, "\n$~\n", LineEnd::Lf},
        FixUpCase{"LfWorldRecord", "#1\nS\n", FileKind::World, "#1\nS\n$~\n", LineEnd::Lf},
        FixUpCase{"LfTerminatedWithoutLineEnd", "x\n$", FileKind::Mobile, "x\n$\n", LineEnd::Lf},
        FixUpCase{"LfTerminated", "x\nS\n", FileKind::Zone, "x\nS\n", LineEnd::Lf}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DefaultExtension, AddedOnlyWhenThePathHasNoDotAnywhere)
{
    EXPECT_EQ(withDefaultExtension("/home/b/30", FileKind::World), "/home/b/30.WLD");
    EXPECT_EQ(withDefaultExtension("/home/b/30.wld", FileKind::World), "/home/b/30.wld");
    // The dot of the folder counts too, so this path stays without an extension.
    EXPECT_EQ(withDefaultExtension("/mud.3/30", FileKind::Mobile), "/mud.3/30");
    EXPECT_EQ(withDefaultExtension("/home/b/30", FileKind::Zone), "/home/b/30.ZON");
    EXPECT_EQ(withDefaultExtension("/home/b/30", std::nullopt), "/home/b/30");
    // Without the third argument the extension is added in upper case, as in the rows above.
    EXPECT_EQ(withDefaultExtension("/home/b/30", FileKind::Zone, NameCase::Lower),
              "/home/b/30.zon");
}

TEST(FileKinds, TerminatorsAndExtensions)
{
    EXPECT_EQ(fileKindInfo(FileKind::World).terminator, "$~");
    EXPECT_EQ(fileKindInfo(FileKind::Mobile).terminator, "$");
    EXPECT_EQ(fileKindInfo(FileKind::Zone).terminator, "S");
    EXPECT_EQ(fileKindFromExtension(".SHP"), FileKind::Shop);
    // This lookup is exact about case, unlike fileKindOfName, which takes both "30.WLD" and
    // "30.wld".
    EXPECT_EQ(fileKindFromExtension(".shp"), std::nullopt);
}

TEST(FileKinds, KindOfANameWithoutRegardToCase)
{
    EXPECT_EQ(fileKindOfName("lib/world/wld/30.wld"), FileKind::World);
    EXPECT_EQ(fileKindOfName("30.WLD"), FileKind::World);
    EXPECT_EQ(fileKindOfName("/x/25.Mob"), FileKind::Mobile);
    EXPECT_EQ(fileKindOfName("zon/30.zon"), FileKind::Zone);
    EXPECT_EQ(fileKindOfName("notes.txt"), std::nullopt);
    EXPECT_EQ(fileKindOfName("/mud.3/index"), std::nullopt); // a dot in a folder only
    // An extension needs its dot; a bare "wld" is just a name.
    EXPECT_EQ(fileKindOfName("wld"), std::nullopt);
}

struct LongestLineCase {
    // Fed in order to one counter; the border between two pieces is not a line end.
    std::vector<std::string> pieces;
    std::size_t longest;
};

class LongestLineTest : public ::testing::TestWithParam<LongestLineCase> {};

TEST_P(LongestLineTest, CountsTheBytesOfALineWithoutItsLineEnd)
{
    // One counter takes every piece, so it has to carry an unfinished line from one add to the
    // next. No call closes the text, so longest() must also count a last line without a line end.
    LongestLine longest;
    for (const std::string& piece : GetParam().pieces)
        longest.add(piece);
    EXPECT_EQ(longest.longest(), GetParam().longest);
}

// A CR at the end of a piece can be judged only by the next byte: "abc", "def" CR, then LF "xy"
// gives 6, as the CR belongs to the line end. In "a", CR, "b" it is counted, giving 3.
INSTANTIATE_TEST_SUITE_P(
    Table, LongestLineTest,
    ::testing::Values(LongestLineCase{{""}, 0}, LongestLineCase{{"#3001\r\nS\r\n"}, 5},
                      LongestLineCase{{"ab\ncdef\n"}, 4},
                      // The last line, with no line end.
                      LongestLineCase{{"ab\r\nabcdefg"}, 7},
                      // A line over several pieces, its CR LF split between two.
                      LongestLineCase{{"abc", "def\r", "\nxy"}, 6},
                      LongestLineCase{{"abc", "", "defgh", "\n"}, 8},
                      // A lone CR is a byte of the line; empty lines are 0.
                      LongestLineCase{{"a\rb\n\n\r\n"}, 3},
                      LongestLineCase{{std::string(70000, '\0')}, 70000},
                      // Lines longer than sixteen bytes, and pieces that end inside one.
                      LongestLineCase{{"#3001\r\nThe Temple Of Midgaard~\r\nS\r\n"}, 23},
                      LongestLineCase{{"A long hall of white marble, its", " roof high\r", "\nS\n"},
                                      42}));

} // namespace
} // namespace tessary

namespace {

// The longest line an insertion makes, the text around it counted in.
TEST(DocumentRules, LongestLineOfAnInsertion)
{
    // The first part of the insertion extends the text before it and the last part the text after
    // it; parts between stand alone. For 3, "ab", LF, "cd", 4 the lines are 3 + 2 = 5 and 2 + 4 =
    // 6, so 6 is expected.
    const struct {
        std::size_t before;
        std::u16string inserted;
        std::size_t after;
        std::size_t longest;
    } cases[] = {
        {3, u"abc", 4, 10},           // all one line
        {3, u"ab\ncd", 4, 6},         // the last part joins the line after
        {10, u"ab\r\nc", 0, 12},      // CR LF is one line end
        {0, u"a\rb\u2028cc\u2029d", 1, 2}, // CR, and the text area's separators
        {5, u"", 5, 10},              // a deletion joins the two sides
        {0, u"\n\n", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tessary::longestLineOfInsertion(c.before, c.inserted, c.after), c.longest);
    // The limit is inclusive: 65536 is still allowed, and one more is too long.
    EXPECT_FALSE(tessary::isLineTooLong(65536));
    EXPECT_TRUE(tessary::isLineTooLong(65537));
}

} // namespace
