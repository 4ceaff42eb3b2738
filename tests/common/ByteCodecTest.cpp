#include "common/ByteCodec.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

using bytecodec::decode;
using bytecodec::encode;

TEST(ByteCodec, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The loop puts each byte beside its numeric neighbours only, so this adds CR and LF in pairs,
    // alone, doubled and reversed.
    all += "\r\nA\nB\rC\r\r\nD\n\rE\r\n\r\n";
    const auto back = encode(decode(all));
    EXPECT_EQ(back.bytes, all);
    EXPECT_EQ(back.replaced, 0u);
}

// Runs of printable ASCII go eight characters at a time: a byte of another
// kind (a tab, a control, DEL, one above 127, a line end, a character with
// no byte) at any place of a run, and a run's short tail, come out as their
// own bytes.
TEST(ByteCodec, EveryKindOfCharacterAtEveryPlaceOfAPrintableRun)
{
    const struct {
        char16_t character;
        const char* bytes;
    } cases[] = {
        {u'\t', "\t"},    {0x2401, "\x01"}, {0x2421, "\x7F"}, {0xE085, "\x85"},
        {0x00E9, "\xE9"}, {0x00FF, "\xFF"}, {0x2029, "\r\n"}, {0x2028, "\r\n"},
        {u'~', "~"},      {u'\n', "\r\n"},  {0x007F, "\x7F"}, {0x4E00, "?"},
    };
    const std::u16string run = u"The Temple of Midgaard, the city";
    const std::string runBytes = "The Temple of Midgaard, the city";
    for (const auto& c : cases)
        for (std::size_t at = 0; at <= run.size(); ++at) {
            std::u16string text = run;
            text.insert(at, 1, c.character);
            std::string expected = runBytes;
            expected.insert(at, c.bytes);
            EXPECT_EQ(encode(text).bytes, expected) << "at " << at << ": " << c.bytes;
        }
}

TEST(ByteCodec, CrLfIsOneParagraphBreakAndStrayBreaksAreVisible)
{
    EXPECT_EQ(decode("a\r\nb"), u"a\nb");
    EXPECT_EQ(decode("a\rb"), u"a\u240Db");
    EXPECT_EQ(decode("a\nb"), u"a\u240Ab");
    // The explicit length keeps the leading NUL, which would otherwise end the literal. Tab is
    // passed through and gets no symbol.
    EXPECT_EQ(decode(std::string("\0\t\x7f", 3)), u"\u2400\t\u2421");
    EXPECT_EQ(decode("\xA0\xE9"), u"\u00A0\u00E9");
}

TEST(ByteCodec, ParagraphSeparatorsBecomeTheDocumentsLineEnd)
{
    EXPECT_EQ(encode(u"a\u2029b\u2028c\nd").bytes, "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(encode(u"a\u2029b\u2028c\nd", LineEnd::Lf).bytes, "a\nb\nc\nd");
}

// How a document's bytes show, in each line end, and that they come back.
struct ShownCase {
    const char* name;
    std::string bytes;
    LineEnd lineEnd;
    std::u16string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os)
{
    *os << c.name;
}

class Shown : public testing::TestWithParam<ShownCase> {};

TEST_P(Shown, AsTheLineEndSaysAndBackByteForByte)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(decode(c.bytes, c.lineEnd), c.shown);
    // Both calls need the same line end: a lone LF shown as a symbol in a CR LF document is a
    // plain break in an LF one.
    EXPECT_EQ(encode(decode(c.bytes, c.lineEnd), c.lineEnd).bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shown,
    testing::Values(ShownCase{"CrLfInCrLf", "a\r\nb\r\n", LineEnd::CrLf, u"a\nb\n"},
                    ShownCase{"LfInLf", "a\nb\n", LineEnd::Lf, u"a\nb\n"},
                    ShownCase{"LoneLfInCrLf", "a\nb\r\n", LineEnd::CrLf, u"a\u240Ab\n"},
                    // The CR of a CR LF shows, then the line break.
                    ShownCase{"CrLfInLf", "a\r\nb\n", LineEnd::Lf, u"a\u240D\nb\n"},
                    ShownCase{"LoneCrInLf", "a\rb", LineEnd::Lf, u"a\u240Db"},
                    ShownCase{"CrCrLfInCrLf", "a\r\r\n", LineEnd::CrLf, u"a\u240D\n"},
                    ShownCase{"NoLineEnd", "abc", LineEnd::Lf, u"abc"}),
    [](const testing::TestParamInfo<ShownCase>& c) { return std::string(c.param.name); });

TEST(ByteCodec, EveryByteSurvivesTheRoundTripInAnLfDocument)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    all += "\r\nA\nB\rC\r\r\nD\n\rE\r\n\r\n";
    EXPECT_EQ(encode(decode(all, LineEnd::Lf), LineEnd::Lf).bytes, all);
}

