#include "common/ByteCodec.h"

#include "common/LineFeeds.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessary::bytecodec {

namespace {

constexpr char16_t kControlPictures = 0x2400; // U+2400..U+241F for bytes 0x00..0x1F
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kC1Base = 0xE000; // U+E080..U+E09F for bytes 0x80..0x9F

char16_t byteToChar(unsigned char b)
{
    if (b == '\t')
        return u'\t';
    if (b < 0x20)
        return static_cast<char16_t>(kControlPictures + b);
    if (b == 0x7F)
        return kDeletePicture;
    // The base is added to the whole byte, so 0x85 becomes U+E085 and the way back is a plain
    // subtraction.
    if (b >= 0x80 && b <= 0x9F)
        return static_cast<char16_t>(kC1Base + b);
    return static_cast<char16_t>(b);
}

// The byte a character stands for, or -1 when it has none. Paragraph breaks
// are handled by the caller.
int charToByte(char16_t c)
{
    if (c == u'\t')
        return '\t';
    if (c >= kControlPictures && c < kControlPictures + 0x20)
        return c - kControlPictures;
    if (c == kDeletePicture)
        return 0x7F;
    if (c >= kC1Base + 0x80 && c <= kC1Base + 0x9F)
        return c - kC1Base;
    // Raw control characters pasted from elsewhere keep their byte.
    if (c <= 0xFF)
        return c;
    return -1;
}

} // namespace

bool isParagraphBreak(char16_t c)
{
    return c == kParagraphSeparator || c == kLineSeparator || c == u'\n';
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::size_t decode(std::string_view bytes, char16_t* out, LineEnd lineEnd)
{
    std::size_t n = 0;
    const std::size_t size = bytes.size();
    const char* data = bytes.data();
    // Here each byte gives exactly one character, so the CR of a CR LF comes out as its own symbol
    // before the break.
    if (lineEnd == LineEnd::Lf) {
        for (std::size_t i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            out[n++] = b == '\n' ? kParagraphBreak : byteToChar(b);
        }
        return n;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Only a CR directly followed by LF is joined, and the LF is skipped with it. A CR at the
        // very end of the bytes, or before anything else, falls through to its visible symbol.
        if (b == '\r' && i + 1 < size && data[i + 1] == '\n') {
            out[n++] = kParagraphBreak;
            ++i;
        } else {
            out[n++] = byteToChar(b);
        }
    }
    return n;
}

std::u16string decode(std::string_view bytes, LineEnd lineEnd)
{
    std::u16string out(bytes.size(), u'\0');
    // The buffer starts at one character per byte, the most that can be written, and is cut to the
    // real count: "a\r\nb" is 4 bytes but 3 characters.
    out.resize(decode(bytes, out.data(), lineEnd));
    return out;
}

Encoded encode(std::u16string_view text, LineEnd lineEnd)
{
    Encoded result;
    // A paragraph break is the only character that takes two bytes.
    result.bytes.resize(text.size() * 2);
    result.bytes.resize(encodeInto(text, result.bytes.data(), lineEnd, result.replaced));
    return result;
}

std::size_t encodeInto(std::u16string_view text, char* out, LineEnd lineEnd, std::size_t& replaced)
{
    const bool lf = lineEnd == LineEnd::Lf;
    char* const start = out;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
#if defined(__SSE2__)
        // Eight characters at a time while all are printable ASCII (0x20 to
        // 0x7E): each is its own byte. 0x20 taken away, with the sign bit
        // turned over, such a character is below 0x5F as a signed number.
        const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000 + 0x20));
        const __m128i bound = _mm_set1_epi16(static_cast<short>(0x5F - 0x8000));
        while (i + 8 <= size) {
            const __m128i units =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i printable = _mm_cmplt_epi16(_mm_sub_epi16(units, bias), bound);
            if (_mm_movemask_epi8(printable) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
            out += 8;
            i += 8;
        }
        if (i == size)
            break;
#endif
        const char16_t c = text[i];
        if (c < 0x80 && c >= 0x20 && c != 0x7F) { // the common case: printable ASCII
            *out++ = static_cast<char>(c);
            continue;
        }
        if (isParagraphBreak(c)) {
            if (!lf)
                *out++ = '\r';
            *out++ = '\n';
            continue;
        }
        const int b = charToByte(c);
        if (b < 0) {
            // A character outside the basic plane is one character in two units.
            if (isHighSurrogate(c) && i + 1 < size && isLowSurrogate(text[i + 1]))
                ++i;
            *out++ = '?';
            ++replaced;
        } else {
            *out++ = static_cast<char>(b);
        }
    }
    return static_cast<std::size_t>(out - start);
}

bool representable(char16_t c)
{
    return isParagraphBreak(c) || charToByte(c) >= 0;
}

} // namespace tessary::bytecodec

namespace tessary {

std::string_view lineEndBytes(LineEnd lineEnd)
{
    return lineEnd == LineEnd::Lf ? std::string_view("\n") : std::string_view("\r\n");
}

// Counts each LF by the byte before it. For an LF that opens a piece, that byte was the last one
// of the previous piece, so pieces must be added in document order.
void LineEndTally::add(std::string_view bytes)
{
    forEachLineFeed(bytes, [&](std::size_t i) {
        if (i > 0 ? bytes[i - 1] == '\r' : m_endsWithCr)
            ++m_crLf;
        else
            ++m_lf;
    });
    // An empty piece leaves the flag alone, so it can come between the CR and LF of a split pair
    // without breaking it.
    if (!bytes.empty())
        m_endsWithCr = bytes.back() == '\r';
}

LineEnd prevailingLineEnd(std::string_view bytes)
{
    LineEndTally tally;
    tally.add(bytes);
    return tally.prevailing();
}

// Makes one pass over the bytes for all the offsets, carrying the pair count from one to the next,
// which is why they must ascend. For "a\r\nb", offset 2 (the LF) gives 2 - 0 - 1 = 1, the pair's
// own character, and offset 3 gives 3 - 1 = 2.
std::vector<std::size_t> characterOffsets(std::string_view bytes, LineEnd lineEnd,
                                          const std::vector<std::size_t>& offsets)
{
    std::vector<std::size_t> out;
    out.reserve(offsets.size());
    std::size_t pairs = 0;   // CR LFs wholly before `scanned`
    std::size_t scanned = 0; // bytes looked at
    for (const std::size_t offset : offsets) {
        // An offset past the end counts as the end.
        const std::size_t at = std::min(offset, bytes.size());
        if (lineEnd == LineEnd::CrLf) {
            for (std::size_t i = bytes.find('\n', scanned); i != std::string_view::npos && i < at;
                 i = bytes.find('\n', i + 1))
                if (i > 0 && bytes[i - 1] == '\r')
                    ++pairs;
            // An LF exactly at the offset has not been counted yet, so the next search begins on
            // it, not after it.
            scanned = std::max(scanned, at);
        }
        // An offset on the LF of a CR LF is the CR LF's character.
        const bool onLf = lineEnd == LineEnd::CrLf && at < bytes.size() && at > 0 &&
                          bytes[at] == '\n' && bytes[at - 1] == '\r';
        out.push_back(at - pairs - (onLf ? 1 : 0));
    }
    return out;
}

} // namespace tessary
