/*
 * Runs highlightLine over small files of several kinds and compares the colours it gives with a
 * mask drawn by hand, one letter per character. A case is a whole file fed line by line: the state
 * returned for one line goes into the call for the next, so what a line means depends on the lines
 * above it. maskOf turns the spans into such a mask through letterOf and checks their order and
 * bounds on the way. A second reading without spans runs alongside and must reach the same states.
 */
#include "highlight/HighlightRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tessary {
namespace {

// A line of a file and, under it, what each of its characters is:
// R record number, t text, ~ the tilde that ends a string, n numbers,
// M marker, C zone command, c comment, L list end, K keyword, . nothing.
struct Line {
    // Held without its line end. A mask letter stands for one char16_t, so U+240D takes one place
    // too.
    std::u16string text;
    // Must be as long as the text. Spaces between numbers belong to their span, so "30 0 0" is
    // "nnnnnn", while the space before a trailing remark stays '.'.
    std::string mask;
};

struct HighlightCase {
    // Becomes part of the test's name through the lambda that closes the table. GoogleTest accepts
    // only letters, digits and underscores there, and no two names alike.
    const char* name;
    FileKind kind;
    // In file order, from the first line on. Dropping one changes the state the later ones are
    // read in: without the "~" that closes a description, the room's "S" would still be text.
    std::vector<Line> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HighlightCase; without it a failure would print the case as raw bytes.
void PrintTo(const HighlightCase& c, std::ostream* os)
{
    *os << c.name;
}

char letterOf(Highlight kind)
{
    switch (kind) {
    case Highlight::RecordNumber:
        return 'R';
    case Highlight::Text:
        return 't';
    case Highlight::Tilde:
        return '~';
    case Highlight::Numbers:
        return 'n';
    case Highlight::Marker:
        return 'M';
    case Highlight::Command:
        return 'C';
    case Highlight::Comment:
        return 'c';
    case Highlight::ListEnd:
        return 'L';
    case Highlight::Keyword:
        return 'K';
    }
    // Reached only for a value outside the cases above. No mask holds a '?', so such a span fails
    // the comparison.
    return '?';
}

// The mask of a line's spans; "overlap" or "outside" when the spans are not
// in order within the line.
std::string maskOf(const std::u16string& line, const std::vector<HighlightSpan>& spans)
{
    // What no span covers stays '.'. The mask cannot tell one span of two characters from two
    // touching spans of one, as both give "MM".
    std::string mask(line.size(), '.');
    std::size_t end = 0;
    for (const HighlightSpan& s : spans) {
        // Has to come before the replace, which throws for a start past the end of the mask and
        // would lengthen it for a span that runs over. The word returned has letters no mask uses,
        // so it never matches one.
        if (s.length == 0 || s.start + s.length > line.size())
            return "outside";
        // Spans may touch but not share a character: in "Temple~" the text covers 0 to 5 and the
        // tilde starts at 6, equal to end, which passes.
        if (s.start < end)
            return "overlap";
        mask.replace(s.start, s.length, s.length, letterOf(s.kind));
        end = s.start + s.length;
    }
    return mask;
}

class HighlightRule : public testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightRule, ColoursEachPartOfEachLine)
{
    LineState state = kFileStart;
    // Fed only by its own results, so a difference on one line carries on into the next instead of
    // being hidden by the other state.
    LineState plainState = kFileStart;
    for (const Line& line : GetParam().lines) {
        // Names the line in failure messages. The narrowing keeps ASCII readable; U+240D, the one
        // other character in the table, is cut to its low byte.
        SCOPED_TRACE(std::string(line.text.begin(), line.text.end()));
        std::vector<HighlightSpan> spans;
        state = highlightLine(GetParam().kind, line.text, state, &spans);
        // A failure here does not stop the loop, so one wrong state can show up on many lines; the
        // first one reported is the place to start.
        EXPECT_EQ(maskOf(line.text, spans), line.mask);
        // Reading a line without its spans leads to the same state.
        plainState = highlightLine(GetParam().kind, line.text, plainState, nullptr);
        EXPECT_EQ(plainState, state);
        EXPECT_GE(state, kFileStart);
    }
}

// Several cases place the same line where it means different things. In "Room", "D0" and "S" are
// text inside the description and markers after the flags line; in "Shop", "-1" ends a list, but
// "-1~" among the messages is text. Words beyond the expected count become a comment: a zone's M
// takes four numbers and G three, and the rest of the line is 'c'. In "Mobiles", the letter ending
// the flags line decides what follows the three number lines: after E come keyword lines up to an
// "E", after S the record is over.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HighlightRule,
    testing::Values(
        HighlightCase{"Room",
                      FileKind::World,
                      {
                          {u"#3001", "RRRRR"},
                          {u"Temple~", "tttttt~"},
                          // A description goes on to its tilde, whatever its lines look like.
                          {u"A temple.", "ttttttttt"},
                          {u"S", "t"},
                          {u"#3002 is not a room here", "tttttttttttttttttttttttt"},
                          {u"D0", "tt"},
                          {u"~", "~"},
                          {u"30 d 0 old flags", "nnnnnn.ccccccccc"},
                          {u"D0", "MM"},
                          {u"~", "~"},
                          {u"door~", "tttt~"},
                          {u"1 3011 3002", "nnnnnnnnnnn"},
                          {u"E", "M"},
                          {u"altar~", "ttttt~"},
                          {u"An altar.", "ttttttttt"},
                          {u"~", "~"},
                          {u"S", "M"},
                          {u"#3002", "RRRRR"},
                          {u"Hall~ and more", "tttt~.cccccccc"},
                          {u"A hall.", "ttttttt"},
                          {u"~", "~"},
                          {u"30 0 0", "nnnnnn"},
                          {u"S", "M"},
                          {u"$~", "M~"},
                          {u"#3003 after the end", "ccccccccccccccccccc"},
                      }},
        HighlightCase{"RoomEdges",
                      FileKind::World,
                      {
                          {u"#1", "RR"},
                          {u"Name", "tttt"},
                          {u"still name~ lost", "tttttttttt~.cccc"},
                          {u"~", "~"},
                          {u"", ""},
                          {u"* zone 0", "cccccccc"},
                          {u"0 0 0", "nnnnn"},
                          // An LF document shows the CR of a CR LF line: "S\r" is no S.
                          {u"S\u240D", ".."},
                          {u"D7", "MM"},
                          {u"~", "~"},
                          {u"~", "~"},
                          {u"0 -1 2", "nnnnnn"},
                          {u"S", "M"},
                          {u"stray", "....."},
                          {u"#2", "RR"},
                      }},
        HighlightCase{"Mobiles",
                      FileKind::Mobile,
                      {
                          {u"#3060", "RRRRR"},
                          {u"guard~", "ttttt~"},
                          {u"a guard~", "ttttttt~"},
                          {u"A guard stands here.", "tttttttttttttttttttt"},
                          {u"~", "~"},
                          {u"E", "t"},
                          {u"~", "~"},
                          {u"ab 0 500 E", "nnnnnnnn.M"},
                          {u"5 15 5 2d8+20 1d6+1", "nnnnnnnnnnnnnnnnnnn"},
                          {u"100 2000", "nnnnnnnn"},
                          {u"8 8 1", "nnnnn"},
                          {u"Str: 18", "KKKK.nn"},
                          {u"BareHandAttack: 5", "KKKKKKKKKKKKKKK.n"},
                          {u"no keyword", ".........."},
                          {u"E", "M"},
                          {u"#3061", "RRRRR"},
                          {u"rat~", "ttt~"},
                          {u"a rat~", "ttttt~"},
                          {u"A rat.", "tttttt"},
                          {u"~", "~"},
                          {u"~", "~"},
                          {u"b 0 0 S", "nnnnn.M"},
                          {u"1 20 9 1d1+1 1d2+0", "nnnnnnnnnnnnnnnnnn"},
                          {u"0 0", "nnn"},
                          {u"8 8 0 extra", "nnnnn.ccccc"},
                          {u"$", "M"},
                      }},
        HighlightCase{"Objects",
                      FileKind::Object,
                      {
                          {u"#3010", "RRRRR"},
                          {u"lantern brass~", "ttttttttttttt~"},
                          {u"a brass lantern~", "ttttttttttttttt~"},
                          {u"A brass lantern lies here.", "tttttttttttttttttttttttttt"},
                          {u"~", "~"},
                          {u"~", "~"},
                          {u"15 0 a", "nnnnnn"},
                          {u"0 0 24 0 extra", "nnnnnnnn.ccccc"},
                          {u"10 50 5", "nnnnnnn"},
                          {u"E", "M"},
                          {u"lantern~", "ttttttt~"},
                          {u"A", "t"},
                          {u"~", "~"},
                          {u"A", "M"},
                          {u"2 1", "nnn"},
                          {u"* the next one has no blocks", "cccccccccccccccccccccccccccc"},
                          {u"#3011", "RRRRR"},
                          {u"x~", "t~"},
                      }},
        HighlightCase{"Zone",
                      FileKind::Zone,
                      {
                          {u"#30", "RRR"},
                          {u"Midgaard~", "tttttttt~"},
                          {u"3099 15 2", "nnnnnnnnn"},
                          {u"* The guards", "cccccccccccc"},
                          {u"M 0 3060 1 3001 the guard", "C.nnnnnnnnnnnnn.ccccccccc"},
                          {u"  G 1 3011 1 (a sword)", "..C.nnnnnnnn.ccccccccc"},
                          {u"", ""},
                          {u"S", "M"},
                          {u"M 0 1 1 1", "ccccccccc"},
                          {u"$", "M"},
                      }},
        // The name is one line, with or without its "~": the header follows it.
        HighlightCase{"ZoneNameWithoutTilde",
                      FileKind::Zone,
                      {
                          {u"#30", "RRR"},
                          {u"Midgaard", "tttttttt"},
                          {u"3099 15 2", "nnnnnnnnn"},
                          {u"M 0 3060 1 3001", "C.nnnnnnnnnnnnn"},
                          {u"S", "M"},
                      }},
        HighlightCase{"Shop",
                      FileKind::Shop,
                      {
                          {u"CircleMUD v3.0 Shop File~", "tttttttttttttttttttttttt~"},
                          {u"#3001~", "RRRRR~"},
                          {u"3010", "nnnn"},
                          {u"-1", "LL"},
                          {u"1.1", "nnn"},
                          {u"0.9", "nnn"},
                          {u"WEAPON sword", "KKKKKKKKKKKK"},
                          {u"5", "n"},
                          {u"-1", "LL"},
                          {u"%s Sorry, I haven't got", "ttttttttttttttttttttttt"},
                          {u"exactly that item.~", "tttttttttttttttttt~"},
                          {u"b~", "t~"},
                          {u"c~", "t~"},
                          {u"-1~", "tt~"},
                          {u"e~", "t~"},
                          {u"f~", "t~"},
                          {u"g~", "t~"},
                          {u"0", "n"},
                          {u"0", "n"},
                          {u"3060", "nnnn"},
                          {u"0", "n"},
                          {u"3001", "nnnn"},
                          {u"-1", "LL"},
                          {u"0", "n"},
                          {u"28", "nn"},
                          {u"0", "n"},
                          {u"0", "n"},
                          {u"a string between shops~", "tttttttttttttttttttttt~"},
                          {u"#3002~", "RRRRR~"},
                          {u"-1", "LL"},
                          {u"$~", "M~"},
                      }}),
    [](const testing::TestParamInfo<HighlightCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace tessary