TEST(ByteCodec, CharacterOffsetsOfByteOffsets)
{
    // "a", CR LF, "b", lone LF, "c", CR LF, "d": the CR LFs are one character each.
    const std::string bytes = "a\r\nb\nc\r\nd";
    // Offset 2 is the LF inside the first pair and maps to character 1, like its CR; offset 3, the
    // "b", is character 2. Offset 9 is the end of the bytes.
    EXPECT_EQ(characterOffsets(bytes, LineEnd::CrLf, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
              (std::vector<std::size_t>{0, 1, 1, 2, 3, 4, 5, 5, 6, 7}));
    // In an LF document each byte is one character, and an offset past the end, here 20, is held
    // at the length, 9.
    EXPECT_EQ(characterOffsets(bytes, LineEnd::Lf, {0, 3, 9, 20}),
              (std::vector<std::size_t>{0, 3, 9, 9}));
}

TEST(ByteCodec, PrevailingLineEndIsTheOneMostLineEndsAre)
{
    EXPECT_EQ(prevailingLineEnd("a\nb\nc\r\n"), LineEnd::Lf);
    EXPECT_EQ(prevailingLineEnd("a\r\nb\nc\r\n"), LineEnd::CrLf);
    EXPECT_EQ(prevailingLineEnd("a\r\nb\n"), LineEnd::CrLf); // a tie: the world-file default
    EXPECT_EQ(prevailingLineEnd("no line end"), LineEnd::CrLf);
    EXPECT_EQ(prevailingLineEnd("\n"), LineEnd::Lf);
    EXPECT_EQ(prevailingLineEnd("a\rb\r"), LineEnd::CrLf);
    // Line ends past the sixteenth byte, and a CR LF split between pieces.
    EXPECT_EQ(prevailingLineEnd("The Temple Of Midgaard~\nS\nA long hall\r\n"), LineEnd::Lf);
    EXPECT_EQ(prevailingLineEnd("The Temple Of Midgaard~\r\nS\nA long hall\r\n"), LineEnd::CrLf);
    // Both CR LFs are split across pieces, so the tally must remember a trailing CR between calls.
    // It then counts two CR LFs against one LF; without that memory it would see three lone LFs.
    LineEndTally tally;
    for (const char* piece : {"The Temple Of Midgaard~\r", "\nA hall\r", "\nS\n"})
        tally.add(piece);
    EXPECT_EQ(tally.prevailing(), LineEnd::CrLf);
}

TEST(ByteCodec, CharactersWithNoByteBecomeQuestionMarks)
{
    // The second character takes two UTF-16 units but yields one question mark and counts as one
    // replacement.
    const auto euro = encode(u"5 \u20AC and \U0001F600!");
    EXPECT_EQ(euro.bytes, "5 ? and ?!");
    EXPECT_EQ(euro.replaced, 2u);
    EXPECT_FALSE(bytecodec::representable(u'\u20AC'));
    EXPECT_TRUE(bytecodec::representable(u'\u00FF'));
}

} // namespace
} // namespace tessary
