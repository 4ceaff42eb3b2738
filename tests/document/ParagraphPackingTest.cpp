/*
 * Checks how ParagraphPacking turns a file's bytes into text whose lines are joined into
 * paragraphs, and the count of lines it keeps for each paragraph. Every test decodes through
 * packed(), which feeds one ParagraphPacking object step after step, so what it carries between
 * steps is tested too. The results are held against bytecodec, the class's own limits, a decoding
 * in one step, or a table of expected texts and counts.
 */
#include "document/ParagraphPacking.h"

#include "common/ByteCodec.h"
#include "document/DocumentRules.h"

#include <gtest/gtest.h>

#include <string>

namespace tessary {
namespace {

// Decodes `bytes` a step of `step` bytes at a time, as the loader does.
std::u16string packed(const std::string& bytes, LineEnd lineEnd, std::size_t step,
                      std::vector<int>* paragraphLines = nullptr)
{
    // One object serves the whole file, because how full the current paragraph is has to survive
    // from one step to the next.
    ParagraphPacking packing(lineEnd);
    std::u16string out;
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = loadStepEnd(bytes, from, step);
        // There is room for one character per byte; decode returns how many it wrote, and a CR LF
        // that becomes one separator leaves the piece shorter.
        std::u16string piece(end - from, u'\0');
        piece.resize(packing.decode(bytes, from, end, piece.data()));
        out += piece;
        from = end;
    }
    if (paragraphLines)
        *paragraphLines = packing.paragraphLines();
    return out;
}

std::string rooms(int count, const char* end)
{
    std::string out;
    // The "#3001" entry gives way to 3000 + n, so three rooms are #3000, #3001 and #3002.
    // Comparing with a std::string compares characters, not pointers.
    for (int n = 0; n < count; ++n)
        for (const char* line : {"#3001", "The Temple~", "   A hall.", "~", "30 cd 0", "S"})
            out +=
                std::string(line == std::string("#3001") ? "#" + std::to_string(3000 + n) : line) +
                end;
    return out + "$~" + end;
}

TEST(ParagraphPacking, LinesAreJoinedAndRecordsStartParagraphsOnceFull)
{
    const std::string bytes = rooms(40, "\r\n");
    std::vector<int> paragraphs;
    const std::u16string text = packed(bytes, LineEnd::CrLf, bytes.size(), &paragraphs);
    // The characters are the codec's, but for which line ends are breaks.
    std::u16string plain = bytecodec::decode(bytes);
    // The codec alone gives a paragraph break for every line end, so turning separators back into
    // breaks takes just the joining out of the comparison.
    std::u16string unpacked = text;
    for (char16_t& c : unpacked)
        if (c == bytecodec::kLineSeparator)
            c = bytecodec::kParagraphBreak;
    EXPECT_EQ(unpacked, plain);
    EXPECT_EQ(bytecodec::encode(text).bytes, bytes);
    // 40 rooms of 6 lines and the "$~" line, then the empty line after it:
    // paragraphs of at least kMinLines lines, each starting at a record.
    int total = 0;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        total += paragraphs[p];
        // The last paragraph may be shorter, since it takes what is left of the file.
        if (p + 1 < paragraphs.size()) {
            EXPECT_GE(paragraphs[p], ParagraphPacking::kMinLines);
        }
    }
    EXPECT_EQ(total, 40 * 6 + 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == bytecodec::kParagraphBreak) {
            EXPECT_EQ(text[start], u'#') << "a paragraph at " << start;
            // Stops after the last paragraph, or before one that starts with the closing "$~",
            // which has no '#' to check.
            if (i == text.size() || i + 1 >= text.size() || text[i + 1] == u'$')
                break;
            start = i + 1;
        }
}

