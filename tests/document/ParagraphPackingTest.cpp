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
    ParagraphPacking packing(lineEnd);
    std::u16string out;
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t end = loadStepEnd(bytes, from, step);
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
        if (p + 1 < paragraphs.size()) {
            EXPECT_GE(paragraphs[p], ParagraphPacking::kMinLines);
        }
    }
    EXPECT_EQ(total, 40 * 6 + 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == bytecodec::kParagraphBreak) {
            EXPECT_EQ(text[start], u'#') << "a paragraph at " << start;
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
    EXPECT_EQ(paragraphs[2], 300 - 2 * ParagraphPacking::kMaxLines + 1);
}

TEST(ParagraphPacking, StepsGiveTheTextOfOneDecoding)
{
    std::string mixed = rooms(30, "\n");
    mixed.insert(100, "a\r\nb\rc\r\r\n\n");
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
        const std::u16string whole = packed(mixed, lineEnd, mixed.size());
        for (std::size_t step : {1u, 2u, 7u, 64u, 1000u})
            EXPECT_EQ(packed(mixed, lineEnd, step), whole) << "steps of " << step;
        EXPECT_EQ(bytecodec::encode(whole, lineEnd).bytes, mixed);
    }
}

} // namespace
} // namespace tessary
