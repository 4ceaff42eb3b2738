/*
 * Checks how readParts cuts the bytes of a world file into typed parts, by giving for each byte a
 * letter that says which part it should fall in. A PartsCase holds a file as lines, each with a
 * mask, plus the file kind and server that steer the reader. The one parameterized test joins the
 * lines, reads the bytes in a single call, paints the returned spans through letterOf onto a
 * string of dots, and compares that string with the masks line by line. A new case is therefore
 * only a new entry in the list at the end; the test body stays as it is.
 */
#include "world/TextParts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tessary::world {
namespace {

// A line of a file and, under it, what each of its bytes is:
// R record number, t text, ~ the tilde that ends a string, n numbers,
// M marker, C zone command, c comment, L list end, K keyword, . nothing.
struct Line {
    // Without its LF: the test adds one after each line, so a line end written here would shift
    // the offsets against the mask.
    std::string text;
    // One letter per byte of the text. The two are compared as whole strings, so a mask that is a
    // letter short or long fails even if the reader is right.
    std::string mask;
};

// One file to read and the answer expected for it.
struct PartsCase {
    // Becomes the last piece of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as googletest demands.
    const char* name;
    FileKind kind;
    // Changes the outcome for equal bytes: the zone header "3000 3099 15 2" is fourteen bytes of
    // numbers under V31, but under V30 the numbers end after "15" and the "2" is a comment.
    Server server;
    std::vector<Line> lines;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// PartsCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const PartsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns a part into the letter the masks use for it. A new kind of part needs a case here and a
// letter of its own, or the masks can't tell it from the others.
char letterOf(TextPart part)
{
    // There is no default, so a compiler that warns about unhandled enumerators can point at a
    // part added later.
    switch (part) {
    case TextPart::RecordNumber:
        return 'R';
    case TextPart::Text:
        return 't';
    case TextPart::Tilde:
        return '~';
    case TextPart::Numbers:
        return 'n';
    case TextPart::Marker:
        return 'M';
    case TextPart::Command:
        return 'C';
    case TextPart::Comment:
        return 'c';
    case TextPart::ListEnd:
        return 'L';
    case TextPart::Keyword:
        return 'K';
    }
    // Reached only by a value without a case. No mask holds a question mark, so such a part shows
    // up as a mismatch in its line.
    return '?';
}

// Holds no state: each case brings its whole input as the parameter.
class TextParts : public testing::TestWithParam<PartsCase> {};

// The file's lines, joined by LF, read whole: each byte of each line is the
// part its mask says, and the parts are in order, none over a line end.
TEST_P(TextParts, EachByteIsThePartTheReaderTookItFor)
{
    // The last line gets its LF too, so the offset steps below are the same for each line.
    std::string bytes;
    for (const Line& line : GetParam().lines)
        bytes += line.text + "\n";
    // Spans are half-open byte offsets into the joined text, not into single lines.
    const std::vector<PartSpan> parts = readParts(bytes, GetParam().kind, GetParam().server);
    // Bytes that no part covers keep their dot, which is how a mask states that the reader passed
    // over them. The line ends start as dots as well.
    std::string mask(bytes.size(), '.');
    // End of the part before; the next one may begin here or later.
    std::size_t end = 0;
    for (const PartSpan& p : parts) {
        // These four checks are fatal because the calls after them rely on the range: substr and
        // replace throw when begin lies past the end of the string, and an empty or reversed part
        // would paint nonsense.
        ASSERT_LT(p.begin, p.end);
        ASSERT_LE(p.end, bytes.size());
        // Equal is allowed, since neighbours may touch: in "Temple~" the text ends at the very
        // byte where the tilde begins.
        ASSERT_GE(p.begin, end) << "parts out of order";
        // The only place where a part running over a line end is caught. The comparison below
        // skips the LF bytes, so a letter painted on one would go unseen.
        ASSERT_EQ(bytes.substr(p.begin, p.end - p.begin).find('\n'), std::string::npos);
        // Replaces a range by as many copies of the letter, so the mask keeps its length and later
        // offsets still hold.
        mask.replace(p.begin, p.end - p.begin, p.end - p.begin, letterOf(p.part));
        end = p.end;
    }
    // Offset of the current line in the joined text. In the case "Room", "#3001" is at 0 and has
    // five bytes; with its LF the next line, "Temple~", begins at 6.
    std::size_t at = 0;
    for (const Line& line : GetParam().lines) {
        // Not fatal, so one run reports each line that differs, with its text.
        EXPECT_EQ(mask.substr(at, line.text.size()), line.mask) << line.text;
        at += line.text.size() + 1;
    }
}

// Several cases repeat a line in another place to show that its meaning comes from the position.
// In "Room", "D0" and "S" are text inside the description and markers after the numbers line.
// Spaces between numbers belong to the numbers part, while the space before a trailing comment
// belongs to nothing: "30 d 0 old flags" gives six n, a dot and nine c. The lambda at the end
// names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextParts,
    testing::Values(
        PartsCase{"Room",
                  FileKind::World,
                  Server::V30,
                  {
                      {"#3001", "RRRRR"},
                      {"Temple~", "tttttt~"},
                      // A description goes on to its tilde, whatever its lines look like.
                      {"A temple.", "ttttttttt"},
                      {"S", "t"},
                      {"#3002 is not a room here", "tttttttttttttttttttttttt"},
                      {"D0", "tt"},
                      {"~", "~"},
                      {"30 d 0 old flags", "nnnnnn.ccccccccc"},
                      {"D0", "MM"},
                      {"~", "~"},
                      {"door~", "tttt~"},
                      {"1 3011 3002", "nnnnnnnnnnn"},
                      {"E", "M"},
                      {"altar~", "ttttt~"},
                      {"An altar.", "ttttttttt"},
                      {"~", "~"},
                      {"S", "M"},
                      {"#3002", "RRRRR"},
                      {"Hall~ and more", "tttt~.cccccccc"},
                      {"A hall.", "ttttttt"},
                      {"~", "~"},
                      {"30 0 0", "nnnnnn"},
                      {"S", "M"},
                      {"$~", "M~"},
                      {"#3003 after the end", "ccccccccccccccccccc"},
                      {"", ""},
                      {"  and more  ", "..cccccccc.."},
                  }},
        PartsCase{"RoomEdges",
                  FileKind::World,
                  Server::V30,
                  {
                      {"#1", "RR"},
                      {"Name", "tttt"},
                      {"still name~ lost", "tttttttttt~.cccc"},
                      {"~", "~"},
                      {"", ""},
                      {"* zone 0", "cccccccc"},
                      {"0 0 0", "nnnnn"},
                      {"D7", "MM"},
                      {"~", "~"},
                      {"~", "~"},
                      {"0 -1 2", "nnnnnn"},
                      // The loader looks at the first character only.
                      {"South", "Mcccc"},
                      // Where a record should start: the reader passes over it.
                      {"stray", "....."},
                      {"#2", "RR"},
                  }},
        PartsCase{"Mobiles",
                  FileKind::Mobile,
                  Server::V30,
                  {
                      {"#3060", "RRRRR"},
                      {"guard~", "ttttt~"},
                      {"a guard~", "ttttttt~"},
                      {"A guard stands here.", "tttttttttttttttttttt"},
                      {"~", "~"},
                      {"E", "t"},
                      {"~", "~"},
                      {"ab 0 500 E", "nnnnnnnn.M"},
                      {"5 15 5 2d8+20 1d6+1", "nnnnnnnnnnnnnnnnnnn"},
                      {"100 2000", "nnnnnnnn"},
                      {"8 8 1", "nnnnn"},
                      {"Str: 18", "KKKK.nn"},
                      {"BareHandAttack: 5", "KKKKKKKKKKKKKKK.n"},
                      {"no keyword", ".........."},
                      {"E", "M"},
                      {"#3061", "RRRRR"},
                      {"rat~", "ttt~"},
                      {"a rat~", "ttttt~"},
                      {"A rat.", "tttttt"},
                      {"~", "~"},
                      {"~", "~"},
                      {"b 0 0 S", "nnnnn.M"},
                      {"1 20 9 1d1+1 1d2+0", "nnnnnnnnnnnnnnnnnn"},
                      {"0 0", "nnn"},
                      {"8 8 0 extra", "nnnnn.ccccc"},
                      {"$", "M"},
                  }},
        // 3.1 takes a fourth number on the positions line; 3.0 stops there.
        PartsCase{"MobilePositionsOn31",
                  FileKind::Mobile,
                  Server::V31,
                  {
                      {"#3061", "RRRRR"},
                      {"rat~", "ttt~"},
                      {"a rat~", "ttttt~"},
                      {"A rat.", "tttttt"},
                      {"~", "~"},
                      {"~", "~"},
                      {"b 0 0 S", "nnnnn.M"},
                      {"1 20 9 1d1+1 1d2+0", "nnnnnnnnnnnnnnnnnn"},
                      {"0 0", "nnn"},
                      {"8 8 0 4", "nnnnn.c"},
                      {"$", "M"},
                  }},
        PartsCase{"Objects",
                  FileKind::Object,
                  Server::V30,
                  {
                      {"#3010", "RRRRR"},
                      {"lantern brass~", "ttttttttttttt~"},
                      {"a brass lantern~", "ttttttttttttttt~"},
                      {"A brass lantern lies here.", "tttttttttttttttttttttttttt"},
                      {"~", "~"},
                      {"~", "~"},
                      {"15 0 a", "nnnnnn"},
                      {"0 0 24 0 extra", "nnnnnnnn.ccccc"},
                      {"10 50 5", "nnnnnnn"},
                      {"E", "M"},
                      {"lantern~", "ttttttt~"},
                      {"A", "t"},
                      {"~", "~"},
                      {"A", "M"},
                      {"2 1", "nnn"},
                      {"* the next one has no blocks", "cccccccccccccccccccccccccccc"},
                      {"#3011", "RRRRR"},
                      {"x~", "t~"},
                  }},
        PartsCase{"Zone",
                  FileKind::Zone,
                  Server::V30,
                  {
                      {"#30", "RRR"},
                      {"Midgaard~", "tttttttt~"},
                      {"3099 15 2", "nnnnnnnnn"},
                      {"* The guards", "cccccccccccc"},
                      {"M 0 3060 1 3001 the guard", "C.nnnnnnnnnnnnn.ccccccccc"},
                      {"  G 1 3011 1 (a sword)", "..C.nnnnnnnn.ccccccccc"},
                      {"  * indented", "..cccccccccc"},
                      {"S", "M"},
                      // After the "S" nothing is read, the "$" by custom after
                      // it included when it comes next.
                      {"M 0 1 1 1", "ccccccccc"},
                      {"$", "c"},
                  }},
        PartsCase{"ZoneEndLine",
                  FileKind::Zone,
                  Server::V30,
                  {
                      {"#30", "RRR"},
                      {"Midgaard~", "tttttttt~"},
                      {"3099 15 2", "nnnnnnnnn"},
                      {"S", "M"},
                      {"$", "M"},
                      {"M 0 1 1 1", "ccccccccc"},
                  }},
        // The four-number header: bottom, top, lifespan, reset mode in 3.1;
        // 3.0 reads three numbers and passes over the fourth.
        PartsCase{"ZoneHeaderOn31",
                  FileKind::Zone,
                  Server::V31,
                  {
                      {"#30", "RRR"},
                      {"Midgaard~", "tttttttt~"},
                      {"3000 3099 15 2", "nnnnnnnnnnnnnn"},
                      {"M 0 3060 1 3001", "C.nnnnnnnnnnnnn"},
                      {"S", "M"},
                      {"$", "M"},
                  }},
        PartsCase{"ZoneFourNumberHeaderOn30",
                  FileKind::Zone,
                  Server::V30,
                  {
                      {"#30", "RRR"},
                      {"Midgaard~", "tttttttt~"},
                      {"3000 3099 15 2", "nnnnnnnnnnnn.c"},
                      {"S", "M"},
                  }},
        // The name is one line, with or without its "~": the header follows it.
        PartsCase{"ZoneNameWithoutTilde",
                  FileKind::Zone,
                  Server::V30,
                  {
                      {"#30", "RRR"},
                      {"Midgaard", "tttttttt"},
                      {"3099 15 2", "nnnnnnnnn"},
                      {"M 0 3060 1 3001", "C.nnnnnnnnnnnnn"},
                      {"S", "M"},
                  }},
        PartsCase{"Shop",
                  FileKind::Shop,
                  Server::V30,
                  {
                      {"CircleMUD v3.0 Shop File~", "tttttttttttttttttttttttt~"},
                      {"#3001~", "RRRRR~"},
                      {"3010", "nnnn"},
                      {"-1", "LL"},
                      {"1.1", "nnn"},
                      {"0.9", "nnn"},
                      {"WEAPON sword", "KKKKKKKKKKKK"},
                      {"5", "n"},
                      {"-1", "LL"},
                      {"%s Sorry, I haven't got", "ttttttttttttttttttttttt"},
                      {"exactly that item.~", "tttttttttttttttttt~"},
                      {"b~", "t~"},
                      {"c~", "t~"},
                      {"-1~", "tt~"},
                      {"e~", "t~"},
                      {"f~", "t~"},
                      {"g~", "t~"},
                      {"0", "n"},
                      {"0", "n"},
                      {"3060", "nnnn"},
                      {"0", "n"},
                      {"3001", "nnnn"},
                      {"-1", "LL"},
                      {"0", "n"},
                      {"28", "nn"},
                      {"0", "n"},
                      {"0", "n"},
                      {"a string between shops~", "tttttttttttttttttttttt~"},
                      {"#3002~", "RRRRR~"},
                      {"-1", "LL"},
                      {"$~", "M~"},
                  }}),
    [](const testing::TestParamInfo<PartsCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace tessary::world