TEST(ParagraphPacking, AParagraphEndsAtItsCapWithoutRecords)
{
    std::string bytes;
    for (int n = 0; n < 300; ++n)
        bytes += "M 0 3001 1 3001\n";
    std::vector<int> paragraphs;
    packed(bytes, LineEnd::Lf, bytes.size(), &paragraphs);
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0], ParagraphPacking::kMaxLines);
    EXPECT_EQ(paragraphs[1], ParagraphPacking::kMaxLines);
    // The 300 line ends make 301 lines; the extra one is the empty line after the last LF.
    EXPECT_EQ(paragraphs[2], 300 - 2 * ParagraphPacking::kMaxLines + 1);
}

TEST(ParagraphPacking, StepsGiveTheTextOfOneDecoding)
{
    std::string mixed = rooms(30, "\n");
    // With LF a room takes 41 bytes, so offset 100 is 2 * 41 + 6 + 12, the start of the third
    // room's third line.
    mixed.insert(100, "a\r\nb\rc\r\r\n\n");
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
        const std::u16string whole = packed(mixed, lineEnd, mixed.size());
        for (std::size_t step : {1u, 2u, 7u, 64u, 1000u})
            EXPECT_EQ(packed(mixed, lineEnd, step), whole) << "steps of " << step;
        EXPECT_EQ(bytecodec::encode(whole, lineEnd).bytes, mixed);
    }
}

// A file's bytes, its line end, and the text and line index they decode to,
// read whole and a few bytes a step.
struct Decoded {
    const char* name;
    std::string bytes;
    LineEnd lineEnd;
    // U+2028 joins lines within a paragraph and a newline parts paragraphs; a CR or LF that ends
    // no line shows as U+240D or U+240A.
    std::u16string text;
    // One count per paragraph, including the empty line after a final line end: two lines that
    // both end in LF give {3}.
    std::vector<int> paragraphLines;
};

std::u16string times(int count, const std::u16string& piece)
{
    std::u16string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

TEST(ParagraphPacking, DecodesTheTextAndItsLineIndexInOnePass)
{
    const Decoded cases[] = {
        {"CR LF, the last line without an end",
         "#3001\r\n0123456789abcdef\r\nThe Temple~\r\nS",
         LineEnd::CrLf,
         u"#3001\u20280123456789abcdef\u2028The Temple~\u2028S",
         {4}},
        {"LF, ending with a line end",
         "#3001\nThe Temple Of Midgaard, a long hall~\n",
         LineEnd::Lf,
         u"#3001\u2028The Temple Of Midgaard, a long hall~\u2028",
         {3}},
        {"a lone LF and CR in a CR LF document",
         "a\r\nb\nc\rd and more than sixteen\r\n",
         LineEnd::CrLf,
         u"a\u2028b\u240Ac\u240Dd and more than sixteen\u2028",
         {3}},
        {"a CR LF in an LF document", "a\r\nb\nc", LineEnd::Lf, u"a\u240D\u2028b\u2028c", {3}},
        {"bytes above 127 past the sixteenth",
         "The statue of Th\xe9oden, gold and \x85 old\r\n",
         LineEnd::CrLf,
         u"The statue of Th\u00E9oden, gold and \uE085 old\u2028",
         {2}},
        {"a tab and a delete",
         "\tA tab and a delete \x7f here, long past sixteen\n",
         LineEnd::Lf,
         u"\tA tab and a delete \u2421 here, long past sixteen\u2028",
         {2}},
        {"a record after a full paragraph",
         [] {
             std::string b;
             for (int i = 0; i < 64; ++i)
                 b += "S\n";
             return b + "#1\n";
         }(),
         LineEnd::Lf,
         times(63, u"S\u2028") + u"S\n#1\u2028",
         {64, 2}},
    };
    for (const Decoded& c : cases)
        for (const std::size_t step : {c.bytes.size(), std::size_t{5}}) {
            std::vector<int> lines;
            EXPECT_EQ(packed(c.bytes, c.lineEnd, step, &lines), c.text) << c.name << ", " << step;
            EXPECT_EQ(lines, c.paragraphLines) << c.name << ", " << step;
        }
}

} // namespace
} // namespace tessary
